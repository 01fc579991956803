#pragma once

#include "pitchnote/controls/MobileFileControl.h"

namespace pitchnote::portraits {

// The team file tab.
class TeamFileControl : public controls::MobileFileControl
{
    Q_OBJECT

public:
    explicit TeamFileControl(QWidget *parent = nullptr);
};

} // namespace pitchnote::portraits
