/*
 * Checks the portrait tool panel against the board it controls: the tool buttons, the boxes that
 * hide or lock layers, and how both fit small windows. Input goes in as simulated taps through
 * HomeFixture, and results are read from the board as well as from the panel's buttons and boxes,
 * so the two have to agree. Picking a tool shows and unlocks its layer, while clearing a box of
 * the current tool's layer sends the board back to "move". Event listeners are added once the
 * setup is done, so their counts cover only the step under test.
 */
#include "pitchnote/Config.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/events/ControlEvent.h"
#include "pitchnote/frames/FigureFrameBase.h"
#include "pitchnote/frames/IFrame.h"
#include "pitchnote/graphics/AnchorPoints.h"
#include "support/HomeFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using pitchnote::boards::Board;
using pitchnote::events::ControlEvent;
using pitchnote::testing::HomeFixture;

namespace {

// Group of the tool buttons. They are looked up by it, and their object names begin with it and a
// colon.
const QString ACTION = QStringLiteral("action");
// These name the board's layers and, with "Visible" or "Event" added, the panel's boxes. "free"
// has no "Event" box, so five layers make nine boxes.
const QStringList LAYERS { "marker", "line", "fill", "text", "free" };
// The tests here load no document, so this spot is free until a test puts an item on it.
const QPointF EMPTY_FIELD(400, 580);

// Asks the layer and not its box, so a box that changes without acting on the board is noticed.
bool layerShown(HomeFixture &home, const QString &layer)
{
    return home.board().layer()->frameLayer(layer)->isVisible();
}

// Turned round from locked(), so true means the same as a ticked "Event" box.
bool layerTouchable(HomeFixture &home, const QString &layer)
{
    return !home.board().layer()->frameLayer(layer)->locked();
}

// Null when the panel has no such box, as with "freeEvent", so a loop over LAYERS has to leave
// that one out.
QCheckBox *box(HomeFixture &home, const QString &name)
{
    return home.find<QCheckBox>(name);
}

// The tool the panel shows as chosen, for comparing with the board's currentAction(). With no tool
// button checked it gives an invalid QVariant, whose toString() is empty and so equals no tool.
QVariant selectedTool(HomeFixture &home)
{
    for (auto *button : home.view().findChildren<pitchnote::dsp::ChoiceButton *>()) {
        // The search runs over the whole view, so choice buttons of other groups are left out by
        // their names.
        if (button->objectName().startsWith(ACTION + QLatin1Char(':')) && button->isChecked())
            return button->value();
    }
    return {};
}

// The tool panel opened from the footer on its layer tab.
[[nodiscard]] bool openLayers(HomeFixture &home)
{
    // The footer is tapped only while the panel is closed. Failure is returned and not checked
    // here, so that QVERIFY in the caller ends the test itself.
    if (!home.find(QStringLiteral("portraitAction"))->isVisible()
        && !home.tapFooter(QStringLiteral("item")))
        return false;
    return home.click(QStringLiteral("layerGroupTab"));
}

// Clicks its tab even when the panel is already open, since that may be standing on the layers.
[[nodiscard]] bool openTools(HomeFixture &home)
{
    if (!home.find(QStringLiteral("portraitAction"))->isVisible()
        && !home.tapFooter(QStringLiteral("item")))
        return false;
    return home.click(QStringLiteral("itemGroupTab"));
}

// A user's tap on a layer box; boxes further down may need the page scrolled to them.
[[nodiscard]] bool tapBox(HomeFixture &home, const QString &name)
{
    QCheckBox *target = box(home, name);
    // A missing box comes back as false, so the caller's QVERIFY reports it before the pointer is
    // used.
    if (!target)
        return false;
    if (auto *page = home.find(QStringLiteral("portraitAction"))->findChild<QScrollArea *>())
        page->ensureWidgetVisible(target);
    return home.click(target);
}

} // namespace

// There is no cleanup() here, so a test that changes the language has to put it back itself, and
// does so before its first check.
class ToolPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void toolButtonsAreNamedAndMoveIsHidden();
    void toolShowsAndUnlocksItsLayer_data();
    void toolShowsAndUnlocksItsLayer();
    void clearingABox_data();
    void clearingABox();
    void hidingALayerLetsGoOfItsItem_data();
    void hidingALayerLetsGoOfItsItem();
    void pickingAToolClosesThePanel();
    void homeEntrySetsMoveQuietly();
    void nothingCutOnANarrowScreen_data();
    void nothingCutOnANarrowScreen();
    void layersFitWithoutScrolling_data();
    void layersFitWithoutScrolling();
};

