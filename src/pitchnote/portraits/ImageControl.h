#pragma once

#include "pitchnote/controls/MobileImageControl.h"

namespace pitchnote::portraits {

// Upright-phone layout of the picture size inputs: a prompt over the width and the height.
class ImageControl : public controls::MobileImageControl
{
    Q_OBJECT

public:
    // Far above any board's own size, so every allowed size can be typed.
    static constexpr int MAX_DIGITS = 5;

    explicit ImageControl(QWidget *parent = nullptr);
};

} // namespace pitchnote::portraits
