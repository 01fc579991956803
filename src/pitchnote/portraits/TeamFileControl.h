#pragma once

#include "pitchnote/controls/MobileFileControl.h"

namespace pitchnote::dsp {
class ChoiceGroup;
}

namespace pitchnote::portraits {

// The team file tab: the team to save or load, and three team slots. A loaded team file always
// joins the team chosen here.
class TeamFileControl : public controls::MobileFileControl
{
    Q_OBJECT

public:
    inline static const QString TEAM = QStringLiteral("team");

    explicit TeamFileControl(QWidget *parent = nullptr);

private:
    QString chosenTeam() const;

    dsp::ChoiceGroup *_team;
};

} // namespace pitchnote::portraits
