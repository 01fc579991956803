#include "pitchnote/portraits/MarkerControl.h"

namespace pitchnote::portraits {

MarkerControl::MarkerControl(QWidget *parent)
    : controls::FrameControl(parent)
{
}

} // namespace pitchnote::portraits
