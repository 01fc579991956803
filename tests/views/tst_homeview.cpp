/*
 * Builds the whole HomeView screen in a real window and checks how its footer entries, header
 * captions, panels, board and keys react to taps, events, assistive actions and settings. Test
 * functions reach the widgets by object name through place() and board(), act on them with the tap
 * helpers, sendFrom() or synthetic keys, and then compare what is visible, which footer entry is
 * checked and how many markers the board holds. The view is built anew before each test function
 * or data row and destroyed after it. A test that needs another language or target sets Config
 * first and then rebuilds, because the screen takes these settings at construction.
 */
#include "pitchnote/Config.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/controls/ControlBase.h"
#include "pitchnote/dsp/HeaderLabel.h"
#include "pitchnote/events/ControlEvent.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/views/HomeView.h"
#include "pitchnote/views/StepBar.h"
#include "support/WindowClick.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <memory>
#include <pugixml.hpp>
#include <sstream>

using pitchnote::Config;
using pitchnote::boards::Board;
using pitchnote::controls::ControlBase;
using pitchnote::dsp::HeaderLabel;
using pitchnote::events::ControlEvent;
using pitchnote::frames::FrameBase;
using pitchnote::testing::clickThroughWindow;
using pitchnote::views::HomeView;
using pitchnote::views::StepBar;

