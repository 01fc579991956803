#include "pitchnote/controls/ActionControlBase.h"

#include "pitchnote/boards/Board.h"

namespace pitchnote::controls {

ActionControlBase::ActionControlBase(QWidget *parent)
    : ControlBase(parent)
{
}

void ActionControlBase::setAction(const QString &action)
{
    if (board())
        board()->changeAction(action);
}

} // namespace pitchnote::controls
