#pragma once

#include "pitchnote/controls/ControlBase.h"

namespace pitchnote::controls {

// Logic of the team panel and when its lists are refreshed.
class TeamControlBase : public ControlBase
{
    Q_OBJECT

public:
    explicit TeamControlBase(QWidget *parent = nullptr);
};

} // namespace pitchnote::controls
