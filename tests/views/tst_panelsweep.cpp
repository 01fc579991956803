/*
 * Qt Test cases that build a whole home window through HomeFixture, open its panels by tapping and
 * clicking, and then inspect the widgets they find there. The data functions supply rows of object
 * names, languages and service behaviours, and the matching test brings the window into that
 * state. Two of the tests then hand the open panel to sweep, which checks geometry, captions and
 * accessibility, and to tabReachesEveryControl, which walks the focus with the Tab key. Both
 * helpers report through Qt Test's failure flag rather than a return value, so their callers look
 * at that flag before going on. The language and the service address are process-wide settings:
 * they are set before the fixture is built and put back after each row.
 */
#include "support/FakeService.h"
#include "support/HomeFixture.h"

#include "pitchnote/Config.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/dsp/GroupedToolButton.h"
#include "pitchnote/dsp/TabMenu.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <pugixml.hpp>

using pitchnote::Config;
using pitchnote::boards::Board;
using pitchnote::dsp::ChoiceButton;
using pitchnote::dsp::GroupedToolButton;
using pitchnote::dsp::TabMenu;
using pitchnote::testing::FakeAnswer;
using pitchnote::testing::FakeRequest;
using pitchnote::testing::FakeService;
using pitchnote::testing::HomeFixture;
using pitchnote::views::HomeView;

// Every panel on every tab, as a coach opens it, in both languages and at the narrowest window:
// each control the user can reach has a name for assistive tools, plays its role for them (page
// tabs, one choice of many, check boxes) with its checked state and an action that taps it, is
// big enough for a finger and shows its whole caption.
class TestPanelSweep : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs once before the rest, cleanup runs
    // after each test function or data row, and a slot ending in _data fills the table for the
    // test of the same name. Renaming one half of such a pair disconnects the rows from their
    // test.
    void initTestCase();
    void cleanup();
    void membersAreReachableByName_data();
    void membersAreReachableByName();
    void selectedChoiceIsInViewWhenATabOpens();
    void everyTabIsUsable_data();
    void everyTabIsUsable();
    void everyViewIsUsable_data();
    void everyViewIsUsable();

private:
    // Lives as long as the test object, so the directory behind HOME exists during all the tests
    // and is removed with the object.
    QTemporaryDir _home;
    // The QVERIFY macros in these helpers return only from the helper itself. A caller that has
    // more to do must ask QTest::currentTestFailed() afterwards, or it would run on after a
    // failure.
    void sweep(QWidget *panel, const QString &where);
    void tabReachesEveryControl(QWidget *panel, const QString &where);
    void playsItsRole(QWidget *control, const QString &name);
};

namespace {

// An assistive tool's press on a control.
bool pressForAssistiveTool(QWidget *control)
{
    // Each link is tested before the next is used: a control may have no accessible interface, an
    // interface may offer no actions, and the actions may lack a press. All three cases give
    // false, so the caller's QVERIFY fails instead of the test crashing.
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(control);
    if (!access || !access->actionInterface()
        || !access->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()))
        return false;
    // True means that the press was offered and requested, not that it had an effect. Callers
    // check the effect themselves, for instance by the selected tab or the panel's visibility.
    access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

} // namespace

void TestPanelSweep::initTestCase()
{
    // Pictures saved by the share panel go to the test's own home.
    QVERIFY(_home.isValid());
    // The environment belongs to the whole process, so setting it here, before any test builds a
    // window, covers every fixture. encodeName gives the path in the bytes the file system
    // expects.
    qputenv("HOME", QFile::encodeName(_home.path()));
    // A value inherited from the surrounding session could otherwise name a folder outside the
    // temporary home.
    qunsetenv("XDG_PICTURES_DIR");
}

// Runs after a failed row too, so a row that stopped halfway in Japanese or with a fake service
// set does not pass its settings on to the next one.
void TestPanelSweep::cleanup()
{
    Config::setLang(QStringLiteral("en"));
    qunsetenv("PITCHNOTE_SERVICE_URL");
}