namespace {

// The panels a footer entry can open; "home" has none. The export, import and text edit panels are
// left out because captions and events open them, so tests check those by name.
const QStringList FOOTER_PANELS { "portraitAction", "portraitEdit", "portraitTeam",
                                  "portraitField" };

// Turns a document into text, so that two snapshots of the board can be compared by content rather
// than by address, and a failed QCOMPARE prints both.
QString serialise(const pugi::xml_document &document)
{
    std::ostringstream text;
    document.save(text);
    return QString::fromStdString(text.str());
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each row. init() and cleanup() surround each
// of these runs, so no row sees the taps or the undo history of another.
class TestHomeView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsIdle();
    void membersAreReachableByName_data();
    void membersAreReachableByName();
    void footerEntriesInOrder();
    void footerOpensOnePanel_data();
    void footerOpensOnePanel();
    void homeWithDrawingToolReturnsToMove();
    void wallTapClosesPanelAndShowsMode_data();
    void wallTapClosesPanelAndShowsMode();
    void tappingSelectedEntryRunsAgain();
    void changeActionClosesToolPanel();
    void shareAndImportCloseFooterPanel_data();
    void shareAndImportCloseFooterPanel();
    void textEditOpensOverEditPanel_data();
    void textEditOpensOverEditPanel();
    void headerHighlightShowsThenHides_data();
    void headerHighlightShowsThenHides();
    void quickTapsKeepFirstDeadline();
    void emptyHistoryAndNoSelectionChangeNothing_data();
    void emptyHistoryAndNoSelectionChangeNothing();
    void captionsRemoveUndoAndRedoAPlayer();
    void boardIsCentredAndFits_data();
    void boardIsCentredAndFits();
    void captionsFitTheirLabels_data();
    void captionsFitTheirLabels();
    void windowKeepsItsMinimum();
    void fullScreenPanelsCloseThemselves_data();
    void fullScreenPanelsCloseThemselves();
    void captionsFollowTheLanguage_data();
    void captionsFollowTheLanguage();
    void pointerHoverReachesTheItems_data();
    void pointerHoverReachesTheItems();
    void assistiveToolsPressTheCaptions();
    void assistiveToggleOfAFooterEntryOpensItsPanel();
    void desktopKeys_data();
    void desktopKeys();
    void touchTargetHasNoDesktopKeys();
    void desktopKeysLeaveTextInputsAlone();

private:
    void rebuild(const QSize &size);
    // The screen as built with a mouse and keyboard, its window active so keys reach it.
    void startOnDesktop();
    // A real click: through the window at a point of the target, which must be what lies there.
    pitchnote::frames::IFrame *placePlayer() const;
    QWidget *place(const QString &name) const;
    Board *board() const;
    QAbstractButton *footerEntry(const QString &value) const;
    QString selectedFooterValue() const;
    void tapFooter(const QString &value) const;
    void tapCaption(const QString &name) const;
    void tapWall() const;
    QStringList visibleFooterPanels() const;
    void sendFrom(QWidget *parent, const QString &type, bool bubbles) const;

    // Owns the screen under test. rebuild() replaces it, so pointers obtained earlier from
    // place(), board() or footerEntry() dangle after a rebuild and must be fetched again.
    std::unique_ptr<HomeView> _view;
};

void TestHomeView::init()
{
    rebuild(QSize(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT));
}

// Config outlives the view, so a language or target set by one test would otherwise carry over
// into the next. The view goes first, which means the settings never change under a living screen
// here.
void TestHomeView::cleanup()
{
    _view.reset();
    Config::setLang(QStringLiteral("en"));
    Config::setTarget(QStringLiteral("mobile"));
}

void TestHomeView::rebuild(const QSize &size)
{
    // The screen reads the settings when it is built, as it does at start-up.
    _view.reset();
    // The reset above matters: assignment alone would construct the second screen while the first
    // one still existed.
    _view = std::make_unique<HomeView>();
    _view->resize(size);
    _view->show();
    // Clicks through the window and checks of what is visible need a window that is really on
    // screen, so nothing goes on until it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(_view.get()));
    board()->validateNow();
    // Delivers the events that showing and laying out have posted, so a test reads settled
    // geometry.
    QCoreApplication::processEvents();
}

void TestHomeView::startOnDesktop()
{
    Config::setTarget(QStringLiteral("desktop"));
    rebuild(QSize(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT));
    _view->activateWindow();
    // A failed check returns from this helper only, not from the test that called it. That is why
    // the callers ask QTest::currentTestFailed() before they go on.
    QVERIFY(QTest::qWaitForWindowActive(_view.get()));
}

// Puts one marker on the board the way the marker tool does: choose the action, set the touch
// point, add the frame, and take the new frame from the board's selection. The touch point has to
// be set before addFrame(), and the selection is read before the release ends the gesture. The
// marker action stays on afterwards, so a test that needs move mode must switch back itself.
pitchnote::frames::IFrame *TestHomeView::placePlayer() const
{
    Board *view = board();
    view->changeAction(Board::MARKER_ACTION);
    view->layer()->setTouchPoint(QPointF(300, 400));
    view->layer()->addFrame(Board::MARKER_ACTION);
    pitchnote::frames::IFrame *player = view->selectedFrame();
    // The creation gesture ends with the release of the pointer on the board.
    QTest::mouseRelease(view->viewport(), Qt::LeftButton);
    return player;
}

// Searches the whole widget tree and returns null for an unknown name. Most callers use the result
// unchecked, relying on membersAreReachableByName() to show that each name exists exactly once.
QWidget *TestHomeView::place(const QString &name) const
{
    return _view->findChild<QWidget *>(name);
}

Board *TestHomeView::board() const
{
    return _view->findChild<Board *>(QStringLiteral("board"));
}

// Finds the entry by its value property and not by its caption, so it works in each language.
// Returns null if no entry carries the value.
QAbstractButton *TestHomeView::footerEntry(const QString &value) const
{
    for (QAbstractButton *button : place("footerMenu")->findChildren<QAbstractButton *>()) {
        if (button->property(HomeView::VALUE_PROPERTY).toString() == value)
            return button;
    }
    return nullptr;
}

// Reads the selection from the buttons' checked state. No checked entry gives an empty string; two
// checked entries give "more than one", which matches no entry value and so makes the caller's
// comparison fail.
QString TestHomeView::selectedFooterValue() const
{
    QString selected;
    for (QAbstractButton *button : place("footerMenu")->findChildren<QAbstractButton *>()) {
        if (button->isChecked()) {
            if (!selected.isEmpty())
                return QStringLiteral("more than one");
            selected = button->property(HomeView::VALUE_PROPERTY).toString();
        }
    }
    return selected;
}

// As in the other tap helpers, a failed check marks the test as failed but leaves only the helper,
// so the calling test still runs its next line.
void TestHomeView::tapFooter(const QString &value) const
{
    QAbstractButton *button = footerEntry(value);
    QVERIFY(button);
    QVERIFY(clickThroughWindow(button, button->rect().center()));
}

void TestHomeView::tapCaption(const QString &name) const
{
    auto *caption = _view->findChild<HeaderLabel *>(name);
    QVERIFY(caption);
    QVERIFY(clickThroughWindow(caption, caption->rect().center()));
}

// Taps 20 pixels below the wall's top edge because an open panel lies along the bottom of the same
// area; the middle of the wall could be under the panel.
void TestHomeView::tapWall() const
{
    QWidget *wall = place("wall");
    QVERIFY(wall);
    QVERIFY(wall->isVisible());
    QVERIFY(clickThroughWindow(wall, QPoint(wall->width() / 2, 20)));
}

// Lists the open panels in the order of FOOTER_PANELS. Comparing this list with a single name
// proves both that the panel is open and that the other three are closed.
QStringList TestHomeView::visibleFooterPanels() const
{
    QStringList visible;
    for (const QString &name : FOOTER_PANELS) {
        if (place(name)->isVisible())
            visible.append(name);
    }
    return visible;
}

// Dispatches an event from a temporary control placed inside the given parent. Whether it climbs
// from there to the screen depends on the bubbles flag. The event lives on the stack and the
// control is deleted at once, so both are gone when the helper returns and no handler may keep
// them.
void TestHomeView::sendFrom(QWidget *parent, const QString &type, bool bubbles) const
{
    // A panel deep inside the screen, as the real panels will be.
    auto *panel = new ControlBase(parent);
    ControlEvent event(type, bubbles);
    panel->dispatchEvent(event);
    delete panel;
}

// Pins down the state the other tests start from: no panel, no wall, no highlight, the home entry
// checked and the board in move mode.
void TestHomeView::startsIdle()
{
    QCOMPARE(visibleFooterPanels(), QStringList());
    for (const char *name :
         { "wall", "headerBg", "portraitExport", "portraitImport", "portraitTextEdit" })
        QVERIFY2(!place(name)->isVisible(), name);
    for (const char *name : { "board", "header", "headerMenu", "footer", "footerMenu" })
        QVERIFY2(place(name)->isVisible(), name);
    QCOMPARE(selectedFooterValue(), HomeView::HOME);
    QCOMPARE(board()->currentAction(), Board::MOVE_ACTION);
    // The field panel put the first field on the board when it received it.
    QCOMPARE(board()->fieldName(), QStringLiteral("football1"));
    QCOMPARE(board()->fieldLayout(), QStringLiteral("vertical"));
    QCOMPARE(board()->fieldSize(), QStringLiteral("full"));

    // The timer is reached by its object name. It ends the header highlight 120 ms after a tap,
    // and being single-shot it fires once per start; the highlight tests below count on both.
    auto *timer = _view->findChild<QTimer *>(QStringLiteral("_headerTimer"));
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 120);
    QVERIFY(!timer->isActive());
}