void ToolPanelTest::toolButtonsAreNamedAndMoveIsHidden()
{
    HomeFixture home;
    QVERIFY(home.tapFooter(QStringLiteral("item")));
    // The value a button stands for, then its accessible name in English. The two can differ:
    // "circle" is named "Ellipse".
    const QList<QPair<QString, QString>> tools {
        { "marker", "Marker" },  { "line", "Line" },         { "curve", "Curve" },
        { "circle", "Ellipse" }, { "rect", "Rectangle" },    { "polygon", "Polygon" },
        { "text", "Text" },      { "free", "Free drawing" },
    };
    for (const auto &[action, name] : tools) {
        pitchnote::dsp::ChoiceButton *button = home.choice(ACTION, action);
        QVERIFY2(button, qPrintable(action));
        QCOMPARE(button->accessibleName(), name);
        QVERIFY(button->isVisible());
        // Masked because Qt::StrongFocus, for one, includes TabFocus along with other bits and
        // would fail a plain comparison.
        QCOMPARE(button->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    }
    // "move" has a button in the group although it is hidden, so the group can show it as the
    // choice. Users get to it by the footer's "home".
    pitchnote::dsp::ChoiceButton *move = home.choice(ACTION, QStringLiteral("move"));
    QVERIFY(move);
    QVERIFY(!move->isVisible());
    // The board starts on "move" and the group shows it.
    QCOMPARE(selectedTool(home).toString(), QStringLiteral("move"));
    // The panel opens on the tools.
    QVERIFY(home.find(QStringLiteral("itemGroup"))->isVisible());
    QVERIFY(!home.find(QStringLiteral("layerGroup"))->isVisible());
    // Free drawings can be hidden but have no box for locking, which the loops over LAYERS below
    // allow for.
    QVERIFY(!box(home, QStringLiteral("freeEvent")));
}

// Every layer hidden and locked through the boxes first; the tool brings back its own only.
void ToolPanelTest::toolShowsAndUnlocksItsLayer_data()
{
    QTest::addColumn<QString>("tool");
    // The layer that the tool's items go to. "curve" shares "line", while "circle", "rect" and
    // "polygon" share "fill".
    QTest::addColumn<QString>("layer");
    QTest::newRow("marker") << "marker"
                            << "marker";
    QTest::newRow("line") << "line"
                          << "line";
    QTest::newRow("curve") << "curve"
                           << "line";
    QTest::newRow("ellipse") << "circle"
                             << "fill";
    QTest::newRow("rectangle") << "rect"
                               << "fill";
    QTest::newRow("polygon") << "polygon"
                             << "fill";
    QTest::newRow("text") << "text"
                          << "text";
    QTest::newRow("free drawing") << "free"
                                  << "free";
}

void ToolPanelTest::toolShowsAndUnlocksItsLayer()
{
    QFETCH(QString, tool);
    QFETCH(QString, layer);
    HomeFixture home;
    QVERIFY(openLayers(home));
    // A tap toggles, so one tap clears a box that starts ticked. The loop after this one confirms
    // it on the layers before the tool is picked.
    for (const QString &name : LAYERS) {
        QVERIFY(tapBox(home, name + "Visible"));
        if (name != "free")
            QVERIFY(tapBox(home, name + "Event"));
    }
    for (const QString &name : LAYERS) {
        QVERIFY(!layerShown(home, name));
        // "free" alone can still be touched, having no box to lock it.
        QCOMPARE(layerTouchable(home, name), name == "free");
    }
    QVERIFY(home.find(QStringLiteral("portraitAction"))->isVisible());

    // The panel is still on its layers tab, so the tools have to be brought forward first.
    QVERIFY(openTools(home));
    QVERIFY(home.clickChoice(ACTION, tool));
    QCOMPARE(home.board().currentAction(), tool);
    for (const QString &name : LAYERS) {
        // With "curve" this is true for "line" and false for the other four layers.
        const bool own = name == layer;
        QCOMPARE(layerShown(home, name), own);
        QCOMPARE(box(home, name + "Visible")->isChecked(), own);
        // This layer was never locked and has no "Event" box, so box() would give null below.
        if (name == "free")
            continue;
        QCOMPARE(layerTouchable(home, name), own);
        QCOMPARE(box(home, name + "Event")->isChecked(), own);
    }
}

// A box cleared while a tool is current: the tool falls back to "move" only when the box is of
// the tool's own layer, and the panel stays open either way.
void ToolPanelTest::clearingABox_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("after");
    // The first four rows clear a box of the tool's own layer, the next three a box of another
    // layer. The last two start on "move", which has no layer to lose.
    QTest::newRow("line hidden") << "line"
                                 << "lineVisible"
                                 << "move";
    QTest::newRow("curve locked") << "curve"
                                  << "lineEvent"
                                  << "move";
    QTest::newRow("polygon locked") << "polygon"
                                    << "fillEvent"
                                    << "move";
    QTest::newRow("free hidden") << "free"
                                 << "freeVisible"
                                 << "move";
    QTest::newRow("marker, text locked") << "marker"
                                         << "textEvent"
                                         << "marker";
    QTest::newRow("rectangle, lines hidden") << "rect"
                                             << "lineVisible"
                                             << "rect";
    QTest::newRow("free, players locked") << "free"
                                          << "markerEvent"
                                          << "free";
    QTest::newRow("move, players hidden") << "move"
                                          << "markerVisible"
                                          << "move";
    QTest::newRow("move, areas locked") << "move"
                                        << "fillEvent"
                                        << "move";
}

