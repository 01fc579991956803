#include "pitchnote/portraits/ActionControl.h"

namespace pitchnote::portraits {

ActionControl::ActionControl(QWidget *parent)
    : controls::ActionControlBase(parent)
{
}

} // namespace pitchnote::portraits