void TestPanelSweep::membersAreReachableByName_data()
{
    // A row gives the object name of a panel and the object names that must exist somewhere below
    // it. Names with a colon join a group and one of its values: "pieceType:ball" is the value
    // "ball" within "pieceType". These strings must match the object names letter by letter.
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("members");
    QTest::newRow("tools") << "portraitAction"
                           << QStringList { "action",      "markerVisible", "markerEvent",
                                            "lineVisible", "lineEvent",     "fillVisible",
                                            "fillEvent",   "textVisible",   "textEvent",
                                            "freeVisible", "menu",          "itemGroup",
                                            "layerGroup",  "action:move",   "action:marker",
                                            "action:free" };
    QTest::newRow("marker") << "portraitMarker"
                            << QStringList {
                                   "markerColor", "pieceType",    "transparent",     "numberText",
                                   "nameText",    "namePosition", "positionButtons", "display",
                                   "team",        "menu",         "colorGroup",      "textGroup",
                                   "typeGroup",   "teamGroup",    "pieceType:ball"
                               };
    QTest::newRow("line") << "portraitLine"
                          << QStringList { "lineColor",    "lineStyle", "arrowType",  "arrowStyle",
                                           "controlPoint", "menu",      "pointGroup", "colorGroup",
                                           "styleGroup",   "arrowGroup" };
    QTest::newRow("fill") << "portraitFill" << QStringList { "fillColor" };
    QTest::newRow("text") << "portraitText"
                          << QStringList { "text", "textColor", "textGroup", "menu", "colorGroup" };
    QTest::newRow("free") << "portraitFree"
                          << QStringList { "color",      "thickness",  "menu",
                                           "colorGroup", "styleGroup", "color:1" };
    QTest::newRow("text editor") << "portraitTextEdit"
                                 << QStringList { "markerGroup", "numberText", "nameText",
                                                  "textGroup", "text" };
    QTest::newRow("team") << "portraitTeam"
                          << QStringList { "homeList",  "awayList",   "menu",      "homeGroup",
                                           "awayGroup", "colorGroup", "dataGroup", "downButton",
                                           "colorTeam", "teamColor",  "team",      "load1",
                                           "save3" };
    QTest::newRow("field") << "portraitField"
                           << QStringList { "fieldType", "fieldSize",  "fieldLayout", "fontFamily",
                                            "menu",      "fieldGroup", "layoutGroup", "fontGroup",
                                            "dataGroup", "load1",      "save3",       "reset",
                                            "clear" };
    QTest::newRow("share") << "portraitExport"
                           << QStringList { "group1",     "group2",   "group3",     "group4",
                                            "group6",     "group7",   "group8",     "group9",
                                            "group10",    "label1_2", "shareCheck", "imageControl",
                                            "label2",     "title",    "comment",    "namae",
                                            "website",    "label3",   "label4",     "label6",
                                            "label7",     "button8",  "label9",     "imageWidth",
                                            "imageHeight" };
    QTest::newRow("import") << "portraitImport"
                            << QStringList { "group1",    "group2",   "group3",   "group5",
                                             "label1_1",  "postId",   "label1_2", "team",
                                             "label2",    "label3",   "label5",   "team:none",
                                             "team:home", "team:away" };
}

void TestPanelSweep::membersAreReachableByName()
{
    QFETCH(QString, panel);
    QFETCH(QStringList, members);
    HomeFixture home;
    QWidget *place = home.find(panel);
    QVERIFY(place);
    // The search is recursive and asks for QObject, so a member may sit at any depth and need not
    // be a widget. Visibility plays no part here: a member on a tab that is not showing counts as
    // well.
    for (const QString &member : members)
        QVERIFY2(place->findChild<QObject *>(member),
                 qPrintable(panel + QStringLiteral(" has no ") + member));
}

void TestPanelSweep::selectedChoiceIsInViewWhenATabOpens()
{
    // The smallest window leaves the least room for the lists, which makes it the size at which a
    // selected choice is most easily out of sight.
    HomeFixture home(QSize(HomeView::MINIMUM_WIDTH, HomeView::MINIMUM_HEIGHT));
    // A board saved on the last field of the list, in its last part.
    pugi::xml_document document;
    QVERIFY(document.load_string(
        R"(<data field="Volleyball" size="defensive-third" layout="vertical"/>)"));
    // The board gets its data before the panel is opened, so the selection comes from the board
    // and not from a click on the choice, which could itself bring it into view.
    home.board().setData(document);
    home.settle();

    QVERIFY(home.tapFooter(HomeView::FILE));
    QWidget *field = home.find("portraitField");
    // Asks which widget lies at the centre of the choice, in window coordinates. A choice that is
    // scrolled away or covered yields another widget or none, and isAncestorOf is false for null.
    // A hit on a child of the choice counts as the choice. Settling first lets pending layout and
    // scrolling finish before the position is read.
    const auto inView = [&home](const QString &group, const QString &value) {
        home.settle();
        QWidget *choice = home.choice(group, value);
        QWidget *window = choice->window();
        const QPoint centre = choice->mapTo(window, choice->rect().center());
        const QWidget *under = window->childAt(centre);
        return under == choice || choice->isAncestorOf(under);
    };
    QVERIFY(home.click(field->findChild<QWidget *>(QStringLiteral("fieldGroupTab"))));
    QVERIFY(inView("fieldType", "Volleyball"));
    QVERIFY(home.click(field->findChild<QWidget *>(QStringLiteral("layoutGroupTab"))));
    QVERIFY(inView("fieldSize", "defensive-third"));
    // Again after the panel was closed and opened.
    QVERIFY(home.tapFooter(HomeView::HOME));
    // No tab is clicked after this reopening, so the check that follows also needs the panel to
    // come back on the layout tab chosen before it was closed.
    QVERIFY(home.tapFooter(HomeView::FILE));
    QVERIFY(inView("fieldSize", "defensive-third"));
}

