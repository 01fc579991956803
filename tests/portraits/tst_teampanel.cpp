/*
 * Drives the home screen's team panel with taps, clicks and keys, and compares what its two player
 * lists show with the board's marker layer, selection and undo count. A test builds a HomeFixture,
 * fills the board through place, placeAll or loadHomeTeam, then opens the panel from the footer
 * and acts on its buttons or rows. Helpers such as shown, layerOrder and steps turn the state of
 * panel and board into plain values that a test can compare before and after an action. Target and
 * language are settings shared by the whole process, so cleanup puts them back between tests.
 */
#include "support/HomeFixture.h"

#include "pitchnote/Config.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/commands/CommandInvoker.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/fields/IField.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/portraits/MarkerList.h"
#include "pitchnote/portraits/MarkerListRenderer.h"
#include "pitchnote/portraits/Palette.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <pugixml.hpp>

using pitchnote::Config;
using pitchnote::boards::Board;
using pitchnote::frames::MarkerFrame;
using pitchnote::portraits::MarkerList;
using pitchnote::portraits::MarkerListRenderer;
using pitchnote::portraits::Palette;
using pitchnote::testing::HomeFixture;

namespace {

const QString HOME = pitchnote::figures::Marker::HOME_TEAM;
const QString AWAY = pitchnote::figures::Marker::AWAY_TEAM;
// A piece type, not a team: place takes it through its team argument as a third choice beside HOME
// and AWAY.
const QString BALL = MarkerFrame::BALL;
const QString NAME = QStringLiteral("playerName");

// A marker placed with the marker tool; its team, look and name are chosen while the finger is
// down, as the marker panel does. "ball" places the ball. Null when the press or the release was
// refused.
[[nodiscard]] MarkerFrame *place(HomeFixture &home, const QPointF &at, const QString &team,
                                 const QString &name = QString())
{
    Board &board = home.board();
    // The marker tool has to be active before the press, because the press is what creates the
    // marker and leaves it selected for the lines below.
    board.changeAction(Board::MARKER_ACTION);
    if (!home.press(at))
        return nullptr;
    // The cast gives null when nothing, or something other than a marker, is selected. The
    // properties are then skipped, but the press is still released and the tool changed back
    // before null is returned.
    auto *marker = dynamic_cast<MarkerFrame *>(board.selectedFrame());
    if (marker) {
        // For a ball only the piece type is set and its team property is left alone. The tests on
        // team operations count on balls being told apart by piece type.
        if (team == BALL) {
            marker->setProperty(QStringLiteral("pieceType"), BALL);
        } else {
            marker->setProperty(QStringLiteral("team"), team);
            marker->setProperty(QStringLiteral("pieceType"), QStringLiteral("piece"));
        }
        // Red is the known starting colour: the colour test expects no undo step for painting a
        // red team red, and the formation test expects new players to be red too.
        marker->setProperty(QStringLiteral("color"), Palette::RED);
        marker->setProperty(NAME, name);
    }
    if (!home.release(at))
        return nullptr;
    // Back to the move tool, so that later taps on the board select markers instead of placing
    // more of them.
    board.changeAction(Board::MOVE_ACTION);
    home.settle();
    return marker;
}

// Markers placed in order along a diagonal, named by the tokens: "H1" home, "A1" away, "B" ball.
// Empty when a placing was refused.
[[nodiscard]] QList<MarkerFrame *> placeAll(HomeFixture &home, const QString &tokens)
{
    QList<MarkerFrame *> markers;
    // Grows by 70 in both directions for each marker, so the first is pressed at (120, 160) and
    // the third at (260, 300).
    qreal step = 0;
    for (const QString &token : tokens.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Only the first letter decides, and whatever starts with neither H nor A becomes a ball.
        // The whole token is the player name, so the markers of "H1 B A1" can be recognised by
        // name in the lists and the layer.
        const QString team = token.startsWith(QLatin1Char('H')) ? HOME
            : token.startsWith(QLatin1Char('A'))                ? AWAY
                                                                : BALL;
        MarkerFrame *marker = place(home, { 120 + step, 160 + step }, team, token);
        // One refusal gives up the whole list, though markers placed earlier stay on the board.
        // Callers therefore check for an empty list before they index into it.
        if (!marker)
            return {};
        markers << marker;
        step += 70;
    }
    return markers;
}

// Any team other than HOME gives the away list, so callers pass only the two team constants.
MarkerList *list(HomeFixture &home, const QString &team)
{
    return home.find<MarkerList>(team == HOME ? QStringLiteral("homeList")
                                              : QStringLiteral("awayList"));
}

// What a list shows, row by row: "index name", and " *" on the selected row.
QStringList shown(MarkerList *players)
{
    QStringList rows;
    for (int i = 0; i < players->count(); ++i) {
        MarkerListRenderer *row = players->row(i);
        // The index is read from the label and not from the loop counter, so a row that kept an
        // old number after a removal or a swap would show up in the comparison.
        QString text = row->findChild<QLabel *>(QStringLiteral("indexLabel"))->text()
            + QLatin1Char(' ') + row->findChild<QLabel *>(QStringLiteral("nameText"))->text();
        if (row->isSelected())
            text += QStringLiteral(" *");
        rows << text;
    }
    return rows;
}

// The marker layer bottom to top by player name.
QString layerOrder(Board &board)
{
    // Takes in every marker on the layer, balls and both teams alike, whereas a team's list shows
    // only its own players. That is how a swap with a ball or an opponent becomes visible.
    QStringList names;
    for (auto *frame : board.layer()->frameLayer(Board::MARKER_LAYER)->frames())
        names << frame->getProperty(NAME).toString();
    return names.join(QLatin1Char(' '));
}

// Tests take this count just before an action and again after it, so a difference of one proves
// that the action can be undone as a single step.
int steps(Board &board)
{
    return board.layer()->commandInvoker().undoCount();
}

[[nodiscard]] bool openTab(HomeFixture &home, const QString &team)
{
    return home.click(team == HOME ? QStringLiteral("homeGroupTab")
                                   : QStringLiteral("awayGroupTab"));
}

// Where the n-th player of a loaded team stands: rows of six across the field.
QPointF spotOf(int n)
{
    // The remainder picks the column and the whole division picks the row. Player 10, counted from
    // zero, has 10 % 6 = 4 and 10 / 6 = 1 and stands at (500, 300).
    return { 100.0 + (n % 6) * 100, 200.0 + (n / 6) * 100 };
}

// A board with that many home players, numbered from 1, read as a document.
[[nodiscard]] bool loadHomeTeam(HomeFixture &home, int players)
{
    QByteArray text = R"(<data layout="vertical" size="full" field="football1">)";
    for (int n = 0; n < players; ++n) {
        const QPointF at = spotOf(n);
        // The third placeholder occurs twice and arg fills both, so number and name stay in step:
        // the first player gets number 1 and name P1, the eleventh 11 and P11.
        text += QStringLiteral("<object type=\"marker\" x=\"%1\" y=\"%2\"><number>%3</number>"
                               "<name>P%3</name><color>16711680</color><pieceType>piece</pieceType>"
                               "<position>0</position><transparent>false</transparent>"
                               "<team>home</team><visible>true</visible></object>")
                    .arg(at.x())
                    .arg(at.y())
                    .arg(n + 1)
                    .toUtf8();
    }
    text += "</data>";
    pugi::xml_document document;
    // False here means that the text could not be read as a document; the board has not been
    // touched by then.
    if (!pitchnote::DocumentText::read(text, document))
        return false;
    home.board().setData(document);
    home.settle();
    return true;
}

// The control lies whole inside what its panel's page shows, without any scrolling.
bool inView(HomeFixture &home, QWidget *control)
{
    auto *page = home.find<QScrollArea>(QStringLiteral("page"));
    // These checks come first because mapTo needs a real control inside the window. A control that
    // is missing, hidden or outside the page counts as not in view.
    if (!control || !control->isVisible() || !page->isAncestorOf(control))
        return false;
    // Measured on the viewport, the part of the page that really shows, and in window coordinates,
    // so that a control scrolled out or cut off at an edge fails the test.
    const QRect shown(page->viewport()->mapTo(home.view().window(), QPoint()),
                      page->viewport()->size());
    const QRect box(control->mapTo(home.view().window(), QPoint()), control->size());
    return shown.contains(box);
}

// The row lies whole inside what its list shows.
bool rowInView(MarkerList *players, QWidget *row)
{
    auto *rows = players->findChild<QScrollArea *>();
    // Both rectangles are in global coordinates, so the list's scroll position is already part of
    // where the row lies. A row that is half scrolled out is not contained.
    const QRect shown(rows->viewport()->mapToGlobal(QPoint()), rows->viewport()->size());
    return shown.contains(QRect(row->mapToGlobal(QPoint()), row->size()));
}

// What happens to the one home player, or beside it, while the panel is hidden. It is a column of
// test data, which is why it is declared as a metatype below.
enum class Change { Added, Renamed, SelectedOnBoard, Removed };

} // namespace

