#include "pitchnote/portraits/FileControl.h"

namespace pitchnote::portraits {

FileControl::FileControl(QWidget *parent)
    : controls::MobileFileControl(parent)
{
}

} // namespace pitchnote::portraits
