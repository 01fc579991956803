#pragma once

#include "pitchnote/controls/FrameControl.h"

namespace pitchnote::portraits {

// Property panel of captions.
class TextControl : public controls::FrameControl
{
    Q_OBJECT

public:
    explicit TextControl(QWidget *parent = nullptr);
};

} // namespace pitchnote::portraits
