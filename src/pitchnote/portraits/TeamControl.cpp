#include "pitchnote/portraits/TeamControl.h"

namespace pitchnote::portraits {

TeamControl::TeamControl(QWidget *parent)
    : controls::TeamControlBase(parent)
{
}

} // namespace pitchnote::portraits