// Has to stand at global scope, outside the unnamed namespace, and before the first use of Change
// as a column type, since Qt Test keeps column values by their metatype.
Q_DECLARE_METATYPE(Change)

class TeamPanelTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test and cleanup after each test function, for
    // every data row.
    void initTestCase();
    void cleanup();

    // A slot ending in _data fills the table for the test of the same name, which then runs once
    // per row. The two names must be changed together, or the test loses its data.
    void listsFollowTheBoardOnlyWhenShown_data();
    void listsFollowTheBoardOnlyWhenShown();
    void removingAPlayerRenewsRowsInPlace();
    void ballsStayOutOfTeamOperations_data();
    void ballsStayOutOfTeamOperations();
    void upAndDownSwapInTheMarkerLayer_data();
    void upAndDownSwapInTheMarkerLayer();
    void untickingARowHidesThePlayerUndoably();
    void touchingARowSelectsItsPlayer();
    void colourGoesToTheChosenTeamOnly_data();
    void colourGoesToTheChosenTeamOnly();
    void rowsFitAPhone_data();
    void rowsFitAPhone();
    void buttonsStayInReachOfALongTeam_data();
    void buttonsStayInReachOfALongTeam();
    void wholeTeamButtonsNeedPlayers();
    void formationPlacesTheTeamInOneStep();

private:
    // A member, so the folder lasts as long as the test object and is deleted with it, after the
    // last test has used it.
    QTemporaryDir _home;
};

void TeamPanelTest::initTestCase()
{
    // The file tab makes the storage folder under the home folder.
    QVERIFY(_home.isValid());
    // Set before any test builds a HomeFixture and kept for the whole run. The path goes through
    // encodeName because the environment takes bytes in the file system's encoding.
    qputenv("HOME", QFile::encodeName(_home.path()));
}