void TestPanelSweep::everyTabIsUsable_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("panel");
    // Eight rows for each language: three panels that need no tool, then five that share the edit
    // entry and differ by the tool. An empty tool tells the test to choose none.
    for (const char *lang : { "en", "ja" }) {
        const QString code = QString::fromLatin1(lang);
        QTest::addRow("%s tools", lang) << code << HomeView::ITEM << ""
                                        << "portraitAction";
        QTest::addRow("%s team", lang) << code << HomeView::TEAM << ""
                                       << "portraitTeam";
        QTest::addRow("%s field", lang) << code << HomeView::FILE << ""
                                        << "portraitField";
        // One footer entry leads to five panels, and the tool chosen beforehand decides which one
        // the row expects. For example, with Board::RECT_ACTION the edit entry must show
        // "portraitFill".
        const QList<QPair<QString, QString>> tools {
            { Board::MARKER_ACTION, "portraitMarker" }, { Board::LINE_ACTION, "portraitLine" },
            { Board::RECT_ACTION, "portraitFill" },     { Board::TEXT_ACTION, "portraitText" },
            { Board::FREE_ACTION, "portraitFree" },
        };
        for (const auto &[tool, panel] : tools)
            QTest::addRow("%s %s", lang, qPrintable(panel))
                << code << HomeView::EDIT << tool << panel;
    }
}

void TestPanelSweep::everyTabIsUsable()
{
    QFETCH(QString, lang);
    QFETCH(QString, entry);
    QFETCH(QString, tool);
    QFETCH(QString, panel);
    // Set before the fixture, so that the whole window is built in the row's language.
    Config::setLang(lang);
    HomeFixture home(QSize(HomeView::MINIMUM_WIDTH, HomeView::MINIMUM_HEIGHT));
    // The tool has to be chosen before the footer is tapped, because the edit rows expect the
    // panel that belongs to it.
    if (!tool.isEmpty())
        QVERIFY(home.chooseTool(tool));
    QVERIFY(home.tapFooter(entry));
    QWidget *shown = home.find(panel);
    QVERIFY(shown);
    QVERIFY(shown->isVisible());

    auto *menu = shown->findChild<TabMenu *>(QStringLiteral("menu"));
    // A panel without a tab menu is treated as having a single tab: the loop runs once and the
    // click on a tab is skipped.
    const int tabs = menu ? menu->count() : 1;
    for (int tab = 0; tab < tabs; ++tab) {
        if (menu)
            QVERIFY(home.click(menu->tab(tab)));
        // Only the current tab's controls are visible, and sweep skips hidden ones, so the panel
        // is swept anew after each change of tab. The tab number in the text tells a failure on
        // one tab from the same failure on another.
        sweep(shown, panel + QStringLiteral(" tab ") + QString::number(tab));
        if (QTest::currentTestFailed())
            return;
        tabReachesEveryControl(shown, panel + QStringLiteral(" tab ") + QString::number(tab));
        if (QTest::currentTestFailed())
            return;
    }
    // The tabs and the footer entry as an assistive tool opens them.
    for (int tab = tabs - 1; menu && tab >= 0; --tab) {
        // Goes backwards from the tab the loop above left open. With three tabs the presses go 2,
        // 1, 0: the first must leave an open tab open, and the others must really switch. Without
        // a menu the loop does not run.
        QVERIFY(pressForAssistiveTool(menu->tab(tab)));
        QCOMPARE(menu->selectedIndex(), tab);
        QVERIFY(menu->group(tab)->isVisible());
    }
    // The panel must be seen to close first; otherwise its visibility after the press on the
    // footer entry would prove nothing.
    QVERIFY(home.closePanel());
    QVERIFY(!shown->isVisible());
    QVERIFY(pressForAssistiveTool(
        home.find("footerMenu")->findChild<QWidget *>(entry + QStringLiteral("Entry"))));
    QVERIFY(shown->isVisible());
}