void ToolPanelTest::clearingABox()
{
    QFETCH(QString, tool);
    // The box's name is the layer's name with "Visible" (7 letters) or "Event" (5) after it.
    // Cutting that off gives the layer below: "lineVisible" leaves "line" and "fillEvent" leaves
    // "fill".
    QFETCH(QString, boxName);
    QFETCH(QString, after);
    HomeFixture home;
    // The panel's "move" button is hidden, so this tool is reached by the footer.
    if (tool == "move")
        QVERIFY(home.tapFooter(QStringLiteral("home")));
    else
        QVERIFY(home.chooseTool(tool));
    // Counted from here on, after the tool was chosen, so only the cleared box can add to it.
    int notices = 0;
    home.view().addEventListener(ControlEvent::CHANGE_ACTION,
                                 [&notices](pitchnote::events::Event &) { ++notices; });
    QVERIFY(openLayers(home));
    QVERIFY(tapBox(home, boxName));
    QVERIFY(!box(home, boxName)->isChecked());
    QCOMPARE(home.board().currentAction(), after);
    QCOMPARE(selectedTool(home).toString(), after);
    // Falling back to "move" sends no CHANGE_ACTION, even in the rows where the tool did change.
    QCOMPARE(notices, 0);
    QVERIFY(home.find(QStringLiteral("portraitAction"))->isVisible());
    // The box acted on its layer.
    const QString layer = boxName.chopped(boxName.endsWith("Visible") ? 7 : 5);
    if (boxName.endsWith("Visible"))
        QVERIFY(!layerShown(home, layer));
    else
        QVERIFY(!layerTouchable(home, layer));
}

void ToolPanelTest::hidingALayerLetsGoOfItsItem_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("boxName");
    // True where the box belongs to the item's own layer. Locking that layer lets go of the item
    // just as hiding it does.
    QTest::addColumn<bool>("letsGo");
    QTest::newRow("curve, lines hidden") << "curve"
                                         << "lineVisible" << true;
    QTest::newRow("polygon, fills hidden") << "polygon"
                                           << "fillVisible" << true;
    QTest::newRow("marker, markers hidden") << "marker"
                                            << "markerVisible" << true;
    QTest::newRow("curve, lines locked") << "curve"
                                         << "lineEvent" << true;
    QTest::newRow("curve, fills hidden") << "curve"
                                         << "fillVisible" << false;
    QTest::newRow("polygon, texts hidden") << "polygon"
                                           << "textVisible" << false;
}

