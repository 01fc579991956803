#pragma once

#include "pitchnote/controls/MobileImageControl.h"

namespace pitchnote::portraits {

// Upright-phone layout of the picture size inputs.
class ImageControl : public controls::MobileImageControl
{
    Q_OBJECT

public:
    explicit ImageControl(QWidget *parent = nullptr);
};

} // namespace pitchnote::portraits