void TestHomeView::membersAreReachableByName_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         { "board", "header", "headerBg", "headerMenu", "footer", "footerMenu", "wall",
           "portraitAction", "portraitEdit", "portraitMarker", "portraitLine", "portraitFill",
           "portraitText", "portraitFree", "portraitTeam", "portraitField", "portraitExport",
           "portraitImport", "portraitTextEdit" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestHomeView::membersAreReachableByName()
{
    QFETCH(QString, name);
    const QList<QWidget *> found = _view->findChildren<QWidget *>(name);
    // Exactly one match is required, since findChild() would quietly pick one of several widgets
    // with the same name and the other tests might then act on the wrong one.
    QCOMPARE(found.size(), 1);
    const QStringList propertyPanels { "portraitMarker", "portraitLine", "portraitFill",
                                       "portraitText", "portraitFree" };
    // These five panels sit inside the edit panel, so an event that bubbles from one of them
    // passes through portraitEdit on its way up.
    if (propertyPanels.contains(name))
        QCOMPARE(found.first()->parentWidget(), place("portraitEdit"));
}

// Direct children come back in the order they were added to the parent. That is enough for
// comparing the footer values; for the header the x positions are checked as well, so the list
// order is also the order on screen.
void TestHomeView::footerEntriesInOrder()
{
    const QList<QAbstractButton *> buttons
        = place("footerMenu")->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    QStringList values;
    for (QAbstractButton *button : buttons)
        values.append(button->property(HomeView::VALUE_PROPERTY).toString());
    QCOMPARE(values, (QStringList { "home", "item", "edit", "team", "file" }));
    QVERIFY(buttons.first()->group());
    // An exclusive group makes Qt uncheck the old entry when another is checked. An entry outside
    // the group could stay checked beside the new one.
    QVERIFY(buttons.first()->group()->exclusive());
    for (QAbstractButton *button : buttons)
        QCOMPARE(button->group(), buttons.first()->group());

    // The header captions, left to right.
    QStringList captions;
    const auto labels
        = place("headerMenu")->findChildren<HeaderLabel *>(Qt::FindDirectChildrenOnly);
    // Starts below zero so that a first caption at x = 0 still passes the strict comparison.
    int left = -1;
    for (HeaderLabel *label : labels) {
        QVERIFY(label->x() > left);
        left = label->x();
        captions.append(label->objectName());
    }
    QCOMPARE(captions,
             (QStringList { "exportCaption", "importCaption", "undoCaption", "redoCaption",
                            "removeCaption" }));
}

// Each row opens a different panel first, so the test also shows that switching closes the earlier
// one. In the "item" row, tapping "team" opens portraitTeam, and tapping "item" must then leave
// portraitAction alone in the list.
void TestHomeView::footerOpensOnePanel_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("panel");
    QTest::newRow("item") << "team"
                          << "item"
                          << "portraitAction";
    QTest::newRow("edit") << "item"
                          << "edit"
                          << "portraitEdit";
    QTest::newRow("team") << "file"
                          << "team"
                          << "portraitTeam";
    QTest::newRow("file") << "edit"
                          << "file"
                          << "portraitField";
}

void TestHomeView::footerOpensOnePanel()
{
    QFETCH(QString, before);
    QFETCH(QString, entry);
    QFETCH(QString, panel);
    tapFooter(before);
    tapFooter(entry);
    QCOMPARE(visibleFooterPanels(), QStringList { panel });
    QVERIFY(place("wall")->isVisible());
    QCOMPARE(selectedFooterValue(), entry);

    // The panel lies over the board area, along its bottom edge, above the wall.
    QWidget *stage = place("wall")->parentWidget();
    QVERIFY(stage);
    const QRect sheet = place(panel)->geometry();
    QCOMPARE(place(panel)->parentWidget(), stage);
    QCOMPARE(sheet.width(), stage->width());
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. Both sides use it,
    // so equality means the panel touches the stage's lower edge exactly.
    QCOMPARE(sheet.bottom(), stage->rect().bottom());
    QVERIFY(sheet.height() > 0);
    const QWidget *onTop = stage->childAt(sheet.center());
    // childAt() returns the innermost widget at the point, which may be a button within the panel,
    // so a descendant counts as the panel too.
    QVERIFY(onTop == place(panel) || place(panel)->isAncestorOf(onTop));
    // Two pixels below the top edge the wall must still be what lies there; a panel as tall as the
    // stage would leave no place to tap it.
    QCOMPARE(stage->childAt(QPoint(stage->width() / 2, 2)), place("wall"));
}

// Going home does more than close the panel: it also drops the drawing tool chosen before and
// leaves nothing selected. Starting from the line tool makes the return to move mode a real
// change.
void TestHomeView::homeWithDrawingToolReturnsToMove()
{
    board()->changeAction(Board::LINE_ACTION);
    tapFooter("item");
    QCOMPARE(visibleFooterPanels(), QStringList { "portraitAction" });

    tapFooter("home");
    QCOMPARE(board()->currentAction(), Board::MOVE_ACTION);
    QVERIFY(!board()->selectedFrame());
    QCOMPARE(visibleFooterPanels(), QStringList());
    QVERIFY(!place("wall")->isVisible());
    QCOMPARE(selectedFooterValue(), HomeView::HOME);
}

// Closing a panel checks the entry that fits the board's current action: a drawing tool such as
// curve or text belongs to the item entry, moving belongs to home.
void TestHomeView::wallTapClosesPanelAndShowsMode_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("selected");
    QTest::newRow("curve") << Board::CURVE_ACTION << HomeView::ITEM;
    QTest::newRow("text") << Board::TEXT_ACTION << HomeView::ITEM;
    QTest::newRow("move") << Board::MOVE_ACTION << HomeView::HOME;
}

void TestHomeView::wallTapClosesPanelAndShowsMode()
{
    QFETCH(QString, action);
    QFETCH(QString, selected);
    board()->changeAction(action);
    // The edit entry is opened because it is the expected result of none of the rows. If closing
    // left the selection as it was, each row would fail.
    tapFooter("edit");
    QCOMPARE(visibleFooterPanels(), QStringList { "portraitEdit" });

    tapWall();
    QCOMPARE(visibleFooterPanels(), QStringList());
    QVERIFY(!place("wall")->isVisible());
    QCOMPARE(selectedFooterValue(), selected);
    // Tapping the wall only closes the panel; the tool chosen before must survive it.
    QCOMPARE(board()->currentAction(), action);
}

