#pragma once

#include "pitchnote/controls/TeamControlBase.h"

class QComboBox;
class QPushButton;

namespace pitchnote::dsp {
class ChoiceGroup;
}

namespace pitchnote::portraits {

class MarkerList;
class TeamFileControl;

// Upright-phone layout of the team panel: a tab per team with its player list and buttons, a
// tab for the team colours and one for the team files.
class TeamControl : public controls::TeamControlBase
{
    Q_OBJECT

public:
    inline static const QString HOME_LIST = QStringLiteral("homeList");
    inline static const QString AWAY_LIST = QStringLiteral("awayList");
    inline static const QString COLOR_TEAM = QStringLiteral("colorTeam");
    inline static const QString TEAM_COLOR = QStringLiteral("teamColor");

    explicit TeamControl(QWidget *parent = nullptr);

    void setBoard(boards::Board *board) override;

protected:
    void build() override;
    void catchUpWithBoard() override;
    void updateLists() override;
    void markerPropertyChange() override;
    void boardObjectChange() override;
    void fieldChange() override;

private:
    struct TeamNames
    {
        QString team;
        QString group;
        QString list;
        QString up;
        QString down;
        QString mirror;
        QString remove;
        QString formation;
    };

    QWidget *buildTeamGroup(const TeamNames &names, MarkerList **list);
    QWidget *buildColorGroup();
    QWidget *buildDataGroup();
    // The formations of the board's sport for one team; choosing one places the team.
    QComboBox *buildFormationChoice(const TeamNames &names, QWidget *parent);
    // The colour choice follows the chosen team, so it shows the colour the team wears.
    void showTeamColor();

    MarkerList *_homeList = nullptr;
    MarkerList *_awayList = nullptr;
    dsp::ChoiceGroup *_colorTeam = nullptr;
    dsp::ChoiceGroup *_teamColor = nullptr;
    TeamFileControl *_teamFile = nullptr;
    QList<QComboBox *> _formationChoices;
};

} // namespace pitchnote::portraits