// Also runs after a test that failed or returned early, so a desktop or Japanese row cannot leak
// its setting into later tests, many of which set neither value.
void TeamPanelTest::cleanup()
{
    Config::setTarget(QStringLiteral("mobile"));
    Config::setLang(QStringLiteral("en"));
}

// The two expected lists carry the rule: on mobile the hidden list still shows the old rows and
// catches up when the panel is opened, while on desktop it follows the board at once.
void TeamPanelTest::listsFollowTheBoardOnlyWhenShown_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("whileHidden");
    QTest::addColumn<QStringList>("whenShown");
    const QStringList before { QStringLiteral("1 A") };
    const struct
    {
        const char *name;
        Change change;
        QStringList after;
    } changes[] = {
        { "player added", Change::Added, { QStringLiteral("1 A"), QStringLiteral("2 B") } },
        // The selection was set from outside: the board announced no change of selection.
        { "player renamed", Change::Renamed, { QStringLiteral("1 Z") } },
        { "player selected on the board", Change::SelectedOnBoard, { QStringLiteral("1 A *") } },
        { "player removed", Change::Removed, {} },
    };
    // Four changes on two targets make eight rows. For the added player, mobile expects "1 A"
    // while hidden and "1 A", "2 B" once shown; desktop expects both rows both times.
    for (const auto &change : changes) {
        QTest::addRow("mobile, %s", change.name)
            << QStringLiteral("mobile") << change.change << before << change.after;
        QTest::addRow("desktop, %s", change.name)
            << QStringLiteral("desktop") << change.change << change.after << change.after;
    }
}

void TeamPanelTest::listsFollowTheBoardOnlyWhenShown()
{
    QFETCH(QString, target);
    QFETCH(Change, change);
    QFETCH(QStringList, whileHidden);
    QFETCH(QStringList, whenShown);
    Config::setTarget(target);
    HomeFixture home;
    MarkerFrame *a = place(home, { 150, 200 }, HOME, QStringLiteral("A"));
    QVERIFY(a);
    QVERIFY(home.tapFooter(QStringLiteral("team")));
    // The panel is opened once before the change, so that the list has rows which can be out of
    // date afterwards.
    QCOMPARE(shown(list(home, HOME)), QStringList { QStringLiteral("1 A") });
    // Leaves the team panel, so that the change below happens while its lists are hidden.
    QVERIFY(home.tapFooter(QStringLiteral("home")));

    Board &board = home.board();
    switch (change) {
    case Change::Added:
        // B belongs in the home list and C in the away list; C would turn up as a third home row
        // if the lists did not separate the teams.
        QVERIFY(place(home, { 300, 400 }, HOME, QStringLiteral("B")));
        QVERIFY(place(home, { 350, 450 }, AWAY, QStringLiteral("C")));
        break;
    case Change::Renamed:
        board.setSelectedFrame(a);
        a->setProperty(NAME, QStringLiteral("Z"));
        break;
    case Change::SelectedOnBoard:
        QVERIFY(home.tap({ 150, 200 }));
        QCOMPARE(board.selectedFrame(), a);
        break;
    case Change::Removed:
        // Removes the frame on the board directly, without the panel's own button. The pointer a
        // is not used after this.
        board.removeFrame(a);
        break;
    }
    home.settle();
    // Reads the labels of the hidden list, which can be done because the row widgets exist whether
    // or not they show.
    QCOMPARE(shown(list(home, HOME)), whileHidden);

    QVERIFY(home.tapFooter(QStringLiteral("team")));
    QCOMPARE(shown(list(home, HOME)), whenShown);
    // Only the added case puts an away player, C, on the board; the other changes must leave the
    // away list empty.
    const int awayPlayers = change == Change::Added ? 1 : 0;
    QCOMPARE(list(home, AWAY)->count(), awayPlayers);
}

// Checks that a shorter list keeps its row widgets and gives them new players. With three rows and
// the first player removed, rows one and two move on to H2 and H3 and only the third widget is
// destroyed.
void TeamPanelTest::removingAPlayerRenewsRowsInPlace()
{
    HomeFixture home;
    const QList<MarkerFrame *> markers = placeAll(home, QStringLiteral("H1 H2 H3"));
    QVERIFY(!markers.isEmpty());
    QVERIFY(home.tapFooter(QStringLiteral("team")));
    MarkerList *players = list(home, HOME);
    QCOMPARE(shown(players), (QStringList { "1 H1", "2 H2", "3 H3" }));
    // QPointer turns null when its widget is deleted, so the checks below can tell a reused row
    // from a destroyed one without touching freed memory.
    const QPointer<MarkerListRenderer> first = players->row(0);
    const QPointer<MarkerListRenderer> second = players->row(1);
    const QPointer<MarkerListRenderer> last = players->row(2);

    QVERIFY(home.click(first));
    QCOMPARE(home.board().selectedFrame(), markers[0]);
    QVERIFY(home.click(QStringLiteral("removeCaption")));

    QCOMPARE(shown(players), (QStringList { "1 H2", "2 H3" }));
    QCOMPARE(players->row(0), first.data());
    QCOMPARE(players->row(1), second.data());
    QVERIFY(last.isNull());
    // The label alone could be right by chance of text; the row must also hold the second marker
    // as its item, since clicks on it act on that item.
    QCOMPARE(first->item(), markers[1]);
}