// With a line tool on, closing the team panel leaves "item" checked while its panel is closed.
// Tapping "item" then changes no checked state, because an exclusive group keeps its checked
// button checked, so a screen that listened to toggles alone would miss the tap.
void TestHomeView::tappingSelectedEntryRunsAgain()
{
    board()->changeAction(Board::LINE_ACTION);
    tapFooter("team");
    tapWall();
    QCOMPARE(selectedFooterValue(), HomeView::ITEM);
    QCOMPARE(visibleFooterPanels(), QStringList());

    // Setting the selection opened nothing; tapping the selected entry does.
    tapFooter("item");
    QCOMPARE(visibleFooterPanels(), QStringList { "portraitAction" });
    QVERIFY(place("wall")->isVisible());
    // A further tap on the same entry must not act as a switch that closes the panel again.
    tapFooter("item");
    QCOMPARE(visibleFooterPanels(), QStringList { "portraitAction" });
    QVERIFY(place("wall")->isVisible());
}

void TestHomeView::changeActionClosesToolPanel()
{
    tapFooter("item");
    // Sets the action on the board and then sends the event from within the panel. The event
    // closes the panel and the wall, and since a drawing action is on, the footer has to stand on
    // the item entry.
    board()->changeAction(Board::RECT_ACTION);
    sendFrom(place("portraitAction"), ControlEvent::CHANGE_ACTION, true);
    QCOMPARE(visibleFooterPanels(), QStringList());
    QVERIFY(!place("wall")->isVisible());
    QCOMPARE(selectedFooterValue(), HomeView::ITEM);
}

void TestHomeView::shareAndImportCloseFooterPanel_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("other");
    QTest::newRow("share") << "exportCaption"
                           << "portraitExport"
                           << "portraitImport";
    QTest::newRow("import") << "importCaption"
                            << "portraitImport"
                            << "portraitExport";
}

// Opens the team panel first, so that there is a footer panel to close. The share or import panel
// replaces it without a wall, and the footer falls back to home because the board is still in move
// mode.
void TestHomeView::shareAndImportCloseFooterPanel()
{
    QFETCH(QString, caption);
    QFETCH(QString, panel);
    QFETCH(QString, other);
    tapFooter("team");
    QCOMPARE(visibleFooterPanels(), QStringList { "portraitTeam" });

    tapCaption(caption);
    QCOMPARE(visibleFooterPanels(), QStringList());
    QVERIFY(place(panel)->isVisible());
    QVERIFY(!place(other)->isVisible());
    QVERIFY(!place("wall")->isVisible());
    QCOMPARE(selectedFooterValue(), HomeView::HOME);
    // The caption's tap also reached the header row.
    QVERIFY(place("headerBg")->isVisible());
}

void TestHomeView::textEditOpensOverEditPanel_data()
{
    QTest::addColumn<bool>("bubbles");
    QTest::newRow("bubbling") << true;
    QTest::newRow("not bubbling") << false;
}

// The same event is sent with and without bubbling. Only the bubbling one gets from the marker
// panel up to the screen and opens the text editor; in both rows the edit panel and the wall stay
// as they were.
void TestHomeView::textEditOpensOverEditPanel()
{
    QFETCH(bool, bubbles);
    tapFooter("edit");
    sendFrom(place("portraitMarker"), ControlEvent::TEXT_EDIT, bubbles);

    QCOMPARE(place("portraitTextEdit")->isVisible(), bubbles);
    QCOMPARE(visibleFooterPanels(), QStringList { "portraitEdit" });
    QVERIFY(place("wall")->isVisible());
    // What follows checks which panel lies on top, which makes sense only when the editor is open.
    if (!bubbles)
        return;
    QWidget *stage = place("wall")->parentWidget();
    QVERIFY(stage);
    // The edit panel's geometry is in the coordinates of its parent, the stage, so its centre can
    // be handed straight to the stage's childAt(). The editor must be found there although the
    // edit panel is visible too.
    const QWidget *onTop = stage->childAt(place("portraitEdit")->geometry().center());
    QVERIFY(onTop == place("portraitTextEdit") || place("portraitTextEdit")->isAncestorOf(onTop));
}

void TestHomeView::headerHighlightShowsThenHides_data()
{
    QTest::addColumn<QString>("caption");
    for (const char *caption :
         { "exportCaption", "importCaption", "undoCaption", "redoCaption", "removeCaption" })
        QTest::newRow(caption) << QString::fromLatin1(caption);
}

void TestHomeView::headerHighlightShowsThenHides()
{
    QFETCH(QString, caption);
    auto *timer = _view->findChild<QTimer *>(QStringLiteral("_headerTimer"));
    // Counts the timer's expiries from here on. One is expected for each of the two taps, which
    // gives the 2 at the end.
    QSignalSpy timeout(timer, &QTimer::timeout);

    tapCaption(caption);
    QVERIFY(place("headerBg")->isVisible());
    QVERIFY(timer->isActive());
    // Share and import cover the header; their own close uncovers it.
    for (const char *panel : { "portraitExport", "portraitImport" }) {
        // Only the panel that the tapped caption opened is visible, so for undo, redo and remove
        // this loop does nothing. Without it the second tap would land on the open panel instead
        // of the caption.
        if (place(panel)->isVisible())
            QVERIFY(clickThroughWindow(place(panel)->findChild<QWidget *>(QStringLiteral("close1")),
                                       QPoint(10, 10)));
    }

    QVERIFY(timeout.wait());
    QVERIFY(!place("headerBg")->isVisible());
    QVERIFY(!timer->isActive());

    // Reset: the next tap highlights again.
    tapCaption(caption);
    QVERIFY(place("headerBg")->isVisible());
    QVERIFY(timeout.wait());
    QVERIFY(!place("headerBg")->isVisible());
    QCOMPARE(timeout.count(), 2);
}