void TestPanelSweep::everyViewIsUsable_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("service");
    // Object names to click in order after the opener. The service column holds words that
    // everyViewIsUsable interprets; a word with no branch there, such as "empty", leaves the fake
    // service answering as it does from the start.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("view");
    const QString share = QStringLiteral("exportCaption");
    const QString import = QStringLiteral("importCaption");
    const QStringList send { "next1", "share2" };
    for (const char *lang : { "en", "ja" }) {
        const QString code = QString::fromLatin1(lang);
        // The return type is spelled out because a plain lambda would drop the reference, and
        // QTestData cannot be copied. The reference lets each row go on streaming its columns.
        const auto row = [lang](const char *name) -> QTestData & {
            return QTest::addRow("%s %s", lang, name);
        };
        row("share start") << code << share << "" << QStringList() << "group1";
        row("share details") << code << share << "" << QStringList { "next1" } << "group2";
        row("share sending") << code << share << "silence" << send << "group3";
        row("share empty board") << code << share << "empty board" << send << "group4";
        row("share failed") << code << share << "refuse" << send << "group6";
        row("share shared") << code << share << "number" << send << "group7";
        // Here "group7" is a wait and not a click: "save7" is pressed only once that view has
        // appeared, and the row then ends on "group8".
        row("share picture saved")
            << code << share << "number" << send + QStringList { "group7", "save7" } << "group8";
        row("share picture only") << code << share << "" << QStringList { "shareCheck", "next1" }
                                  << "group10";
        row("share play's picture")
            << code << share << "play" << QStringList { "shareCheck", "next1" } << "group10";
        row("import input") << code << import << "" << QStringList() << "group1";
        row("import fetching") << code << import << "silence" << QStringList { "import1" }
                               << "group2";
        row("import no board") << code << import << "empty" << QStringList { "import1" }
                               << "group3";
        row("import failed") << code << import << "refuse" << QStringList { "import1" } << "group5";
    }
}

void TestPanelSweep::everyViewIsUsable()
{
    QFETCH(QString, lang);
    QFETCH(QString, opener);
    QFETCH(QString, service);
    QFETCH(QStringList, clicks);
    QFETCH(QString, view);
    Config::setLang(lang);
    // Declared before the fixture, so it is destroyed after it and the window never outlives the
    // service it talks to.
    FakeService fake;
    qputenv("PITCHNOTE_SERVICE_URL", fake.url().toUtf8());
    HomeFixture home(QSize(HomeView::MINIMUM_WIDTH, HomeView::MINIMUM_HEIGHT));
    // The other rows, the import ones included, start from a board with one marker; only "empty
    // board" keeps the board as the fixture made it.
    if (service != QLatin1String("empty board")) {
        pugi::xml_document document;
        QVERIFY(document.load_string(
            R"(<data field="football1" size="full" layout="vertical"><object type="marker" x="300" y="400"><team>home</team></object></data>)"));
        home.board().setData(document);
    }
    // A play of two steps shows the animation's controls beside the picture's.
    if (service == QLatin1String("play"))
        home.board().addStep();
    // The behaviour is fixed before the opener is clicked, so it is in place for whatever the
    // clicks send. "refuse" closes the service while the environment still holds its address.
    if (service == QLatin1String("silence")) {
        fake.answerWith([](const FakeRequest &) { return FakeAnswer::silence(); });
    } else if (service == QLatin1String("number")) {
        fake.answer(QStringLiteral("add_football"), FakeAnswer::text("42"));
    } else if (service == QLatin1String("refuse")) {
        fake.close();
    }
    QVERIFY(home.click(opener));
    // A view's name among the clicks waits for that view.
    for (const QString &name : std::as_const(clicks)) {
        // Later views may appear only after the service has answered, so these names are polled
        // until visible or until Qt's time limit fails the row. The prefix alone decides: a
        // control whose name began with "group" would be waited for and never clicked.
        if (name.startsWith(QLatin1String("group")))
            QTRY_VERIFY(home.find(name)->isVisible());
        else
            QVERIFY2(home.click(name), qPrintable(name));
    }
    // The whole condition is evaluated again on each try, and the null check comes first because
    // the view may not be found yet.
    QTRY_VERIFY(home.find(view) && home.find(view)->isVisible());
    home.settle();
    if (service == QLatin1String("play"))
        QVERIFY(home.find(QStringLiteral("saveAnimation"))->isVisible());
    QWidget *panel
        = home.find(opener == QLatin1String("exportCaption") ? "portraitExport" : "portraitImport");
    sweep(panel, panel->objectName() + QLatin1Char(' ') + view);
    if (QTest::currentTestFailed())
        return;
    tabReachesEveryControl(panel, panel->objectName() + QLatin1Char(' ') + view);
}

