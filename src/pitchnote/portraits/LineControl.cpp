#include "pitchnote/portraits/LineControl.h"

namespace pitchnote::portraits {

LineControl::LineControl(QWidget *parent)
    : controls::FrameControl(parent)
{
}

} // namespace pitchnote::portraits
