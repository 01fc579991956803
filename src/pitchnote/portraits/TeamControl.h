#pragma once

#include "pitchnote/controls/TeamControlBase.h"

namespace pitchnote::portraits {

// Upright-phone layout of the team panel.
class TeamControl : public controls::TeamControlBase
{
    Q_OBJECT

public:
    explicit TeamControl(QWidget *parent = nullptr);
};

} // namespace pitchnote::portraits
