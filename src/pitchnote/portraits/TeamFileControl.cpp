#include "pitchnote/portraits/TeamFileControl.h"

namespace pitchnote::portraits {

TeamFileControl::TeamFileControl(QWidget *parent)
    : controls::MobileFileControl(parent)
{
}

} // namespace pitchnote::portraits