// The last column tells the two kinds of button apart: Remove must empty the team's list, Mirror
// must keep its player and move it.
void TeamPanelTest::ballsStayOutOfTeamOperations_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("team");
    QTest::addColumn<bool>("removes");
    QTest::newRow("mirror home") << "homeMirrorButton" << HOME << false;
    QTest::newRow("mirror away") << "awayMirrorButton" << AWAY << false;
    QTest::newRow("remove home") << "homeRemoveButton" << HOME << true;
    QTest::newRow("remove away") << "awayRemoveButton" << AWAY << true;
}

void TeamPanelTest::ballsStayOutOfTeamOperations()
{
    QFETCH(QString, button);
    QFETCH(QString, team);
    QFETCH(bool, removes);
    HomeFixture home;
    // The ball is placed between the two players, so indexes 0, 1 and 2 are home player, ball and
    // away player.
    const QList<MarkerFrame *> markers = placeAll(home, QStringLiteral("H1 B A1"));
    QVERIFY(!markers.isEmpty());
    MarkerFrame *ball = markers[1];
    MarkerFrame *player = markers[team == HOME ? 0 : 2];
    const QString other = team == HOME ? AWAY : HOME;
    const QPointF ballAt = ball->point();
    const QPointF playerAt = player->point();
    QVERIFY(home.tapFooter(QStringLiteral("team")));
    QCOMPARE(shown(list(home, HOME)), QStringList { QStringLiteral("1 H1") });
    QCOMPARE(shown(list(home, AWAY)), QStringList { QStringLiteral("1 A1") });

    QVERIFY(openTab(home, team));
    const int before = steps(home.board());
    QVERIFY(home.click(button));

    // Exactly one new step, whichever button and team the row names.
    QCOMPARE(steps(home.board()), before + 1);
    QCOMPARE(ball->point(), ballAt);
    // The player names are H1 and A1, so a letter B in the layer order can only come from the
    // ball.
    QVERIFY(layerOrder(home.board()).contains(QLatin1Char('B')));
    QCOMPARE(list(home, other)->count(), 1);
    QCOMPARE(list(home, team)->count(), removes ? 0 : 1);
    if (!removes) {
        // Mirrored through the centre of the field.
        const QSizeF field = home.board().fieldExtent();
        // Both coordinates are turned over: on a field of 600 by 900, a player at (120, 160) would
        // go to (480, 740).
        QCOMPARE(player->point(),
                 QPointF(field.width() - playerAt.x(), field.height() - playerAt.y()));
    }
}

// Up moves a player one place towards the front of the layer string and Down one place towards its
// end, past the direct neighbour even if that is a ball or an opponent. From "B H1", Up gives "H1
// B" while the home list still reads "1 H1 *". Row -1 means that no row is clicked first.
void TeamPanelTest::upAndDownSwapInTheMarkerLayer_data()
{
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QString>("team");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("listAfter");

    QTest::newRow("up on the first of the layer") << "H1 H2" << HOME << 0 << "homeUpButton"
                                                  << "H1 H2" << QStringList { "1 H1 *", "2 H2" };
    QTest::newRow("down on the last of the layer") << "H1 H2" << HOME << 1 << "downButton"
                                                   << "H1 H2" << QStringList { "1 H1", "2 H2 *" };
    QTest::newRow("down within the team") << "H1 H2" << HOME << 0 << "downButton"
                                          << "H2 H1" << QStringList { "1 H2", "2 H1 *" };
    QTest::newRow("up past the ball") << "B H1" << HOME << 0 << "homeUpButton"
                                      << "H1 B" << QStringList { "1 H1 *" };
    QTest::newRow("up past an away player") << "A1 H1" << HOME << 0 << "homeUpButton"
                                            << "H1 A1" << QStringList { "1 H1 *" };
    QTest::newRow("away up within the team") << "A1 A2" << AWAY << 1 << "awayUpButton"
                                             << "A2 A1" << QStringList { "1 A2 *", "2 A1" };
    QTest::newRow("away down past a home player") << "A1 H1" << AWAY << 0 << "awayDownButton"
                                                  << "H1 A1" << QStringList { "1 A1 *" };
    QTest::newRow("up with no row selected") << "H1 H2" << HOME << -1 << "homeUpButton"
                                             << "H1 H2" << QStringList { "1 H1", "2 H2" };
    QTest::newRow("down with no row selected") << "A1 A2" << AWAY << -1 << "awayDownButton"
                                               << "A1 A2" << QStringList { "1 A1", "2 A2" };
}

void TeamPanelTest::upAndDownSwapInTheMarkerLayer()
{
    QFETCH(QString, layer);
    QFETCH(QString, team);
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(QString, after);
    QFETCH(QStringList, listAfter);
    HomeFixture home;
    QVERIFY(!placeAll(home, layer).isEmpty());
    Board &board = home.board();
    QVERIFY(home.tapFooter(QStringLiteral("team")));
    QVERIFY(openTab(home, team));
    if (row >= 0)
        QVERIFY(home.click(list(home, team)->row(row)));
    // Counted after placing and selecting, so that only the click on the button can add to it.
    const int before = steps(board);

    QVERIFY(home.click(button));

    QCOMPARE(layerOrder(board), after);
    // The layer column is written just as layerOrder joins the names, so equal strings mean that
    // nothing moved. A move that is not possible must leave no empty step in the undo history.
    QCOMPARE(steps(board), before + (after == layer ? 0 : 1));
    QCOMPARE(shown(list(home, team)), listAfter);
}

