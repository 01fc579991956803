/*
 * Drives the home screen through Qt's accessibility interfaces and compares what they report and
 * do with the widgets and the board behind them. Each test builds its own HomeFixture, fetches
 * interfaces with access(), triggers them with act() and then checks the interface's state, the
 * panels or the board. loadBoard() gives the tests that need ready items the same three, placed by
 * fractions of the field so that the spoken areas are known beforehand. The language is set
 * through the static Config and outlives a fixture, so cleanup() puts English back.
 */
#include "support/HomeFixture.h"

#include "pitchnote/Config.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/fields/IField.h"
#include "pitchnote/frames/FrameBase.h"

#include <QAccessible>
#include <QCheckBox>
#include <QTest>
#include <QToolButton>

#include <pugixml.hpp>

using pitchnote::Config;
using pitchnote::boards::Board;
using pitchnote::testing::HomeFixture;
using pitchnote::views::HomeView;

namespace {

// Qt keeps the interface in its own cache, so callers hold the pointer but must not delete it. The
// result is null for a null object or one without an interface; act() checks for that.
QAccessibleInterface *access(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Checks that the action is on offer before doing it, so that a missing one shows by name in the
// failure message. A failed check leaves this helper only: the test counts as failed, but its next
// line still runs.
void act(QAccessibleInterface *control, const QString &action)
{
    QVERIFY(control && control->actionInterface());
    QVERIFY2(control->actionInterface()->actionNames().contains(action), qPrintable(action));
    control->actionInterface()->doAction(action);
}

// The names of every interface under the given one, depth first, skipping covered parts.
QStringList namesUnder(QAccessibleInterface *root)
{
    QStringList names;
    for (int index = 0; index < root->childCount(); ++index) {
        QAccessibleInterface *child = root->child(index);
        // A child that reports itself invisible is left out together with everything under it,
        // since the recursion below is not reached.
        if (!child || child->state().invisible)
            continue;
        names << child->text(QAccessible::Name) << namesUnder(child);
    }
    return names;
}

// A board with a home player, a red line and a caption, each in a known part of the field.
void loadBoard(HomeFixture &home)
{
    const pitchnote::fields::IField *field = home.board().field();
    QVERIFY(field);
    // The margin is taken off on both sides, so the fractions given to at() run from 0 to 1 over
    // the area inside the margins.
    const double left = field->marginX();
    const double top = field->marginY();
    const double width = field->width() - 2 * left;
    const double length = field->height() - 2 * top;
    const auto at = [&](double across, double along) {
        return QStringLiteral("x=\"%1\" y=\"%2\"")
            .arg(int(left + across * width))
            .arg(int(top + along * length));
    };
    // The document names the field the board already shows, so positions computed from that field
    // still hold after loading. Across runs from left to right, and a large value along is the own
    // half: 0.1 and 0.8 give left wing, own half; 0.5 and 0.2 give centre, opponent's half.
    const QString text
        = QStringLiteral(R"(<data field="%1" layout="vertical" size="full">
  <object type="marker" %2><number>7</number><name>Kenji</name><color>16711680</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>home</team><visible>true</visible></object>
  <object type="line" %3 width="40" height="0"><color>16711680</color><lineStyle>solid</lineStyle><arrowType>normal</arrowType><startArrow>false</startArrow><endArrow>true</endArrow><controlPoints /></object>
  <object type="text" %4><text>Press high</text><color>0</color></object>
</data>)")
              .arg(home.board().fieldName(), at(0.1, 0.8), at(0.5, 0.2), at(0.9, 0.6));
    pugi::xml_document document;
    QVERIFY(document.load_string(text.toUtf8().constData()));
    home.board().setData(document);
    home.settle();
}

} // namespace

// The home screen as an assistive tool sees it: the roles and states of the controls, actions
// that do what a tap does, the items on the board, and what covers what.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void controlsPlayTheirRoles();
    void assistiveActionsTapTheControl_data();
    void assistiveActionsTapTheControl();
    void boardListsItsItemsInWords_data();
    void boardListsItsItemsInWords();
    void anItemsActionSelectsIt();
    void stepsAreAnnounced();
    void headerCaptionsAreListedOnce();
    void fullScreenViewHidesTheScreenUnderIt();
};

// Qt Test calls this after every test function and every data row, failed ones included, so a test
// that ends in Japanese does not change the language of the next.
void TestAccessibility::cleanup()
{
    Config::setLang(QStringLiteral("en"));
}

