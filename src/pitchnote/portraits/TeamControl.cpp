/*
 * Builds the team panel's four tabs and ties their controls to the operations inherited from the
 * base class. A click travels from a button or choice to such an operation, together with the list
 * or team it concerns; changes of the board come back through the overridden hooks, which bring
 * the lists and formation boxes up to date. The member pointers stay null until build() has run,
 * so hooks that use the lists first ask isBuilt().
 */
#include "pitchnote/portraits/TeamControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/TabMenu.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/formations/FormationTable.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/portraits/MarkerList.h"
#include "pitchnote/portraits/Palette.h"
#include "pitchnote/portraits/PanelSheet.h"
#include "pitchnote/portraits/TeamChoice.h"
#include "pitchnote/portraits/TeamFileControl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pitchnote::portraits {

namespace {

const QString COLOR_KEY = QStringLiteral("color");

// The object name identifies the button in code; the accessible text says in full what a short
// caption such as "Up" leaves out.
QPushButton *makeButton(const QString &name, const QString &caption, const QString &accessible,
                        QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessible);
    return button;
}

} // namespace

TeamControl::TeamControl(QWidget *parent)
    : controls::TeamControlBase(parent)
{
}

// The groups must exist before they can become tabs, and initMenu() comes last, when the tabs and
// the controls in them are complete.
void TeamControl::build()
{
    dsp::TabMenu *menu = nullptr;
    QVBoxLayout *page = PanelSheet::build(this, &menu);
    const TeamNames home { figures::Marker::HOME_TEAM,
                           QStringLiteral("homeGroup"),
                           HOME_LIST,
                           QStringLiteral("homeUpButton"),
                           QStringLiteral("downButton"),
                           QStringLiteral("homeMirrorButton"),
                           QStringLiteral("homeRemoveButton"),
                           QStringLiteral("homeFormation") };
    const TeamNames away { figures::Marker::AWAY_TEAM,
                           QStringLiteral("awayGroup"),
                           AWAY_LIST,
                           QStringLiteral("awayUpButton"),
                           QStringLiteral("awayDownButton"),
                           QStringLiteral("awayMirrorButton"),
                           QStringLiteral("awayRemoveButton"),
                           QStringLiteral("awayFormation") };
    // Made without a parent: adding the groups to the page's layout below gives them one, and with
    // it an owner.
    QWidget *homeGroup = buildTeamGroup(home, &_homeList);
    QWidget *awayGroup = buildTeamGroup(away, &_awayList);
    QWidget *colorGroup = buildColorGroup();
    QWidget *dataGroup = buildDataGroup();
    menu->addTab(Lang::text("Home", "ホーム"), homeGroup);
    menu->addTab(Lang::text("Away", "アウェイ"), awayGroup);
    menu->addTab(Lang::text("Colour", "色"), colorGroup);
    menu->addTab(Lang::text("Files", "ファイル"), dataGroup);
    // No closing stretch: a team's list takes the height that is left, so that its buttons
    // stand at the foot of the sheet; the other tabs close their own columns.
    for (QWidget *group : { homeGroup, awayGroup, colorGroup, dataGroup })
        page->addWidget(group);
    initMenu();
}

