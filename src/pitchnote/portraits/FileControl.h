#pragma once

#include "pitchnote/controls/MobileFileControl.h"

namespace pitchnote::portraits {

// The board file tab.
class FileControl : public controls::MobileFileControl
{
    Q_OBJECT

public:
    explicit FileControl(QWidget *parent = nullptr);
};

} // namespace pitchnote::portraits
