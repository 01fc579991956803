#include "pitchnote/controls/FieldControlBase.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/events/BoardEvent.h"

namespace pitchnote::controls {

FieldControlBase::FieldControlBase(QWidget *parent)
    : ControlBase(parent)
{
}

FieldControlBase::~FieldControlBase()
{
    stopListening();
}

void FieldControlBase::setBoard(boards::Board *board)
{
    stopListening();
    ControlBase::setBoard(board);
    if (!board)
        return;
    _fieldUpdateListener = board->addEventListener(events::BoardEvent::FIELD_UPDATE,
                                                   [this](events::Event &) { mirrorBoard(); });
    board->changeField(START_FIELD, START_LAYOUT, START_SIZE);
    board->setFontFamily(START_FONT_FAMILY);
}

void FieldControlBase::mirrorBoard()
{
    // The field, size and layout choices follow the board here once the layout offers them.
}

void FieldControlBase::stopListening()
{
    if (board() && _fieldUpdateListener)
        board()->removeEventListener(events::BoardEvent::FIELD_UPDATE, _fieldUpdateListener);
    _fieldUpdateListener = 0;
}

} // namespace pitchnote::controls