void TeamPanelTest::untickingARowHidesThePlayerUndoably()
{
    HomeFixture home;
    const QList<MarkerFrame *> markers = placeAll(home, QStringLiteral("H1 H2"));
    QVERIFY(!markers.isEmpty());
    Board &board = home.board();
    QStringList heard;
    // Both kinds of event go into one list, because hiding a selected player has to announce the
    // changed property as well as the lost selection.
    for (const QString &type : { pitchnote::events::BoardEvent::SET_PROPERTIES,
                                 pitchnote::events::BoardEvent::FRAME_CHANGE }) {
        board.addEventListener(
            type, [&heard](pitchnote::events::Event &event) { heard << event.type(); });
    }
    QVERIFY(home.tapFooter(QStringLiteral("team")));
    MarkerList *players = list(home, HOME);
    auto *box = players->row(1)->findChild<QCheckBox *>(QStringLiteral("visibleCheck"));
    QVERIFY(box->isChecked());
    const int before = steps(board);
    // Looks at the marker's first companion, which must not stay on the board when its player is
    // hidden.
    const auto pointerShown
        = [](MarkerFrame *marker) { return marker->companions().first()->isVisible(); };

    // One click does two things: it selects the second row's player and hides it. Only the hiding
    // may count as an undo step, as checked below.
    QVERIFY(home.click(box));

    // The press selected the row's player; hiding it lets go of it, and the panels hear so.
    QCOMPARE(board.selectedFrame(), nullptr);
    QVERIFY(!pointerShown(markers[1]));
    QVERIFY(heard.contains(pitchnote::events::BoardEvent::FRAME_CHANGE));
    QVERIFY(heard.contains(pitchnote::events::BoardEvent::SET_PROPERTIES));
    // The hidden player keeps its row and its number; only the selection mark is gone.
    QCOMPARE(shown(players), (QStringList { "1 H1", "2 H2" }));
    QCOMPARE(markers[1]->getProperty(QStringLiteral("visible")).toBool(), false);
    QCOMPARE(markers[0]->getProperty(QStringLiteral("visible")).toBool(), true);
    QCOMPARE(steps(board), before + 1);
    QCOMPARE(players->count(), 2);
    QVERIFY(!box->isChecked());

    QVERIFY(home.click(QStringLiteral("undoCaption")));
    QCOMPARE(markers[1]->getProperty(QStringLiteral("visible")).toBool(), true);
    // The check box is looked up again through the row, so the test does not depend on undo having
    // kept the same widget.
    QCOMPARE(players->row(1)->findChild<QCheckBox *>(QStringLiteral("visibleCheck"))->isChecked(),
             true);

    // Hiding again by redo: another player's selection stays, the hidden one's goes.
    QVERIFY(home.closePanel());
    QVERIFY(home.tap(markers[0]->point()));
    QCOMPARE(board.selectedFrame(), markers[0]);
    QVERIFY(home.click(QStringLiteral("redoCaption")));
    QCOMPARE(markers[1]->getProperty(QStringLiteral("visible")).toBool(), false);
    QCOMPARE(board.selectedFrame(), markers[0]);
    // The second player has to be visible again before a tap can select it. The redo that follows
    // then hides the selected player, and the selection must go with it.
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    QVERIFY(home.tap(markers[1]->point()));
    QCOMPARE(board.selectedFrame(), markers[1]);
    QVERIFY(home.click(QStringLiteral("redoCaption")));
    QCOMPARE(board.selectedFrame(), nullptr);
    QVERIFY(!pointerShown(markers[1]));
}

void TeamPanelTest::touchingARowSelectsItsPlayer()
{
    HomeFixture home;
    const QList<MarkerFrame *> markers = placeAll(home, QStringLiteral("H1 H2 A1 A2"));
    QVERIFY(!markers.isEmpty());
    Board &board = home.board();
    int selectionNotices = 0;
    // Counts announced changes of selection. A click on a row must set the board's selection
    // without announcing it, so the count has to stay at zero.
    board.addEventListener(pitchnote::events::BoardEvent::FRAME_CHANGE,
                           [&selectionNotices](pitchnote::events::Event &) { ++selectionNotices; });
    QVERIFY(home.tapFooter(QStringLiteral("team")));

    QVERIFY(openTab(home, AWAY));
    // The away list holds only A1 and A2, so its row 1 is the fourth marker placed, index 3.
    QVERIFY(home.click(list(home, AWAY)->row(1)));
    QCOMPARE(board.selectedFrame(), markers[3]);
    QVERIFY(openTab(home, HOME));
    QVERIFY(home.click(list(home, HOME)->row(0)));
    QCOMPARE(board.selectedFrame(), markers[0]);
    QCOMPARE(selectionNotices, 0);
    QCOMPARE(shown(list(home, HOME)), (QStringList { "1 H1 *", "2 H2" }));
    // The other list hears of no change of selection, so it keeps the row it had.
    QCOMPARE(shown(list(home, AWAY)), (QStringList { "1 A1", "2 A2 *" }));

    // The edit button selects its own row before the editor opens on the selected player.
    auto *edit = list(home, HOME)->row(1)->findChild<QPushButton *>(QStringLiteral("editButton"));
    QVERIFY(home.click(edit));
    QCOMPARE(board.selectedFrame(), markers[1]);
    QVERIFY(home.find(QStringLiteral("portraitTextEdit"))->isVisible());
    QCOMPARE(shown(list(home, HOME)), (QStringList { "1 H1", "2 H2 *" }));

    // An assistive tool presses the first row's edit button: no mouse, the same row first.
    QVERIFY(home.click(QStringLiteral("markerCancel")));
    auto *firstEdit
        = list(home, HOME)->row(0)->findChild<QPushButton *>(QStringLiteral("editButton"));
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(firstEdit);
    QVERIFY(access && access->actionInterface());
    access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Polled, because the press through the accessibility interface may take effect only after
    // further events have been handled.
    QTRY_VERIFY(home.find(QStringLiteral("portraitTextEdit"))->isVisible());
    QCOMPARE(board.selectedFrame(), markers[0]);
}

