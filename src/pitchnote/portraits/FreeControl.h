#pragma once

#include "pitchnote/controls/FrameControl.h"

namespace pitchnote::portraits {

// Property panel of free drawing.
class FreeControl : public controls::FrameControl
{
    Q_OBJECT

public:
    explicit FreeControl(QWidget *parent = nullptr);
};

} // namespace pitchnote::portraits
