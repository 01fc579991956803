#pragma once

#include "pitchnote/controls/FrameControl.h"

namespace pitchnote::portraits {

// Property panel of lines and curves.
class LineControl : public controls::FrameControl
{
    Q_OBJECT

public:
    explicit LineControl(QWidget *parent = nullptr);
};

} // namespace pitchnote::portraits
