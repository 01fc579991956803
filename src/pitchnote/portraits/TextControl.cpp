#include "pitchnote/portraits/TextControl.h"

namespace pitchnote::portraits {

TextControl::TextControl(QWidget *parent)
    : controls::FrameControl(parent)
{
}

} // namespace pitchnote::portraits