void TestAccessibility::controlsPlayTheirRoles()
{
    HomeFixture home;
    QVERIFY(home.tapFooter(HomeView::ITEM));
    // The state keeps its flags as one-bit integer fields; the casts give QCOMPARE two values of
    // type bool. A control that is not checkable must not report itself checked either.
    const auto check = [](QObject *control, QAccessible::Role role, bool checkable, bool checked) {
        QAccessibleInterface *shown = access(control);
        QVERIFY(shown);
        QCOMPARE(shown->role(), role);
        QCOMPARE(bool(shown->state().checkable), checkable);
        QCOMPARE(bool(shown->state().checked), checked);
    };
    QWidget *footer = home.find("footerMenu");
    // Entries, tabs and tools are looked at in pairs, one checked and one not, so a state that is
    // the same for both cannot pass.
    check(footer->findChild<QWidget *>("itemEntry"), QAccessible::PageTab, true, true);
    check(footer->findChild<QWidget *>("homeEntry"), QAccessible::PageTab, true, false);
    QWidget *tools = home.find("portraitAction");
    check(tools->findChild<QWidget *>("menu"), QAccessible::PageTabList, false, false);
    check(tools->findChild<QWidget *>("itemGroupTab"), QAccessible::PageTab, true, true);
    check(tools->findChild<QWidget *>("layerGroupTab"), QAccessible::PageTab, true, false);
    check(home.choice("action", Board::MARKER_ACTION), QAccessible::RadioButton, true, false);
    check(home.choice("action", Board::MOVE_ACTION), QAccessible::RadioButton, true, true);
    check(tools->findChild<QCheckBox *>("markerVisible"), QAccessible::CheckBox, true, true);
    check(home.find("undoCaption"), QAccessible::Button, false, false);

    // The state follows a tap.
    QVERIFY(home.click(tools->findChild<QWidget *>("layerGroupTab")));
    // Both tabs are asked again: the tapped one must gain the state and the other one lose it.
    check(tools->findChild<QWidget *>("layerGroupTab"), QAccessible::PageTab, true, true);
    check(tools->findChild<QWidget *>("itemGroupTab"), QAccessible::PageTab, true, false);
}

void TestAccessibility::assistiveActionsTapTheControl_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("press") << QAccessibleActionInterface::pressAction();
    QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction();
}

// Runs once with press and once with toggle. Every control touched here must offer both names,
// since act() fails on an action that is not listed, and either must work like a single tap.
void TestAccessibility::assistiveActionsTapTheControl()
{
    QFETCH(QString, action);
    HomeFixture home;

    // A tool: chosen, and the tool panel closes, as after a tap.
    QVERIFY(home.tapFooter(HomeView::ITEM));
    // The choice is checked at once, but the panel's closing is waited for, as it need not be over
    // when the action returns.
    act(access(home.choice("action", Board::LINE_ACTION)), action);
    QCOMPARE(home.board().currentAction(), Board::LINE_ACTION);
    QTRY_VERIFY(!home.find("portraitAction")->isVisible());
    QVERIFY(!home.find("wall")->isVisible());

    // A footer entry opens its panel once.
    act(access(home.find("footerMenu")->findChild<QWidget *>("teamEntry")), action);
    QVERIFY(home.find("portraitTeam")->isVisible());

    // A tab shows its group.
    QVERIFY(home.tapFooter(HomeView::ITEM));
    QWidget *tools = home.find("portraitAction");
    act(access(tools->findChild<QWidget *>("layerGroupTab")), action);
    QVERIFY(tools->findChild<QWidget *>("layerGroup")->isVisible());
    QVERIFY(!tools->findChild<QWidget *>("itemGroup")->isVisible());

    // A layer's box hides the layer as a tick does.
    act(access(tools->findChild<QCheckBox *>("lineVisible")), action);
    // The box and the layer are checked apart: a box that changed its look without telling the
    // board would pass the first check and fail the second.
    QVERIFY(!tools->findChild<QCheckBox *>("lineVisible")->isChecked());
    QVERIFY(!home.board().layer()->frameLayer(Board::LINE_LAYER)->isVisible());

    // A player's box in the team list, which hears only the click of a tick.
    loadBoard(home);
    QVERIFY(home.tapFooter(HomeView::TEAM));
    auto *shown = home.find("homeList")->findChild<QCheckBox *>("visibleCheck");
    QVERIFY(shown && shown->isVisible() && shown->isChecked());
    // Markers come first in drawing order, so child 0 is the player from loadBoard(), the one home
    // player on the board and so the one the team list's box belongs to.
    QAccessibleInterface *player = access(&home.board())->child(0);
    // object() gives a QObject; the cast goes across to the IFrame side of the same item and gives
    // null if the item is no frame.
    auto *item = dynamic_cast<pitchnote::frames::IFrame *>(player->object());
    QVERIFY(item);
    // Kept from before the action, so the last check needs to know only that the value changes,
    // not which values there are.
    const QVariant display = item->getProperty("display");
    act(access(shown), action);
    QVERIFY(!shown->isChecked());
    QVERIFY(item->getProperty("display") != display);
}

