#include "pitchnote/portraits/FreeControl.h"

namespace pitchnote::portraits {

FreeControl::FreeControl(QWidget *parent)
    : controls::FrameControl(parent)
{
}

} // namespace pitchnote::portraits