// A second tap during the highlight must not start the 120 ms again. If about 118 ms remain after
// the first tap, the 20 ms sleep leaves about 98, which is less than before; a restart would bring
// it back to nearly 120. The single timeout at the end confirms that both taps shared one
// deadline.
void TestHomeView::quickTapsKeepFirstDeadline()
{
    auto *timer = _view->findChild<QTimer *>(QStringLiteral("_headerTimer"));
    QSignalSpy timeout(timer, &QTimer::timeout);
    tapCaption("undoCaption");
    const int firstRemaining = timer->remainingTime();
    // Blocks without running the event loop, so the highlight cannot end in between.
    QTest::qSleep(20);
    tapCaption("redoCaption");
    QVERIFY(timer->isActive());
    QVERIFY(timer->remainingTime() < firstRemaining);

    QVERIFY(timeout.wait());
    QVERIFY(!place("headerBg")->isVisible());
    QCOMPARE(timeout.count(), 1);
}

void TestHomeView::emptyHistoryAndNoSelectionChangeNothing_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("undo") << "undoCaption";
    QTest::newRow("redo") << "redoCaption";
    QTest::newRow("remove") << "removeCaption";
}

// Nothing has been placed or selected yet, so undo, redo and remove have nothing to work on. The
// board's data must read the same before and after, yet the header still highlights, as it answers
// the tap and not its outcome.
void TestHomeView::emptyHistoryAndNoSelectionChangeNothing()
{
    QFETCH(QString, caption);
    const QString before = serialise(*board()->getData());
    tapCaption(caption);
    QCOMPARE(serialise(*board()->getData()), before);
    QCOMPARE(board()->currentAction(), Board::MOVE_ACTION);
    QVERIFY(!board()->selectedFrame());
    QCOMPARE(visibleFooterPanels(), QStringList());
    QVERIFY(place("headerBg")->isVisible());
}

// Follows a history of two steps, placing and removing. After the removal the count is 0; undo
// gives 1 and redo gives 0. Two undos then take back the removal and the placing, passing 1 and
// ending at 0, and one redo brings back only the placing, so the count ends at 1.
void TestHomeView::captionsRemoveUndoAndRedoAPlayer()
{
    Board *view = board();
    pitchnote::frames::IFrame *player = placePlayer();
    QVERIFY(player);
    QVERIFY(player->created());
    pitchnote::boards::FrameLayer *markers = view->layer()->frameLayer(Board::MARKER_LAYER);
    QCOMPARE(markers->count(), 1);

    tapCaption("removeCaption");
    QCOMPARE(markers->count(), 0);
    QVERIFY(!view->selectedFrame());
    tapCaption("undoCaption");
    QCOMPARE(markers->count(), 1);
    // Undo has to put back the same graphics object and not a copy. It follows that a removed
    // player must stay alive for as long as the history can restore it.
    QCOMPARE(markers->frameAt(0)->graphicsObject(), player->graphicsObject());
    tapCaption("redoCaption");
    QCOMPARE(markers->count(), 0);
    tapCaption("undoCaption");
    tapCaption("undoCaption");
    QCOMPARE(markers->count(), 0);
    tapCaption("redoCaption");
    QCOMPARE(markers->count(), 1);
}

void TestHomeView::boardIsCentredAndFits_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("phone") << QSize(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT);
    QTest::newRow("wide") << QSize(900, 700);
    QTest::newRow("narrow") << QSize(330, 900);
}

void TestHomeView::boardIsCentredAndFits()
{
    QFETCH(QSize, size);
    _view->resize(size);
    // The window system may apply a new size later, so the comparison is retried while events run.
    QTRY_COMPARE(_view->size(), size);
    board()->validateNow();
    QCoreApplication::processEvents();

    const QWidget *stage = place("wall")->parentWidget();
    const QRect box = board()->geometry();
    QVERIFY(!box.isEmpty());
    // The board has the stage above the step bar's strip.
    const QRect room(0, 0, stage->width(), stage->height() - StepBar::STRIP_HEIGHT);
    QVERIFY(room.contains(box));
    QCOMPARE(place("stepBar")->geometry().bottom(), stage->rect().bottom());
    const int left = box.left();
    // QRect::right() is the last column inside the box, hence the extra 1. In a room 360 wide, a
    // box at 10 with a width of 340 has right() 349, and 360 - 349 - 1 gives the same margin of 10
    // as on the left.
    const int right = room.width() - box.right() - 1;
    const int top = box.top();
    const int bottom = room.height() - box.bottom() - 1;
    // One pixel of difference is allowed because an odd remainder cannot be split evenly: 5 spare
    // pixels become 2 and 3.
    QVERIFY2(qAbs(left - right) <= 1, qPrintable(QString("%1 %2").arg(left).arg(right)));
    QVERIFY2(qAbs(top - bottom) <= 1, qPrintable(QString("%1 %2").arg(top).arg(bottom)));
    // Kept at the field's proportions, it fills the free space in one direction.
    QVERIFY(left <= 1 || top <= 1);
    const double proportion = board()->boardWidth() / board()->boardHeight();
    // The box has whole pixels, so its ratio can only come close to the field's; the tolerance
    // covers that rounding.
    QVERIFY(qAbs(double(box.width()) / box.height() - proportion) < 0.01);
}

