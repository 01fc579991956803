#include "pitchnote/portraits/ImageControl.h"

namespace pitchnote::portraits {

ImageControl::ImageControl(QWidget *parent)
    : controls::MobileImageControl(parent)
{
}

} // namespace pitchnote::portraits