void TestAccessibility::boardListsItsItemsInWords_data()
{
    QTest::addColumn<QString>("lang");
    // The same three items in both languages: the player's name and the caption's text stay as
    // written, while kinds, colour and areas are translated.
    QTest::addColumn<QStringList>("names");
    QTest::newRow("en") << "en"
                        << QStringList { "Home player 7, Kenji, left wing, own half",
                                         "Line, Colour red, centre, opponent's half",
                                         "Caption, Press high, right wing, own half" };
    QTest::newRow("ja") << "ja"
                        << QStringList { "ホーム 選手 7、Kenji、左サイド、自陣",
                                         "線、色 赤、中央、敵陣",
                                         "テキスト、Press high、右サイド、自陣" };
}

void TestAccessibility::boardListsItsItemsInWords()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, names);
    // Set before the fixture is made, so that the whole screen is built in this language.
    Config::setLang(lang);
    HomeFixture home;
    QAccessibleInterface *board = access(&home.board());
    QVERIFY(board);
    QCOMPARE(board->childCount(), 0);
    loadBoard(home);

    // In drawing order: markers under lines under captions.
    QStringList listed;
    for (int index = 0; index < board->childCount(); ++index) {
        QAccessibleInterface *item = board->child(index);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::ListItem);
        // The tree must hold in both directions: an assistive tool goes from an item up to the
        // board and asks the board for the item's place.
        QCOMPARE(item->parent()->object(), &home.board());
        QCOMPARE(board->indexOfChild(item), index);
        // Both rectangles are in screen coordinates, so the item's place on the field must have
        // been mapped to the screen to meet the board's.
        QVERIFY(board->rect().intersects(item->rect()));
        listed << item->text(QAccessible::Name);
    }
    QCOMPARE(listed, names);

    // A hidden layer's items are not on the board for anyone.
    home.board().changeVisible(Board::LINE_LAYER, false);
    QCOMPARE(board->childCount(), 2);
}

// Selects through the interface and checks the result from three sides: the interface's own state,
// the board's selected frame and the panel that the edit entry opens.
void TestAccessibility::anItemsActionSelectsIt()
{
    HomeFixture home;
    loadBoard(home);
    QAccessibleInterface *board = access(&home.board());
    QAccessibleInterface *player = board->child(0);
    QVERIFY(!player->state().selected);
    act(player, QAccessibleActionInterface::pressAction());
    QVERIFY(player->state().selected);
    QCOMPARE(home.board().selectedFrame(),
             dynamic_cast<pitchnote::frames::IFrame *>(player->object()));
    // The panels follow, as after a tap: the edit entry shows the player's panel.
    QVERIFY(home.tapFooter(HomeView::EDIT));
    QVERIFY(home.find("portraitMarker")->isVisible());

    // Giving focus selects as well. Child 1 is the line, and since one selection replaces the
    // other, the player must let go.
    act(board->child(1), QAccessibleActionInterface::setFocusAction());
    QVERIFY(!player->state().selected);
    QVERIFY(board->child(1)->state().selected);
}