void ToolPanelTest::hidingALayerLetsGoOfItsItem()
{
    QFETCH(QString, tool);
    QFETCH(QString, boxName);
    QFETCH(bool, letsGo);
    HomeFixture home;
    Board &board = home.board();
    QVERIFY(home.chooseTool(tool));
    // One tap places a marker, while a line or an area is drawn by dragging from the same spot
    // through two more points.
    if (tool == "marker")
        QVERIFY(home.tap(EMPTY_FIELD));
    else
        QVERIFY(home.drag(EMPTY_FIELD, { { 480, 520 }, { 560, 420 } }));
    pitchnote::frames::IFrame *item = board.selectedFrame();
    QVERIFY(item);
    // Moving pieces again, the user takes the item up once more.
    QVERIFY(home.tapFooter(QStringLiteral("home")));
    // Tapped at its own point() because the layer rows concern an item taken up in "move", not one
    // still selected from being drawn.
    QVERIFY(home.tap(item->point()));
    QCOMPARE(board.selectedFrame(), item);
    // Added after the item was selected, so that selection isn't counted. Letting go must be
    // announced exactly once, and keeping the item not at all.
    int selectionNotices = 0;
    board.addEventListener(pitchnote::events::BoardEvent::FRAME_CHANGE,
                           [&selectionNotices](pitchnote::events::Event &) { ++selectionNotices; });
    QVERIFY(openLayers(home));
    QVERIFY(tapBox(home, boxName));
    QCOMPARE(board.selectedFrame(), letsGo ? nullptr : item);
    QCOMPARE(selectionNotices, letsGo ? 1 : 0);
    // The cast gives null for an item that isn't a FigureFrameBase, and the check is then skipped.
    // For the others the anchor points must go and stay with the selection.
    auto *shape = dynamic_cast<pitchnote::frames::FigureFrameBase *>(item);
    if (shape)
        QCOMPARE(shape->anchorPoints()->isVisible(), !letsGo);
}

void ToolPanelTest::pickingAToolClosesThePanel()
{
    HomeFixture home;
    QVERIFY(home.chooseTool(QStringLiteral("marker")));
    QVERIFY(!home.find(QStringLiteral("portraitAction"))->isVisible());
    // The footer entry stays checked after the panel has closed, since a placing tool is still
    // current.
    QVERIFY(home.find<QAbstractButton>(QStringLiteral("itemEntry"))->isChecked());
    QVERIFY(home.tap(EMPTY_FIELD));
    home.settle();
    // The tap placed a marker and selected it, which gives the second pick below something to let
    // go of.
    QVERIFY(home.board().selectedFrame());
    QCOMPARE(home.board().selectedFrame()->frameType(), QStringLiteral("marker"));

    // The same tool again: the board lets go of the item and the panel closes once more.
    QVERIFY(home.chooseTool(QStringLiteral("marker")));
    QVERIFY(!home.board().selectedFrame());
    QCOMPARE(home.board().currentAction(), QStringLiteral("marker"));
    QVERIFY(!home.find(QStringLiteral("portraitAction"))->isVisible());
    QVERIFY(home.find<QAbstractButton>(QStringLiteral("itemEntry"))->isChecked());
}

// The footer's "home" goes through setAction: no box changes, nothing is announced.
void ToolPanelTest::homeEntrySetsMoveQuietly()
{
    HomeFixture home;
    QVERIFY(home.chooseTool(QStringLiteral("text")));
    QVERIFY(openLayers(home));
    // Neither this box nor the next belongs to the text layer, so "text" stays the tool until the
    // footer is tapped.
    QVERIFY(tapBox(home, QStringLiteral("markerVisible")));
    QVERIFY(tapBox(home, QStringLiteral("lineEvent")));
    int notices = 0;
    home.view().addEventListener(ControlEvent::CHANGE_ACTION,
                                 [&notices](pitchnote::events::Event &) { ++notices; });
    QVERIFY(home.tapFooter(QStringLiteral("home")));
    QCOMPARE(home.board().currentAction(), QStringLiteral("move"));
    QCOMPARE(selectedTool(home).toString(), QStringLiteral("move"));
    QCOMPARE(notices, 0);
    // Both boxes and their layers stay as the user left them: unlike a tool picked in the panel,
    // "move" brings no layer back.
    QVERIFY(!box(home, QStringLiteral("markerVisible"))->isChecked());
    QVERIFY(!box(home, QStringLiteral("lineEvent"))->isChecked());
    QVERIFY(!layerShown(home, QStringLiteral("marker")));
    QVERIFY(!layerTouchable(home, QStringLiteral("line")));
}