// Serves both teams; only the names differ. The new list is also written to *list, so that
// _homeList or _awayList is set for the hooks that update it later.
QWidget *TeamControl::buildTeamGroup(const TeamNames &names, MarkerList **list)
{
    QWidget *group = PanelSheet::group(names.group);
    QVBoxLayout *column = PanelSheet::columnOf(group);
    auto *players = new MarkerList(names.list, group);
    *list = players;
    column->addWidget(players, 1);

    const bool isHome = names.team == figures::Marker::HOME_TEAM;
    const QString team = isHome ? Lang::text("home", "ホーム") : Lang::text("away", "アウェイ");
    // Puts the team's word into a phrase, so "Remove the %1 team" becomes "Remove the home team".
    // It holds team by reference and may be used only while this method runs, not in a connection.
    const auto aboutTeam = [&team](const char *english, const char *japanese) {
        return Lang::text(english, japanese).arg(team);
    };
    QPushButton *up = makeButton(names.up, Lang::text("Up", "上へ"),
                                 Lang::text("Move player up", "選手を上へ"), group);
    QPushButton *down = makeButton(names.down, Lang::text("Down", "下へ"),
                                   Lang::text("Move player down", "選手を下へ"), group);
    QPushButton *mirror = makeButton(names.mirror, Lang::text("Mirror", "反転"),
                                     aboutTeam("Mirror the %1 team", "%1チームを反転"), group);
    QPushButton *remove = makeButton(names.remove, Lang::text("Remove team", "チームを削除"),
                                     aboutTeam("Remove the %1 team", "%1チームを削除"), group);
    remove->setProperty("role", QStringLiteral("danger"));
    auto *buttons = new QGridLayout;
    buttons->setSpacing(PanelSheet::SPACING);
    buttons->addWidget(up, 0, 0);
    buttons->addWidget(down, 0, 1);
    buttons->addWidget(mirror, 0, 2);
    // Spans one row and all three columns: removing a team stands on a line of its own beneath up,
    // down and mirror, with the formation choice under it.
    buttons->addWidget(remove, 1, 0, 1, 3);
    buttons->addWidget(buildFormationChoice(names, group), 2, 0, 1, 3);
    column->addLayout(buttons);

    // Moving needs a player to move, mirroring and removing a team to act on; the operations
    // themselves do nothing without one.
    for (QPushButton *move : { up, down }) {
        // Disabled at first because a new list has no selection; from then on the flag sent with
        // selectionShown switches both buttons.
        move->setEnabled(false);
        connect(players, &MarkerList::selectionShown, move, &QPushButton::setEnabled);
    }
    for (QPushButton *whole : { mirror, remove }) {
        // The same scheme, but following playersShown: these two act on the whole team and need no
        // selected player.
        whole->setEnabled(false);
        connect(players, &MarkerList::playersShown, whole, &QPushButton::setEnabled);
    }
    connect(players, &MarkerList::rowTouched, this, [this, players] { changeList(*players); });
    connect(up, &QPushButton::clicked, this, [this, players] { upMarker(*players); });
    connect(down, &QPushButton::clicked, this, [this, players] { downMarker(*players); });
    // The names are captured by value because the caller's TeamNames is a local of build() and is
    // gone by the time of a click.
    connect(mirror, &QPushButton::clicked, this, [this, names] { turnMarker(names.team); });
    connect(remove, &QPushButton::clicked, this, [this, names] { removeTeam(names.team); });
    return group;
}

// The two choices work as a pair: picking a team makes the colour choice show that team's colour,
// picking a colour applies it to the team.
QWidget *TeamControl::buildColorGroup()
{
    QWidget *group = PanelSheet::group(QStringLiteral("colorGroup"));
    QVBoxLayout *column = PanelSheet::columnOf(group);
    column->addWidget(PanelSheet::heading(Lang::text("Team", "チーム"), group));
    _colorTeam = TeamChoice::make(COLOR_TEAM, group);
    column->addWidget(_colorTeam);
    column->addWidget(PanelSheet::heading(Lang::text("Team colour", "チームの色"), group));
    _teamColor = Palette::makeColourGroup(TEAM_COLOR, group);
    column->addWidget(_teamColor);
    column->addStretch(1);
    connect(_colorTeam, &dsp::ChoiceGroup::itemClick, this, &TeamControl::showTeamColor);
    // Both values are read at the moment of the click, so the colour goes to the team selected
    // then.
    connect(_teamColor, &dsp::ChoiceGroup::itemClick, this, [this] {
        changeColor(getSelectedValue(_colorTeam).toString(), getSelectedValue(_teamColor));
    });
    return group;
}