void TestHomeView::captionsFitTheirLabels_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("width");
    // Two languages and two widths make four rows, named "en 320", "en 360", "ja 320" and "ja
    // 360".
    for (const char *lang : { "en", "ja" }) {
        for (int width : { 320, 360 })
            QTest::addRow("%s %d", lang, width) << QString::fromLatin1(lang) << width;
    }
}

void TestHomeView::captionsFitTheirLabels()
{
    QFETCH(QString, lang);
    QFETCH(int, width);
    Config::setLang(lang);
    rebuild(QSize(width, 640));
    QCOMPARE(_view->width(), width);

    const QWidget *row = place("headerMenu");
    QCOMPARE(row->width(), width);
    const auto captions = row->findChildren<HeaderLabel *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(captions.size(), 5);
    // Holds the first column that is still free. A caption covering 0 to 63 moves it to 64; a next
    // caption at 60 would overlap and fail, and a value above the row's width means the caption
    // runs past the edge.
    int left = 0;
    for (const HeaderLabel *caption : captions) {
        const QString name = caption->objectName();
        const auto *label = caption->findChild<QLabel *>();
        QVERIFY2(label, qPrintable(name));
        // Measures the text in the label's own font, after any shrinking, and compares it with the
        // space inside the label. A wider text would be cut off even though the label itself lies
        // within the caption.
        const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(textWidth <= label->contentsRect().width(),
                 qPrintable(QStringLiteral("%1: text %2 in %3")
                                .arg(name)
                                .arg(textWidth)
                                .arg(label->contentsRect().width())));
        QVERIFY2(caption->rect().contains(label->geometry()), qPrintable(name));
        // Side by side inside the row, none cut off by its neighbour or the window's edge.
        QVERIFY2(caption->x() >= left, qPrintable(name));
        left = caption->geometry().right() + 1;
        QVERIFY2(left <= row->width(), qPrintable(name));
        // They shrink alike, so the header keeps one size of lettering.
        QCOMPARE(label->font().pixelSize(),
                 captions.first()->findChild<QLabel *>()->font().pixelSize());
    }
    // The footer entries draw their text themselves, so their own font and contents are measured.
    for (const QAbstractButton *entry :
         place("footerMenu")->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        QVERIFY2(entry->fontMetrics().horizontalAdvance(entry->text())
                     <= entry->contentsRect().width(),
                 qPrintable(entry->objectName()));
    }
}

void TestHomeView::windowKeepsItsMinimum()
{
    // Asks for a width below the minimum. The view has to refuse it by itself, since no layout of
    // the captions is meant for less than 320.
    _view->resize(200, 400);
    QCoreApplication::processEvents();
    QVERIFY(_view->width() >= 320);
    QVERIFY(_view->height() >= HomeView::MINIMUM_HEIGHT);
    // The window system is told too, so the user cannot drag the window smaller.
    const QSize floor = _view->windowHandle()->minimumSize();
    QVERIFY(floor.width() >= 320);
    QVERIFY(floor.height() >= HomeView::MINIMUM_HEIGHT);

    // The narrowest phone fits exactly.
    _view->resize(320, HomeView::MINIMUM_HEIGHT);
    QCoreApplication::processEvents();
    // Exact equality shows that the minimum is not larger than promised: the smallest allowed size
    // must be reachable without being enlarged.
    QCOMPARE(_view->size(), QSize(320, HomeView::MINIMUM_HEIGHT));
}

void TestHomeView::fullScreenPanelsCloseThemselves_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("panel");
    QTest::newRow("share") << "exportCaption"
                           << "portraitExport";
    QTest::newRow("import") << "importCaption"
                            << "portraitImport";
}

void TestHomeView::fullScreenPanelsCloseThemselves()
{
    QFETCH(QString, opener);
    QFETCH(QString, panel);
    tapCaption(opener);
    QWidget *shown = place(panel);
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    QVERIFY(!place("wall")->isVisible());
    QCOMPARE(visibleFooterPanels(), QStringList());
    // The header and the footer are under it too: neither takes a tap nor the focus.
    for (const char *row : { "header", "footer" }) {
        QWidget *part = place(row);
        QVERIFY(part);
        const QWidget *onTop = _view->childAt(part->geometry().center());
        QVERIFY2(onTop == shown || shown->isAncestorOf(onTop), row);
        // Being covered stops taps only. A disabled row also keeps the keyboard focus out of the
        // widgets behind the panel.
        QVERIFY(!part->isEnabled());
    }

    QWidget *closeButton = shown->findChild<QWidget *>(QStringLiteral("close1"));
    // The condition keeps rect() from being called on a null pointer when the panel has no
    // "close1" widget.
    QVERIFY(clickThroughWindow(closeButton, closeButton ? closeButton->rect().center() : QPoint()));
    QVERIFY(!shown->isVisible());
    QVERIFY(!place("wall")->isVisible());
    // Closing has to enable the footer again; otherwise the screen would look normal but its
    // entries would ignore taps.
    QVERIFY(place("footer")->isEnabled());
    QCOMPARE(selectedFooterValue(), HomeView::HOME);
    // Nothing is left over the board: a tap there reaches the board again.
    QWidget *stage = place("wall")->parentWidget();
    QVERIFY(stage);
    const QWidget *onTop = stage->childAt(stage->rect().center());
    QVERIFY(onTop == board() || board()->isAncestorOf(onTop));
}