// The board's description carries the sentence for the latest step and is empty before the first.
// The test places, moves and removes one player, with undo and redo between, and reads the
// sentence after the steps.
void TestAccessibility::stepsAreAnnounced()
{
    HomeFixture home;
    QAccessibleInterface *board = access(&home.board());
    QVERIFY(board);
    QCOMPARE(board->text(QAccessible::Description), QString());
    const pitchnote::fields::IField *field = home.board().field();
    const QPointF ownLeft(field->marginX() + (field->width() - 2 * field->marginX()) * 0.1,
                          field->height() * 0.8);
    // Each step's sentence, once the step is over.
    const auto told = [board](const QString &start, const QString &end) {
        const QString text = board->text(QAccessible::Description);
        return text.startsWith(start) && text.endsWith(end);
    };

    QVERIFY(home.chooseTool(Board::MARKER_ACTION));
    QVERIFY(home.tap(ownLeft));
    QCOMPARE(board->childCount(), 1);
    // Waited for, because the sentence comes once the step is over, which can be after the tap
    // returns.
    QTRY_VERIFY2(told("Placed: ", "left wing, own half"),
                 qPrintable(board->text(QAccessible::Description)));

    QVERIFY(home.tapFooter(HomeView::HOME));
    // The start point mirrored across the field: 0.1 from the left becomes 0.1 from the right, and
    // 0.8 of the height becomes 0.2, so both spoken areas change.
    const QPointF far(field->width() - ownLeft.x(), field->height() * 0.2);
    QVERIFY(home.drag(ownLeft, { (ownLeft + far) / 2, far }));
    QTRY_VERIFY2(told("Moved: ", "right wing, opponent's half"),
                 qPrintable(board->text(QAccessible::Description)));

    QVERIFY(home.click("undoCaption"));
    // The sentence ends with the place after the undo, so the left wing is named although the step
    // taken back had led to the right.
    QTRY_VERIFY2(told("Undone: Moved: ", "left wing, own half"),
                 qPrintable(board->text(QAccessible::Description)));

    QVERIFY(home.click("removeCaption"));
    QTRY_VERIFY2(told("Removed: ", "left wing, own half"),
                 qPrintable(board->text(QAccessible::Description)));
    QCOMPARE(board->childCount(), 0);

    QVERIFY(home.click("redoCaption"));
    QVERIFY(home.click("undoCaption"));
    // What follows the first word is what the undo did to the board: taking back the removal
    // places the player again, so the count is 1.
    QTRY_VERIFY2(told("Undone: Placed: ", "left wing, own half"),
                 qPrintable(board->text(QAccessible::Description)));
    QCOMPARE(board->childCount(), 1);

    // In Japanese too.
    QVERIFY(home.click("redoCaption"));
    QTRY_COMPARE(board->childCount(), 0);
    // Switched in the middle of the history: the removal was made in English, yet its undo must be
    // told in Japanese.
    Config::setLang(QStringLiteral("ja"));
    QVERIFY(home.click("undoCaption"));
    QTRY_VERIFY2(told("取り消し：配置：", "左サイド、自陣"),
                 qPrintable(board->text(QAccessible::Description)));
}

void TestAccessibility::headerCaptionsAreListedOnce()
{
    HomeFixture home;
    // A caption whose inner parts were listed beside it would give its name twice. That is also
    // why the undo caption below must have no children.
    const QStringList names = namesUnder(access(home.find("header")));
    for (const char *caption : { "Share", "Import", "Undo", "Redo", "Remove" })
        QCOMPARE(names.count(QString::fromLatin1(caption)), 1);
    QAccessibleInterface *undo = access(home.find("undoCaption"));
    QCOMPARE(undo->childCount(), 0);
}

void TestAccessibility::fullScreenViewHidesTheScreenUnderIt()
{
    HomeFixture home;
    // Both interfaces are held while views open and close, so their state has to follow the screen
    // each time it is asked for.
    QAccessibleInterface *header = access(home.find("header"));
    QAccessibleInterface *footer = access(home.find("footer"));
    QVERIFY(!header->state().invisible && !footer->state().invisible);
    QVERIFY(footer->childCount() > 0);

    for (const char *opener : { "exportCaption", "importCaption" }) {
        act(access(home.find(opener)), QAccessibleActionInterface::pressAction());
        // Covered parts must drop out for a tool that reads the state and also for one that walks
        // the children without looking at it.
        for (QAccessibleInterface *covered : { header, footer }) {
            QVERIFY(covered->state().invisible);
            QVERIFY(covered->state().offscreen);
            QCOMPARE(covered->childCount(), 0);
        }
        // The screen has to come back whole before the second view opens, or its checks would
        // start from a covered state.
        QVERIFY(home.click("close1"));
        QVERIFY(!header->state().invisible && !footer->state().invisible);
        QVERIFY(footer->childCount() > 0);
    }
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
