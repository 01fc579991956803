#include "pitchnote/controls/TeamControlBase.h"

namespace pitchnote::controls {

TeamControlBase::TeamControlBase(QWidget *parent)
    : ControlBase(parent)
{
}

} // namespace pitchnote::controls
