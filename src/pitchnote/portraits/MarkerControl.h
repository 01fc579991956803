#pragma once

#include "pitchnote/controls/FrameControl.h"

namespace pitchnote::portraits {

// Property panel of players and balls.
class MarkerControl : public controls::FrameControl
{
    Q_OBJECT

public:
    explicit MarkerControl(QWidget *parent = nullptr);
};

} // namespace pitchnote::portraits