// Checks the visible descendants of a panel as they stand now, and stops at the first failure. The
// caller must have opened the right tab or view and let the layout settle.
void TestPanelSweep::sweep(QWidget *panel, const QString &where)
{
    const int windowWidth = panel->window()->width();
    for (QWidget *control : panel->findChildren<QWidget *>()) {
        // Hidden controls belong to other tabs or views and may have no proper layout yet. A child
        // that is a window of its own has a position unrelated to the panel's window.
        if (!control->isVisible() || control->isWindow())
            continue;
        const QString name = where + QStringLiteral(": ") + control->objectName() + QLatin1Char(' ')
            + QString::fromLatin1(control->metaObject()->className());
        // QRect::right() is left plus width less one, so the strict comparison is exact: a control
        // 100 wide at 260 in a window 360 wide ends at 359 and passes. Only the horizontal extent
        // is checked, so content that scrolls vertically may run below the window.
        const QRect inWindow(control->mapTo(panel->window(), QPoint(0, 0)), control->size());
        QVERIFY2(inWindow.left() >= 0 && inWindow.right() < windowWidth,
                 qPrintable(name + QStringLiteral(" leaves the window")));

        const bool reachable = control->focusPolicy() & Qt::TabFocus;
        // A scroll area takes Tab focus by default but is only a container, so it needs no name.
        // The exception does not cover a QPlainTextEdit, which scrolls but is no QScrollArea.
        if (reachable && !qobject_cast<QScrollArea *>(control)) {
            QAccessibleInterface *access = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(access, qPrintable(name));
            // Trimming makes a name of nothing but spaces count as missing.
            QVERIFY2(!access->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(name + QStringLiteral(" has no accessible name")));
            playsItsRole(control, name);
            if (QTest::currentTestFailed())
                return;
        }
        // Applies to visible buttons whether or not Tab reaches them, disabled ones included, and
        // both sides must reach the minimum.
        if (qobject_cast<QAbstractButton *>(control)) {
            QVERIFY2(control->height() >= ChoiceButton::MIN_SIDE
                         && control->width() >= ChoiceButton::MIN_SIDE,
                     qPrintable(name + QStringLiteral(" is smaller than a finger: ")
                                + QString::number(control->width()) + QLatin1Char('x')
                                + QString::number(control->height())));
        }
        // The branches go from the particular to the general, so a ChoiceButton with a caption is
        // measured by its text alone and not by its size hint. The caption may take the width less
        // 12 pixels: a choice 60 wide has room for 48.
        if (auto *choice = qobject_cast<ChoiceButton *>(control);
            choice && !choice->text().isEmpty()) {
            QVERIFY2(choice->fontMetrics().horizontalAdvance(choice->text())
                         <= choice->width() - 12,
                     qPrintable(name + QStringLiteral(" cuts its caption \"") + choice->text()
                                + QLatin1Char('"')));
        } else if (auto *button = qobject_cast<QAbstractButton *>(control);
                   button && !button->text().isEmpty()) {
            // The size hint includes what the style puts around the caption, so a button narrower
            // than its hint is taken to cut it. Labels get the same test below, except those that
            // wrap, since they can break their text into further lines.
            QVERIFY2(button->sizeHint().width() <= button->width(),
                     qPrintable(name + QStringLiteral(" cuts its caption \"") + button->text()
                                + QLatin1Char('"')));
        } else if (auto *label = qobject_cast<QLabel *>(control);
                   label && !label->wordWrap() && !label->text().isEmpty()) {
            QVERIFY2(label->sizeHint().width() <= label->width(),
                     qPrintable(name + QStringLiteral(" cuts its text \"") + label->text()
                                + QLatin1Char('"')));
        }
    }
}