void ToolPanelTest::nothingCutOnANarrowScreen_data()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("English") << "en";
    QTest::newRow("Japanese") << "ja";
}

void ToolPanelTest::nothingCutOnANarrowScreen()
{
    QFETCH(QString, lang);
    // The language lives in Config, outside the fixture. It is set for building the view and put
    // back right after, so a failed check can't leave it for the next row.
    const QString before = pitchnote::Config::lang();
    pitchnote::Config::setLang(lang);
    HomeFixture home(QSize(320, 560));
    pitchnote::Config::setLang(before);
    QVERIFY(openTools(home));
    const auto tools
        = home.find(QStringLiteral("itemGroup"))->findChildren<pitchnote::dsp::ChoiceButton *>();
    // Eight visible tools and the hidden "move"; findChildren() returns hidden widgets too.
    QCOMPARE(tools.size(), 9);
    for (pitchnote::dsp::ChoiceButton *tool : tools) {
        // "move" is passed over, because a layout gives a hidden widget no room and its width says
        // nothing.
        if (tool->isVisible())
            QVERIFY2(tool->width() >= tool->sizeHint().width(), qPrintable(tool->objectName()));
    }
    QVERIFY(openLayers(home));
    const auto boxes = home.find(QStringLiteral("layerGroup"))->findChildren<QCheckBox *>();
    // Five "Visible" boxes and four "Event" boxes. The count also keeps the loop from passing on
    // an empty list.
    QCOMPARE(boxes.size(), 9);
    for (QCheckBox *layerBox : boxes) {
        QVERIFY2(layerBox->width() >= layerBox->sizeHint().width(),
                 qPrintable(layerBox->objectName()));
        // The label beside the box is short to fit the width, so the accessible name has to say
        // more than it does.
        QVERIFY(layerBox->accessibleName().size() > layerBox->text().size());
    }
}

void ToolPanelTest::layersFitWithoutScrolling_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QSize>("window");
    // Two languages and two window sizes give four rows, with names like "ja 390x844".
    for (const char *lang : { "en", "ja" }) {
        for (const QSize window : { QSize(320, 560), QSize(390, 844) })
            QTest::addRow("%s %dx%d", lang, window.width(), window.height())
                << QString::fromLatin1(lang) << window;
    }
}

// Every layer's boxes stand in the sheet as it opens: the page has nothing to scroll.
void ToolPanelTest::layersFitWithoutScrolling()
{
    QFETCH(QString, lang);
    QFETCH(QSize, window);
    pitchnote::Config::setLang(lang);
    HomeFixture home(window);
    // Put back before the first check, so a failed row doesn't hand its language on.
    pitchnote::Config::setLang(QStringLiteral("en"));
    QVERIFY(openLayers(home));
    auto *page = home.find<QScrollArea>(QStringLiteral("page"));
    // Makes sure the scroll area found by this name is the one that holds the layer boxes;
    // otherwise the next check could pass on an unrelated page.
    QVERIFY(page->isAncestorOf(home.find(QStringLiteral("layerGroup"))));
    // A scroll bar's maximum is how far the content reaches past the viewport, so 0 means that it
    // fits in height.
    QCOMPARE(page->verticalScrollBar()->maximum(), 0);
    // Taken in global coordinates, because the boxes and the viewport have different parents and
    // their own positions can't be compared.
    const QRect shown(page->viewport()->mapToGlobal(QPoint()), page->viewport()->size());
    const auto boxes = home.find(QStringLiteral("layerGroup"))->findChildren<QCheckBox *>();
    QCOMPARE(boxes.size(), 9);
    for (QCheckBox *layerBox : boxes) {
        // The whole box must lie inside, so one cut off at an edge fails even when the scroll bar
        // has nowhere to go.
        QVERIFY2(shown.contains(QRect(layerBox->mapToGlobal(QPoint()), layerBox->size())),
                 qPrintable(layerBox->objectName()));
    }
}

QTEST_MAIN(ToolPanelTest)
#include "tst_toolpanel.moc"