// The file control gets no board here; setBoard() or catchUpWithBoard() hands it over.
QWidget *TeamControl::buildDataGroup()
{
    QWidget *group = PanelSheet::group(QStringLiteral("dataGroup"));
    _teamFile = new TeamFileControl(group);
    _teamFile->setObjectName(QStringLiteral("teamFile"));
    QVBoxLayout *column = PanelSheet::columnOf(group);
    column->addWidget(_teamFile);
    column->addStretch(1);
    return group;
}

void TeamControl::setBoard(boards::Board *board)
{
    TeamControlBase::setBoard(board);
    // A board may be set before the panel is built, when there is no file control yet;
    // catchUpWithBoard() passes it on in that case.
    if (_teamFile)
        _teamFile->setBoard(board);
}

// Needs build() to have run, since it uses _teamFile unchecked. It brings the file control, the
// player lists and the formation boxes to the current board in one go.
void TeamControl::catchUpWithBoard()
{
    _teamFile->setBoard(board());
    updateLists();
    fieldChange();
}

QComboBox *TeamControl::buildFormationChoice(const TeamNames &names, QWidget *parent)
{
    auto *choice = new QComboBox(parent);
    choice->setObjectName(names.formation);
    choice->setPlaceholderText(Lang::text("Formation", "フォーメーション"));
    const QString team = names.team == figures::Marker::HOME_TEAM ? Lang::text("home", "ホーム")
                                                                  : Lang::text("away", "アウェイ");
    choice->setAccessibleName(
        Lang::text("Formation of the %1 team", "%1チームのフォーメーション").arg(team));
    choice->setMinimumHeight(dsp::ChoiceButton::MIN_SIDE);
    // Rows a finger can take; the list scrolls rather than cover the whole board.
    choice->setMaxVisibleItems(7);
    // Chosen once, then shown as the prompt again: the team may be moved by hand afterwards.
    connect(choice, &QComboBox::activated, this, [this, choice, team = names.team](int index) {
        // The name is read before the box goes back to its prompt. QComboBox sends activated only
        // for a choice by the user, even when the same entry is picked again, so neither this
        // reset nor the refill in fieldChange() places a team.
        const QString formation = choice->itemText(index);
        choice->setCurrentIndex(-1);
        placeFormation(team, formation);
    });
    // Remembered so that fieldChange() can refill the boxes of both teams.
    _formationChoices.append(choice);
    return choice;
}

// Replaces the formations with those of the board's sport. It needs no isBuilt() check: before
// build() the list of boxes is empty and the loop does nothing.
void TeamControl::fieldChange()
{
    const QStringList names = formations::FormationTable::standard().names(boardSport());
    for (QComboBox *choice : std::as_const(_formationChoices)) {
        choice->clear();
        choice->addItems(names);
        // Back to no selection, so that the box shows its prompt and not a formation nobody chose.
        choice->setCurrentIndex(-1);
        // A sport without formations leaves the box empty, and it is disabled.
        choice->setEnabled(!names.isEmpty());
    }
}

// Without lists yet there is nothing to follow: they are filled whole when made.
void TeamControl::updateLists()
{
    if (!isBuilt())
        return;
    updateList(*_homeList, figures::Marker::HOME_TEAM);
    updateList(*_awayList, figures::Marker::AWAY_TEAM);
}

// The call does not say whose marker changed, so both lists are updated.
void TeamControl::markerPropertyChange()
{
    if (!isBuilt())
        return;
    updateListData(*_homeList);
    updateListData(*_awayList);
}

// As above, both lists are told, since the call names neither an object nor a team.
void TeamControl::boardObjectChange()
{
    if (!isBuilt())
        return;
    changeSelectedItem(*_homeList);
    changeSelectedItem(*_awayList);
}

void TeamControl::showTeamColor()
{
    if (!board())
        return;
    // The first member stands for the whole team: if its markers differ in colour, the first one's
    // is shown.
    const QList<frames::MarkerFrame *> members
        = board()->getMarkerList(getSelectedValue(_colorTeam).toString());
    // A team without players has no colour to show, and the choice stays as it was.
    if (!members.isEmpty())
        setSelectedValue(_teamColor, members.first()->getProperty(COLOR_KEY));
}

} // namespace pitchnote::portraits