// Expects a control whose accessible interface was already found to exist, as sweep makes sure
// before calling; the pointer is not tested again here.
void TestPanelSweep::playsItsRole(QWidget *control, const QString &name)
{
    // Controls other than buttons, such as text fields, pass with just the name checked by sweep.
    auto *button = qobject_cast<QAbstractButton *>(control);
    if (!button)
        return;
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(control);
    // A plain button is the default; the first matching class below replaces it, so a new kind of
    // button with a role of its own needs a branch here.
    QAccessible::Role role = QAccessible::Button;
    if (qobject_cast<ChoiceButton *>(control))
        role = QAccessible::RadioButton;
    else if (qobject_cast<GroupedToolButton *>(control))
        role = QAccessible::PageTab;
    else if (qobject_cast<QCheckBox *>(control))
        role = QAccessible::CheckBox;
    QVERIFY2(access->role() == role,
             qPrintable(name + QStringLiteral(" plays role ") + QString::number(access->role())));
    const QAccessible::State state = access->state();
    // The states are single-bit fields, converted to bool to compare them with what the button
    // itself says.
    QVERIFY2(bool(state.checkable) == button->isCheckable(),
             qPrintable(name + QStringLiteral(" misreports whether it can be checked")));
    QVERIFY2(bool(state.checked) == button->isChecked(),
             qPrintable(name + QStringLiteral(" misreports its checked state")));
    // A disabled button must still report its role and state correctly, but it need not offer an
    // action.
    if (!button->isEnabled())
        return;
    QAccessibleActionInterface *actions = access->actionInterface();
    // Press is demanded of checkable buttons too: one that offered only a toggle action would
    // fail.
    QVERIFY2(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
             qPrintable(name + QStringLiteral(" has no press for assistive tools")));
}

// Collects the controls that should take the focus, presses Tab until each has had it or the limit
// is reached, and then reports two lists: those whose look did not change and those never reached.
void TestPanelSweep::tabReachesEveryControl(QWidget *panel, const QString &where)
{
    QWidget *window = panel->window();
    // Keyboard focus belongs to the active window, and without one QApplication::focusWidget() is
    // null. Activation may take a while, so the test waits for it before the first key.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QSet<QWidget *> waiting;
    QList<QWidget *> candidates = panel->findChildren<QWidget *>();
    // The header and the footer stay in reach while a footer panel is open; under a full-screen
    // panel they take no focus.
    for (const char *row : { "headerMenu", "footerMenu" })
        candidates
            += window->findChild<QWidget *>(QString::fromLatin1(row))->findChildren<QWidget *>();
    for (QWidget *control : std::as_const(candidates)) {
        if (control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)
            && !qobject_cast<QScrollArea *>(control))
            waiting.insert(control);
    }
    // How each control looks without the focus, to see that the focus shows on it.
    QHash<QWidget *, QImage> unfocused;
    // These pictures have to be taken before the Tab presses start, as each one is compared with
    // the same control's look when the focus arrives.
    for (QWidget *control : std::as_const(waiting))
        unfocused.insert(control, control->grab().toImage());
    QStringList ringless;
    // A bound against a focus that circles among a few controls: with 50 widgets in the window the
    // loop gives up after 200 presses. It ends sooner once nothing is waiting.
    const int presses = 4 * int(window->findChildren<QWidget *>().size());
    for (int press = 0; press < presses && !waiting.isEmpty(); ++press) {
        // The key goes to whatever holds the focus at that moment, as a real key press would, and
        // to the window while nothing does.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        // remove() is false for a control already visited, for one outside the set and for null,
        // so each control is compared only on its first visit.
        if (!waiting.remove(focused))
            continue;
        // Identical pictures mean that the user could not see where the focus is. The names are
        // gathered so that one failure lists them all.
        if (focused->grab().toImage() == unfocused.value(focused))
            ringless << focused->objectName() + QLatin1Char(' ')
                    + QString::fromLatin1(focused->metaObject()->className());
    }
    QVERIFY2(ringless.isEmpty(),
             qPrintable(where + QStringLiteral(": no visible focus on ") + ringless.join(", ")));
    // Whatever is still in the set was visible, enabled and open to Tab focus, yet never received
    // it.
    QStringList missed;
    for (const QWidget *control : std::as_const(waiting))
        missed << control->objectName() + QLatin1Char(' ')
                + QString::fromLatin1(control->metaObject()->className());
    QVERIFY2(missed.isEmpty(),
             qPrintable(where + QStringLiteral(": Tab never reaches ") + missed.join(", ")));
}

// Supplies main() with the application object and runs the slots. The generated .moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPanelSweep)
#include "tst_panelsweep.moc"