// The home and away columns are the colours expected afterwards, and the last column is the number
// of undo steps. Painting the red home team red changes nothing and must record none.
void TeamPanelTest::colourGoesToTheChosenTeamOnly_data()
{
    QTest::addColumn<QString>("team");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<quint32>("home");
    QTest::addColumn<quint32>("away");
    QTest::addColumn<int>("recorded");
    QTest::newRow("away in blue") << AWAY << Palette::BLUE << Palette::RED << Palette::BLUE << 1;
    QTest::newRow("home in green") << HOME << Palette::GREEN << Palette::GREEN << Palette::RED << 1;
    QTest::newRow("home already red") << HOME << Palette::RED << Palette::RED << Palette::RED << 0;
}

void TeamPanelTest::colourGoesToTheChosenTeamOnly()
{
    QFETCH(QString, team);
    QFETCH(quint32, colour);
    QFETCH(quint32, home);
    QFETCH(quint32, away);
    QFETCH(int, recorded);
    // Named screen here because home already holds the expected colour of the home team.
    HomeFixture screen;
    // The teams alternate, so home players have indexes 0 and 2, away players 1 and 3, and the
    // ball 4. A change that went by position instead of team would hit the wrong ones.
    const QList<MarkerFrame *> markers = placeAll(screen, QStringLiteral("H1 A1 H2 A2 B"));
    QVERIFY(!markers.isEmpty());
    Board &board = screen.board();
    QVERIFY(screen.tapFooter(QStringLiteral("team")));
    QVERIFY(screen.click(QStringLiteral("colorGroupTab")));
    // The team has to be chosen before the colour, since the click on a colour applies it at once.
    QVERIFY(screen.clickChoice(QStringLiteral("colorTeam"), team));
    const int before = steps(board);

    QVERIFY(screen.clickChoice(QStringLiteral("teamColor"), colour));

    const QString color = QStringLiteral("color");
    // Two players change colour, yet a single undo step is expected for the whole team.
    QCOMPARE(steps(board), before + recorded);
    for (int i : { 0, 2 })
        QCOMPARE(markers[i]->getProperty(color).toUInt(), home);
    for (int i : { 1, 3 })
        QCOMPARE(markers[i]->getProperty(color).toUInt(), away);
    QCOMPARE(markers[4]->getProperty(color).toUInt(), Palette::RED);
}

void TeamPanelTest::rowsFitAPhone_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("empty");
    QTest::newRow("en") << "en"
                        << "No players yet";
    QTest::newRow("ja") << "ja" << QStringLiteral(u"まだ選手がいません");
}

void TeamPanelTest::rowsFitAPhone()
{
    QFETCH(QString, lang);
    QFETCH(QString, empty);
    Config::setLang(lang);
    HomeFixture home(QSize(320, 560));
    QVERIFY(home.tapFooter(QStringLiteral("team")));
    // The pointer is kept and used again after the panel has been closed and reopened, so the test
    // also expects the list to keep its note widget.
    const auto *note = list(home, HOME)->findChild<QLabel *>(QStringLiteral("emptyNote"));
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), empty);

    QVERIFY(home.closePanel());
    // The name is far too long for a window 320 wide. It must not push the row's check box or edit
    // button out of the window.
    QVERIFY(
        place(home, { 150, 200 }, HOME, QStringLiteral("Alexander-Maximilian Wolfeschlegelstein")));
    QVERIFY(place(home, { 250, 300 }, HOME, QStringLiteral(u"山田 太郎")));
    QVERIFY(home.tapFooter(QStringLiteral("team")));
    QVERIFY(!note->isVisible());
    const QWidget *window = home.view().window();
    // Being inside the window is not enough: a control squeezed below its minimum width would fit
    // and still be unreadable, so both are checked.
    const auto inside = [window](const QWidget *control) {
        const QRect box(control->mapTo(window, QPoint(0, 0)), control->size());
        return window->rect().contains(box)
            && control->width() >= control->minimumSizeHint().width();
    };
    for (int i = 0; i < 2; ++i) {
        MarkerListRenderer *row = list(home, HOME)->row(i);
        QVERIFY(row->isVisible());
        QVERIFY(row->height() >= 44);
        QVERIFY(inside(row));
        for (const char *name : { "visibleCheck", "editButton" }) {
            auto *control = row->findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(inside(control), name);
            QVERIFY(control->height() >= 44);
        }
    }
    for (const char *name :
         { "homeUpButton", "downButton", "homeMirrorButton", "homeRemoveButton" }) {
        auto *button = home.find<QPushButton>(QString::fromLatin1(name));
        QVERIFY2(inside(button), name);
        // Stricter than the check for the row controls: these buttons must get their full
        // preferred width, so that their captions are not cut short in either language.
        QVERIFY2(button->width() >= button->sizeHint().width(), name);
    }
}