void TestHomeView::captionsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("footer");
    QTest::addColumn<QString>("wall");
    QTest::newRow("en") << "en" << QStringList { "Share", "Import", "Undo", "Redo", "Remove" }
                        << QStringList { "Home", "Item", "Edit", "Team", "File" } << "Tap to close";
    // The expected captions go through fromUtf8() because they are not ASCII and must be decoded
    // from the source's UTF-8 bytes.
    QTest::newRow("ja") << "ja"
                        << QStringList { QString::fromUtf8("シェア"),
                                         QString::fromUtf8("インポート"),
                                         QString::fromUtf8("元に戻す"),
                                         QString::fromUtf8("やり直す"), QString::fromUtf8("削除") }
                        << QStringList { QString::fromUtf8("ホーム"), QString::fromUtf8("アイテム"),
                                         QString::fromUtf8("編集"), QString::fromUtf8("チーム"),
                                         QString::fromUtf8("ファイル") }
                        << QString::fromUtf8("タップして閉じる");
}

void TestHomeView::captionsFollowTheLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, header);
    QFETCH(QStringList, footer);
    QFETCH(QString, wall);
    Config::setLang(lang);
    // init() has already built a screen in the earlier language, so the new setting shows only
    // after a rebuild.
    rebuild(QSize(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT));

    QStringList shown;
    QStringList named;
    for (const HeaderLabel *caption :
         place("headerMenu")->findChildren<HeaderLabel *>(Qt::FindDirectChildrenOnly)) {
        shown.append(caption->findChild<QLabel *>()->text());
        // The accessible name is compared with the same list as the visible text, so a screen
        // reader speaks the chosen language too.
        named.append(caption->accessibleName());
    }
    QCOMPARE(shown, header);
    QCOMPARE(named, header);
    shown.clear();
    named.clear();
    for (const QAbstractButton *entry :
         place("footerMenu")->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        shown.append(entry->text());
        named.append(entry->accessibleName());
    }
    QCOMPARE(shown, footer);
    QCOMPARE(named, footer);
    QCOMPARE(place("wall")->accessibleName(), wall);
    QCOMPARE(place("wall")->findChild<QLabel *>()->text(), wall);
}

// On the desktop target a hovered item takes HOVER_ALPHA as its opacity. On the touch target it
// must stay at 1.0, so that row checks that the same pointer moves change nothing.
void TestHomeView::pointerHoverReachesTheItems_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<double>("hovered");
    QTest::newRow("pointer") << "desktop" << FrameBase::HOVER_ALPHA;
    QTest::newRow("touch") << "mobile" << 1.0;
}

void TestHomeView::pointerHoverReachesTheItems()
{
    QFETCH(QString, target);
    QFETCH(double, hovered);
    Config::setTarget(target);
    rebuild(QSize(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT));
    QWidget *viewport = board()->viewport();
    // Moves without a button held reach the board only with tracking on, from the start.
    if (!Config::isMobile())
        QVERIFY(viewport->hasMouseTracking());

    pitchnote::frames::IFrame *player = placePlayer();
    QVERIFY(player);
    // placePlayer() leaves the marker tool on; hovering is tested in move mode.
    board()->changeAction(Board::MOVE_ACTION);
    QGraphicsObject *piece = player->graphicsObject();
    // Takes the item's own origin to scene coordinates and then to a pixel of the viewport. The
    // check below makes sure the point is in view, as a move outside it would never reach the
    // item.
    const QPoint onPiece = board()->mapFromScene(piece->mapToScene(QPointF(0, 0)));
    QVERIFY(viewport->rect().contains(onPiece));

    QWindow *window = _view->windowHandle();
    QTest::mouseMove(window, viewport->mapTo(_view.get(), onPiece));
    QCOMPARE(piece->opacity(), hovered);
    // Moves the pointer off the player to the corner of the viewport; the opacity must come back
    // by itself.
    QTest::mouseMove(window, viewport->mapTo(_view.get(), QPoint(5, 5)));
    QCOMPARE(piece->opacity(), 1.0);
}

void TestHomeView::assistiveToolsPressTheCaptions()
{
    pitchnote::boards::FrameLayer *markers = board()->layer()->frameLayer(Board::MARKER_LAYER);
    QVERIFY(placePlayer());
    QCOMPARE(markers->count(), 1);
    // Works a caption as a screen reader would, through the accessibility interface and without a
    // pointer. The role must be Button, or the tool would not offer it as something to press. A
    // failed check ends only this lambda.
    const auto press = [this](const QString &name) {
        QAccessibleInterface *caption = QAccessible::queryAccessibleInterface(place(name));
        QVERIFY(caption);
        QCOMPARE(caption->role(), QAccessible::Button);
        QVERIFY(caption->actionInterface());
        caption->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    press("undoCaption");
    // The comparison is retried because the press may take effect only once events are handled.
    // Undo takes back the placing of the only marker, so the count goes from 1 to 0.
    QTRY_COMPARE(markers->count(), 0);
    QVERIFY(place("headerBg")->isVisible());
    press("redoCaption");
    QTRY_COMPARE(markers->count(), 1);
    QCOMPARE(QAccessible::queryAccessibleInterface(place("undoCaption"))->text(QAccessible::Name),
             QStringLiteral("Undo"));
    QCOMPARE(QAccessible::queryAccessibleInterface(board())->text(QAccessible::Name),
             QStringLiteral("Board"));
}

// A checkable button offers assistive tools a toggle action, which changes the checked state
// without the click a tap produces. The screen must open the panel for that as well, yet must not
// open it twice when a tap brings both a toggle and a click.
void TestHomeView::assistiveToggleOfAFooterEntryOpensItsPanel()
{
    QAccessibleInterface *team = QAccessible::queryAccessibleInterface(footerEntry(HomeView::TEAM));
    QVERIFY(team && team->actionInterface());
    QVERIFY(team->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    team->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(selectedFooterValue(), HomeView::TEAM);
    QTRY_COMPARE(visibleFooterPanels(), QStringList { "portraitTeam" });
    QVERIFY(place("wall")->isVisible());

    // A tap still opens a panel once, not once for its toggle and again for its click.
    int opened = 0;
    QWidget *field = place("portraitField");
    QVERIFY(field);
    auto *counter = new QObject(field);
    field->installEventFilter(counter);
    // Counts how often the panel is shown by watching its events. Returning false lets each event
    // go on to the panel, so watching does not change its behaviour. Qt drops the filter when the
    // spy is destroyed at the end of the test, before cleanup() destroys the panel.
    struct Spy : QObject
    {
        int *count;
        explicit Spy(int *c)
            : count(c)
        {
        }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                ++*count;
            return false;
        }
    } spy(&opened);
    field->installEventFilter(&spy);
    tapFooter(HomeView::FILE);
    // Runs anything still queued, so a second opening that arrives late is counted as well.
    QCoreApplication::processEvents();
    QCOMPARE(visibleFooterPanels(), QStringList { "portraitField" });
    QCOMPARE(opened, 1);
}

// Each row gives the key, the number of markers expected after it, and whether the placing is
// undone beforehand. Undo and removal take the one player away, 1 to 0. The redo rows start from
// the undone state and must bring it back, 0 to 1.
void TestHomeView::desktopKeys_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("playersAfter");
    QTest::addColumn<bool>("thenRedo");
    QTest::newRow("Ctrl+Z undoes") << QKeyCombination(Qt::ControlModifier, Qt::Key_Z) << 0 << false;
    QTest::newRow("Ctrl+Shift+Z redoes")
        << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) << 1 << true;
    QTest::newRow("Ctrl+Y redoes") << QKeyCombination(Qt::ControlModifier, Qt::Key_Y) << 1 << true;
    QTest::newRow("Delete removes")
        << QKeyCombination(Qt::NoModifier, Qt::Key_Delete) << 0 << false;
    QTest::newRow("Backspace removes")
        << QKeyCombination(Qt::NoModifier, Qt::Key_Backspace) << 0 << false;
}

