#pragma once

#include "pitchnote/controls/FieldControlBase.h"

namespace pitchnote::portraits {

// Upright-phone layout of the field panel.
class FieldControl : public controls::FieldControlBase
{
    Q_OBJECT

public:
    explicit FieldControl(QWidget *parent = nullptr);
};

} // namespace pitchnote::portraits