void TeamPanelTest::buttonsStayInReachOfALongTeam_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("players");
    // Two languages, two window sizes and two team sizes make eight rows.
    for (const char *lang : { "en", "ja" }) {
        for (const QSize window : { QSize(320, 560), QSize(390, 844) }) {
            for (int players : { 11, 30 }) {
                QTest::addRow("%s %dx%d, %d players", lang, window.width(), window.height(),
                              players)
                    << QString::fromLatin1(lang) << window << players;
            }
        }
    }
}

// The list scrolls; the buttons beneath it never do. The last player, selected on the board, is
// in view when the panel opens, and Up is there to move it.
void TeamPanelTest::buttonsStayInReachOfALongTeam()
{
    QFETCH(QString, lang);
    QFETCH(QSize, window);
    QFETCH(int, players);
    Config::setLang(lang);
    HomeFixture home(window);
    QVERIFY(loadHomeTeam(home, players));
    // Team members are counted from zero here, so with 11 players the tap goes to spot 10 at (500,
    // 300). The name check below proves that it hit P11.
    QVERIFY(home.tap(spotOf(players - 1)));
    auto *last = dynamic_cast<MarkerFrame *>(home.board().selectedFrame());
    QVERIFY(last);
    QCOMPARE(last->getProperty(NAME).toString(), QStringLiteral("P%1").arg(players));

    QVERIFY(home.tapFooter(QStringLiteral("team")));
    MarkerList *team = list(home, HOME);
    QCOMPARE(team->count(), players);
    // A maximum of zero means that the page itself has nothing to scroll. Any scrolling is left to
    // the list, which is what keeps the buttons in place.
    QCOMPARE(home.find<QScrollArea>(QStringLiteral("page"))->verticalScrollBar()->maximum(), 0);
    const QStringList buttons { "homeUpButton", "downButton", "homeMirrorButton",
                                "homeRemoveButton" };
    for (const QString &name : buttons)
        QVERIFY2(inView(home, home.find(name)), qPrintable(name));
    // Polled, since the list may bring the selected row into view only after its layout has
    // settled.
    QTRY_VERIFY(rowInView(team, team->row(players - 1)));
    QVERIFY(team->row(players - 1)->isSelected());
    // The counter-check: if the first row were visible too, the whole team would fit and the test
    // would say nothing about scrolling.
    QVERIFY(!rowInView(team, team->row(0)));

    QVERIFY(home.click(QStringLiteral("homeUpButton")));
    // Up swaps the last player with the one before. With 11 players, P11 moves from index 10 to
    // index 9, and the list must follow it there with selection and scroll position.
    QCOMPARE(layerOrder(home.board()).split(QLatin1Char(' ')).value(players - 2),
             QStringLiteral("P%1").arg(players));
    QVERIFY(team->row(players - 2)->isSelected());
    QTRY_VERIFY(rowInView(team, team->row(players - 2)));
    for (const QString &name : buttons)
        QVERIFY2(inView(home, home.find(name)), qPrintable(name));
}

// Mirror and Remove act on a whole team: off while it has no players, following the board while
// the panel is open.
void TeamPanelTest::wholeTeamButtonsNeedPlayers()
{
    HomeFixture home;
    QVERIFY(home.tapFooter(QStringLiteral("team")));
    const auto enabled = [&home](const char *name) {
        return home.find<QPushButton>(QString::fromLatin1(name))->isEnabled();
    };
    QVERIFY(!enabled("homeMirrorButton"));
    QVERIFY(!enabled("homeRemoveButton"));
    // The panel is closed so that the presses which place the players reach the board.
    QVERIFY(home.closePanel());
    QVERIFY(!placeAll(home, QStringLiteral("H1 H2")).isEmpty());

    QVERIFY(home.tapFooter(QStringLiteral("team")));
    QVERIFY(enabled("homeMirrorButton"));
    QVERIFY(enabled("homeRemoveButton"));
    QVERIFY(openTab(home, AWAY));
    // Each team's buttons go by that team's own players: home has two by now, but the away buttons
    // stay off.
    QVERIFY(!enabled("awayMirrorButton"));
    QVERIFY(!enabled("awayRemoveButton"));

    QVERIFY(openTab(home, HOME));
    QVERIFY(home.click(QStringLiteral("homeRemoveButton")));
    // The panel stays open from here on, so the list and both buttons must react to the removal
    // and to its undo without being shown afresh.
    QCOMPARE(list(home, HOME)->count(), 0);
    QVERIFY(!enabled("homeMirrorButton"));
    QVERIFY(!enabled("homeRemoveButton"));
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    QCOMPARE(list(home, HOME)->count(), 2);
    QVERIFY(enabled("homeMirrorButton"));
    QVERIFY(home.click(QStringLiteral("homeMirrorButton")));
}

// A formation chosen from the team's list of the field's sport: the list opens on a tap and
// the keys walk down to the formation and take it.
[[nodiscard]] bool chooseFormation(HomeFixture &home, const QString &team, const QString &formation)
{
    // The object name is built from the team's value, so the home team's box is the
    // "homeFormation" looked up at the end of the last test.
    auto *choice = home.find<QComboBox>(team + QStringLiteral("Formation"));
    const int index = choice ? choice->findText(formation) : -1;
    // Gives up when the box is missing, does not offer this formation, refuses the click, or does
    // not open its list.
    if (index < 0 || !home.click(choice) || !choice->view()->isVisible())
        return false;
    QAbstractItemView *view = choice->view();
    // Home goes to the first entry, so the walk does not depend on the current choice. From there,
    // as many Down presses as the index says reach the formation: index 2 takes two.
    QTest::keyClick(view, Qt::Key_Home);
    for (int step = 0; step < index; ++step)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    home.settle();
    // The list closes when Return takes an entry, so a list still open means that nothing was
    // chosen.
    return !view->isVisible();
}