void TestHomeView::desktopKeys()
{
    QFETCH(QKeyCombination, key);
    QFETCH(int, playersAfter);
    QFETCH(bool, thenRedo);
    startOnDesktop();
    if (QTest::currentTestFailed())
        return;
    pitchnote::boards::FrameLayer *markers = board()->layer()->frameLayer(Board::MARKER_LAYER);
    pitchnote::frames::IFrame *player = placePlayer();
    QVERIFY(player);
    // Delete and Backspace act on the selection, so the player is selected explicitly before the
    // key is sent.
    board()->setSelectedFrame(player);
    if (thenRedo)
        board()->undo();
    QTest::keyClick(_view.get(), key.key(), key.keyboardModifiers());
    QCOMPARE(markers->count(), playersAfter);

    // Escape closes the open panel; the footer shows the board's mode again (the marker tool
    // is still on).
    tapFooter(HomeView::TEAM);
    QCOMPARE(visibleFooterPanels(), QStringList { "portraitTeam" });
    QTest::keyClick(_view.get(), Qt::Key_Escape);
    QCOMPARE(visibleFooterPanels(), QStringList());
    QVERIFY(!place("wall")->isVisible());
    QCOMPARE(selectedFooterValue(), HomeView::ITEM);

    // Under the share panel the hidden board takes no keys; Escape closes the panel.
    tapCaption("exportCaption");
    // The same key is sent again while the share panel covers the board; the number of markers
    // must not move.
    const int before = markers->count();
    QTest::keyClick(_view.get(), key.key(), key.keyboardModifiers());
    QCOMPARE(markers->count(), before);
    QTest::keyClick(_view.get(), Qt::Key_Escape);
    QVERIFY(!place("portraitExport")->isVisible());
}

// Activates the window by hand so that the key really arrives; otherwise the test could pass
// merely because the key went nowhere. On the desktop target Ctrl+Z would take the one marker
// away, here it must remain.
void TestHomeView::touchTargetHasNoDesktopKeys()
{
    _view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(_view.get()));
    pitchnote::boards::FrameLayer *markers = board()->layer()->frameLayer(Board::MARKER_LAYER);
    QVERIFY(placePlayer());
    QTest::keyClick(_view.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(markers->count(), 1);
}

// The player stays selected while the text editor has the focus, so a key that slipped through to
// the board would remove it. The marker count of 1 shows that the keys ended in the text field.
void TestHomeView::desktopKeysLeaveTextInputsAlone()
{
    startOnDesktop();
    if (QTest::currentTestFailed())
        return;
    pitchnote::boards::FrameLayer *markers = board()->layer()->frameLayer(Board::MARKER_LAYER);
    pitchnote::frames::IFrame *player = placePlayer();
    board()->setSelectedFrame(player);

    // Typing the player's number in the editor: Backspace edits the number, the player stays.
    tapFooter(HomeView::EDIT);
    // The event bubbles from the marker panel up to the screen, which opens the text editor over
    // the edit panel.
    sendFrom(place("portraitMarker"), pitchnote::events::ControlEvent::TEXT_EDIT, true);
    auto *width
        = place("portraitTextEdit")->findChild<QPlainTextEdit *>(QStringLiteral("numberText"));
    QVERIFY(width && width->isVisible());
    width->setFocus();
    // With all text selected, the typed digits replace what was there. The field then holds "345",
    // and Backspace leaves "34".
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("345"));
    QTest::keyClick(width, Qt::Key_Backspace);
    QCOMPARE(width->toPlainText(), QStringLiteral("34"));
    // Ctrl+Z belongs to the text field here. On the board it would undo the placing and bring the
    // count to 0.
    QTest::keyClick(width, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(markers->count(), 1);
    QTest::keyClick(width, Qt::Key_Delete);
    QCOMPARE(markers->count(), 1);
}

// Supplies main() with the application object the widgets need. The include below it brings in the
// meta-object code, which is required because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_MAIN(TestHomeView)
#include "tst_homeview.moc"
