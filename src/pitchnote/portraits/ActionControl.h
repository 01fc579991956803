#pragma once

#include "pitchnote/controls/ActionControlBase.h"

namespace pitchnote::portraits {

// Upright-phone layout of the tool panel.
class ActionControl : public controls::ActionControlBase
{
    Q_OBJECT

public:
    explicit ActionControl(QWidget *parent = nullptr);
};

} // namespace pitchnote::portraits
