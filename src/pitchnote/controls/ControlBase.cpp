#include "pitchnote/controls/ControlBase.h"

#include "pitchnote/boards/Board.h"

namespace pitchnote::controls {

ControlBase::ControlBase(QWidget *parent)
    : QWidget(parent)
{
    // Panels paint their own background from the style sheet.
    setAttribute(Qt::WA_StyledBackground);
}

ControlBase::~ControlBase() = default;

void ControlBase::setBoard(boards::Board *board)
{
    _board = board;
}

boards::Board *ControlBase::board() const
{
    return _board;
}

events::EventDispatcher *ControlBase::eventParent() const
{
    return events::EventDispatcher::dispatcherAbove(this);
}

} // namespace pitchnote::controls