void TeamPanelTest::formationPlacesTheTeamInOneStep()
{
    HomeFixture home;
    const QList<MarkerFrame *> placed = placeAll(home, QStringLiteral("H1 H2"));
    QCOMPARE(placed.size(), 2);
    const QPointF firstAt = placed[0]->point();
    Board &board = home.board();
    // Half the field's height is the border between the teams: home players must stand below it,
    // with a larger y, and away players above it.
    const double middle = board.layer()->currentField()->height() / 2;

    QVERIFY(home.tapFooter(QStringLiteral("team")));
    QVERIFY(chooseFormation(home, HOME, QStringLiteral("4-3-3")));
    QList<MarkerFrame *> team = board.getMarkerList(HOME);
    // 4-3-3 names ten field players and the keeper makes eleven, so nine new players join the two
    // already placed.
    QCOMPARE(team.size(), 11);
    QCOMPARE(list(home, HOME)->count(), 11);
    // The players keep their names in order, the keeper first, near the home goal; the new
    // ones wear the team's colour.
    QCOMPARE(team[0]->getProperty(NAME).toString(), QStringLiteral("H1"));
    QCOMPARE(team[1]->getProperty(NAME).toString(), QStringLiteral("H2"));
    QVERIFY(team[0]->point().y() > team[1]->point().y());
    for (MarkerFrame *player : team) {
        QCOMPARE(player->getProperty(QStringLiteral("color")).toUInt(), quint32(Palette::RED));
        QVERIFY(player->point().y() > middle);
    }

    // From 4-3-3 to 4-4-2 the players keep their roles: the left centre midfielder (number 4,
    // the sixth player) stays one, and the centre midfielder (5) goes to the left.
    const auto numbers = [&board] {
        QStringList all;
        for (MarkerFrame *player : board.getMarkerList(HOME))
            all.append(player->getProperty(QStringLiteral("number")).toString());
        return all;
    };
    // The first two are skipped because they are the players placed by hand, H1 and H2. The nine
    // new ones are numbered from 1 in the order of the formation.
    QCOMPARE(numbers().mid(2), (QStringList { "1", "2", "3", "4", "5", "6", "7", "8", "9" }));
    QVERIFY(chooseFormation(home, HOME, QStringLiteral("4-4-2")));
    QCOMPARE(numbers().mid(2), (QStringList { "1", "2", "3", "5", "4", "6", "7", "8", "9" }));
    QCOMPARE(board.getMarkerList(HOME)[0]->getProperty(NAME).toString(), QStringLiteral("H1"));
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    QCOMPARE(numbers().mid(2), (QStringList { "1", "2", "3", "4", "5", "6", "7", "8", "9" }));
    // Nine a side: two players fewer, the last ones.
    QVERIFY(chooseFormation(home, HOME, QStringLiteral("3-3-2")));
    // 3-3-2 is eight field players and a keeper, so two of the eleven have to go.
    QCOMPARE(list(home, HOME)->count(), 9);
    QCOMPARE(board.getMarkerList(HOME)[0]->getProperty(NAME).toString(), QStringLiteral("H1"));
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    QCOMPARE(list(home, HOME)->count(), 11);

    QVERIFY(openTab(home, AWAY));
    // The away team starts with no players, so this formation has to create all eleven.
    QVERIFY(chooseFormation(home, AWAY, QStringLiteral("4-4-2")));
    const QList<MarkerFrame *> away = board.getMarkerList(AWAY);
    QCOMPARE(away.size(), 11);
    for (MarkerFrame *player : away)
        QVERIFY(player->point().y() < middle);

    // One step each.
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    // The 4-4-2 and 3-3-2 of the home team were undone above, so only two formations are left to
    // undo: this one first, then the home team's 4-3-3.
    QCOMPARE(board.getMarkerList(AWAY).size(), 0);
    QCOMPARE(board.getMarkerList(HOME).size(), 11);
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    // Fetched again, because the earlier list still names the nine players that the undo has just
    // taken off the board.
    team = board.getMarkerList(HOME);
    QCOMPARE(team.size(), 2);
    QCOMPARE(team[0]->point(), firstAt);

    // The choice follows the field's sport.
    board.changeField(QStringLiteral("Volleyball"), QStringLiteral("vertical"),
                      QStringLiteral("full"));
    home.settle();
    auto *choice = home.find<QComboBox>(QStringLiteral("homeFormation"));
    // findText gives -1 for a text the box does not hold, so the football formation must be gone
    // as soon as the field is a volleyball court, with the panel still open.
    QCOMPARE(choice->findText(QStringLiteral("4-3-3")), -1);
    QVERIFY(choice->findText(QStringLiteral("5-1 rotation 1")) >= 0);
    QVERIFY(!choice->accessibleName().isEmpty());
}

// Supplies main with the application object that widgets need. The moc file has to be included
// after it because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TeamPanelTest)
#include "tst_teampanel.moc"
