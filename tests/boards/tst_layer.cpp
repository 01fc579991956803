/*
 * Drives a Board with simulated touches and direct calls, then checks what its layers hold, draw,
 * announce and record in the undo history. A typical test builds a BoardFixture, places markers
 * through it, often the five from mixedTeams, reads the undo count as a baseline, runs one
 * operation and compares the new count, the stacking order and the events heard. The order helper
 * reads the marker layer's own list while drawnOrder reads the scene's children, so comparing them
 * shows whether the two still agree after swaps, removals, undo and redo. An edit to the selected
 * marker stays pending until the selection is left or another operation commits it, so where a
 * test reads its baseline decides how many steps it must expect.
 */
#include "support/BoardFixture.h"

#include "pitchnote/Util.h"
#include "pitchnote/balls/AmericanBall.h"
#include "pitchnote/boards/FieldLayer.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/fields/IField.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/graphics/MarkerLabel.h"

#include <QTest>

using namespace pitchnote;
using boards::Board;
using events::BoardEvent;
using frames::MarkerFrame;
using testing::BoardFixture;

namespace {

boards::FrameLayer *markerLayer(Board &board)
{
    return board.layer()->frameLayer(Board::MARKER_LAYER);
}

// Placing and numbering markers record steps of their own, so tests that prepare a board compare
// against a count read after the preparation instead of an absolute number.
int undoSteps(Board &board)
{
    return board.layer()->commandInvoker().undoCount();
}

// The stacking order of the marker layer, each marker named by its number.
QStringList order(Board &board)
{
    // Reads the layer's own list, bottom first, whether or not the items are visible; the labels
    // are the number properties, so they are only as unique as the test makes them.
    QStringList names;
    for (frames::FrameBase *frame : markerLayer(board)->frames())
        names << frame->getProperty(QStringLiteral("number")).toString();
    return names;
}

// The markers the scene draws, in its order, which must be the layer's order.
QStringList drawnOrder(Board &board)
{
    QStringList names;
    // Qt returns child items in stacking order, lowest first, which is what makes this list
    // comparable with order(). Children that are not frames, and hidden frames, are passed over.
    for (QGraphicsItem *item : markerLayer(board)->childItems()) {
        if (auto *frame = dynamic_cast<frames::FrameBase *>(item); frame && frame->isVisible())
            names << frame->getProperty(QStringLiteral("number")).toString();
    }
    return names;
}

// Home 1, away A, ball, home 2, away B, bottom to top; returns them in that order, or nothing
// when a placing was refused.
[[nodiscard]] QList<MarkerFrame *> mixedTeams(BoardFixture &fixture)
{
    // The ball belongs to the home team on purpose: team operations must leave it out even though
    // its team matches. Home and away members alternate so that neighbours in the layer are often
    // from different teams.
    const QList<std::tuple<QString, QString, QString>> members { { "1", "home", "piece" },
                                                                 { "A", "away", "piece" },
                                                                 { "ball", "home", "ball" },
                                                                 { "2", "home", "circle" },
                                                                 { "B", "away", "piece" } };
    QList<MarkerFrame *> made;
    // The markers stand 100 apart on one row, so 1 is at (100, 300), A at (200, 300), the ball at
    // (300, 300), 2 at (400, 300) and B at (500, 300). Other tests rely on these points.
    double x = 100;
    for (const auto &[number, team, piece] : members) {
        MarkerFrame *marker = fixture.placeMarker({ x, 300 }, team, piece);
        if (!marker)
            return {};
        // The number is a pending edit until changeFrame commits it. Placing and numbering are
        // therefore two separate steps for each marker, which the tests that count undo calls
        // depend on.
        marker->setProperty(QStringLiteral("number"), number);
        marker->changeFrame();
        made << marker;
        x += 100;
    }
    // Leaves no marker selected, so a test starts without a pending edit that the next operation
    // would commit as an additional step.
    fixture.board().layer()->changeFrame(nullptr);
    return made;
}

} // namespace

// Qt Test runs each private slot as a test, apart from initTestCase and the slots ending in _data,
// which supply the rows for the test of the same name. Each test builds its own board, so no state
// passes from one to the next.
class LayerTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the fonts are installed before any board or label is
    // made.
    void initTestCase() { Util::installFonts(); }

    void stackOrderWithTheFieldAtTheBottom();
    void everyKindIsDrawnOntoItsLayer_data();
    void everyKindIsDrawnOntoItsLayer();
    void touchOnAnItemSelectsItAndTheEmptyBoardDeselects();
    void drawingToolIgnoresOlderItemsButNotTheNewest();
    void hidingMarkersHidesLabelsLockingDoesNot();
    void lockedLayerLetsTouchesThrough();
    void pressAfterALostReleaseEndsTheLastGesture();
    void quickSecondTapsAreTaps();
    void removingTheSelectedMarkerDeselectsFirst();
    void removingAnUncreatedItemLeavesNoStep();
    void removeAllEmptiesEverything();

    void markerListSkipsBallsAndTheOtherTeam();
    void swapWithANeighbourOfTheOtherTeam();
    void swapAtTheEndRecordsNothingButAnnounces();
    void undoOfASwapAnnouncesNoRemoval();
    void turnMirrorsThroughTheCentre();
    void removeTeamUndoRestoresStackingOrder();
    void teamColourChangeAndUndo();
    void teamNamePositionIsOneStep();
    void setTeamDataReplacesTheTeam();
    void documentRoundTripRecordsNothing();
    void teamOperationsCommitThePendingEditFirst_data();
    void teamOperationsCommitThePendingEditFirst();
    void emptyTeamDocumentIsUndoable();
    void itemsBackFromTheHistoryTakeBoardWideChanges();
};

void LayerTest::stackOrderWithTheFieldAtTheBottom()
{
    Board board;
    boards::Layer *layer = board.layer();
    // The position in this list is the drawing order, so index 0 lies beneath everything else. The
    // marker labels have a sublayer of their own directly above the markers and below the lines.
    const QList<QGraphicsItem *> children = layer->childItems();
    QCOMPARE(children.size(), 9);
    QCOMPARE(children[0], static_cast<QGraphicsItem *>(layer->fieldLayer()));
    QCOMPARE(children[1], layer->frameLayer(Board::FILL_LAYER));
    QCOMPARE(children[2], layer->frameLayer(Board::MARKER_LAYER));
    QCOMPARE(children[3], static_cast<QGraphicsItem *>(layer->labelSublayer()));
    QCOMPARE(children[4], layer->frameLayer(Board::LINE_LAYER));
    QCOMPARE(children[5], layer->frameLayer(Board::TEXT_LAYER));
    QCOMPARE(children[6], layer->frameLayer(Board::FREE_LAYER));
    QCOMPARE(children[7], static_cast<QGraphicsItem *>(layer->bitmapLayer()));
    QCOMPARE(children[8], static_cast<QGraphicsItem *>(layer->anchorLayer()));
    QVERIFY(!layer->bitmapLayer()->isVisible());
    // frameLayer accepts the name of a drawing action as well as the name of a layer: the curve
    // tool resolves to the line layer and the polygon tool to the fill layer. A name that is
    // neither gives null, which callers have to expect.
    QCOMPARE(layer->frameLayer(Board::CURVE_ACTION), layer->frameLayer(Board::LINE_LAYER));
    QCOMPARE(layer->frameLayer(Board::POLYGON_ACTION), layer->frameLayer(Board::FILL_LAYER));
    QCOMPARE(layer->frameLayer(QStringLiteral("nonsense")), nullptr);
}

// Each row of the table of kinds, drawn with its tool: a kind listed without its factory would
// make nothing, one routed to the wrong layer would land elsewhere.
void LayerTest::everyKindIsDrawnOntoItsLayer_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("layer");
    // The rows come from the table itself, so a kind added there is tested without a change here.
    for (const boards::ItemKinds::Kind &kind : boards::ItemKinds::all())
        QTest::newRow(qPrintable(kind.type)) << kind.type << kind.layer;
}

void LayerTest::everyKindIsDrawnOntoItsLayer()
{
    QFETCH(QString, type);
    QFETCH(QString, layer);
    BoardFixture fixture;
    Board &board = fixture.board();
    // The type of a kind doubles as the name of the tool that draws it, so the same string selects
    // the tool here, finds the layer and is compared with the finished frame's type below.
    board.changeAction(type);
    // Several moves and a long path give every kind enough of a gesture to produce an item; a
    // single tap would not suit the kinds that need an extent.
    QVERIFY(fixture.drag({ 200, 300 }, { { 260, 330 }, { 320, 360 }, { 400, 400 } }));
    boards::FrameLayer *own = board.layer()->frameLayer(layer);
    QCOMPARE(board.layer()->frameLayer(type), own);
    QCOMPARE(own->count(), 1);
    QCOMPARE(own->frameAt(0)->frameType(), type);
    // Checks the remaining layers too, since an item that was added twice, once to a wrong layer,
    // would still pass the count on its own layer.
    for (boards::FrameLayer *other : board.layer()->layerList()) {
        if (other != own)
            QVERIFY2(other->isEmpty(), qPrintable(other->name()));
    }
}

void LayerTest::touchOnAnItemSelectsItAndTheEmptyBoardDeselects()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 300, 300 }, QStringLiteral("home"));
    QVERIFY(marker);
    fixture.listenToBoard({ BoardEvent::FRAME_CHANGE });
    QVERIFY(fixture.tap({ 300, 300 }));
    QCOMPARE(board.selectedFrame(), marker);
    // The point (600, 900) is far from the only marker, so this touch lands on the bare board.
    QVERIFY(fixture.tap({ 600, 900 }));
    QCOMPARE(board.selectedFrame(), nullptr);
    QCOMPARE(fixture.heard(), QStringList({ "boardFrameChange", "boardFrameChange" }));
    // The silent selection of the team panel announces properties, not a selection.
    fixture.heard().clear();
    fixture.listenToBoard({ BoardEvent::SET_PROPERTIES });
    // The listener for FRAME_CHANGE is still attached, so the exact list expected below also
    // proves that neither call announced a selection. Selecting the marker that is already
    // selected announces its properties again.
    board.setSelectedFrame(marker);
    board.setSelectedFrame(marker);
    QCOMPARE(fixture.heard(), QStringList({ "boardSetProperties", "boardSetProperties" }));
}

void LayerTest::drawingToolIgnoresOlderItemsButNotTheNewest()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *older = fixture.placeMarker({ 300, 300 }, QStringLiteral("home"));
    QVERIFY(older);
    board.changeAction(Board::MARKER_ACTION);
    // The tap falls right on the older marker. With the marker tool active it must place a second
    // marker on top instead of selecting the first.
    QVERIFY(fixture.tap({ 300, 300 }));
    QCOMPARE(markerLayer(board)->count(), 2);
    auto *newest = dynamic_cast<MarkerFrame *>(markerLayer(board)->frameAt(1));
    QVERIFY(!older->mouseEnabled());
    QVERIFY(newest->mouseEnabled());
    // The marker just made still takes touches: a touch on it drags it.
    QVERIFY(fixture.press({ 300, 300 }));
    QVERIFY(fixture.move({ 300, 420 }));
    QVERIFY(fixture.release({ 300, 420 }));
    QCOMPARE(markerLayer(board)->count(), 2);
    // The pointer travels 120 down but the marker only 40, from 300 to 340. The drag in
    // quickSecondTapsAreTaps shows the same difference of 80: there 200 of travel moves the marker
    // 120.
    QCOMPARE(newest->point(), QPointF(300, 340));
    // A touch elsewhere starts another; the earlier one then refuses touches.
    QVERIFY(fixture.tap({ 600, 600 }));
    QCOMPARE(markerLayer(board)->count(), 3);
    QVERIFY(!newest->mouseEnabled());
}

void LayerTest::hidingMarkersHidesLabelsLockingDoesNot()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 300, 300 }, QStringLiteral("home"));
    QVERIFY(marker);
    board.setSelectedFrame(marker);
    // Locking drops the selection just as hiding does, but leaves the markers and their labels on
    // show.
    board.changeLayerEvent(Board::MARKER_LAYER, false);
    QCOMPARE(board.selectedFrame(), nullptr);
    QVERIFY(board.layer()->labelSublayer()->isVisible());
    board.changeLayerEvent(Board::MARKER_LAYER, true);
    board.setSelectedFrame(marker);
    // Left uncommitted on purpose, so that the hiding below has an edit to commit.
    marker->setProperty(QStringLiteral("number"), 5);
    board.changeVisible(Board::MARKER_LAYER, false);
    QCOMPARE(board.selectedFrame(), nullptr);
    QVERIFY(!board.layer()->labelSublayer()->isVisible());
    QVERIFY(!markerLayer(board)->isVisible());
    // Deselecting by hiding commits the pending number.
    board.undo();
    // A single undo takes back only the number, to the empty value it had after placing. The
    // marker itself stays, because its placing is an earlier step.
    QCOMPARE(marker->getProperty(QStringLiteral("number")).toString(), QString());
    board.changeVisible(Board::MARKER_LAYER, true);
    QVERIFY(board.layer()->labelSublayer()->isVisible());
}

void LayerTest::lockedLayerLetsTouchesThrough()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 300, 300 }, QStringLiteral("home"));
    QVERIFY(marker);
    board.changeLayerEvent(Board::MARKER_LAYER, false);
    QVERIFY(board.layer()->frameLayer(Board::MARKER_LAYER)->isVisible());
    // Locking clears the selection, so the marker is selected after it. Selecting from code works
    // on a locked layer; only touches are refused. The listener is attached afterwards so that it
    // hears just what the touch causes.
    board.setSelectedFrame(marker);
    fixture.listenToBoard({ BoardEvent::FRAME_CHANGE });
    // The touch reaches the board, which deselects; the marker stays where it was.
    QVERIFY(fixture.press({ 300, 300 }));
    QVERIFY(fixture.move({ 300, 500 }));
    QVERIFY(fixture.release({ 300, 500 }));
    QCOMPARE(marker->point(), QPointF(300, 300));
    QCOMPARE(board.selectedFrame(), nullptr);
    QCOMPARE(fixture.heard(), QStringList({ "boardFrameChange" }));
    // With the marker tool the touch reaches the board and places a new marker there.
    board.changeAction(Board::MARKER_ACTION);
    // The new marker lands at the same point as the locked one, which shows that the locked marker
    // did not take the touch.
    QVERIFY(fixture.tap({ 300, 300 }));
    QCOMPARE(markerLayer(board)->count(), 2);
}

void LayerTest::pressAfterALostReleaseEndsTheLastGesture()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    board.changeAction(Board::MARKER_ACTION);
    // The button is held from here on, and touchHeld reports it until the gesture ends.
    QVERIFY(fixture.press({ 300, 300 }));
    QVERIFY(board.layer()->touchHeld());
    // The release never comes; the next press still works and the first marker is complete.
    QVERIFY(fixture.press({ 500, 500 }));
    QVERIFY(fixture.release({ 500, 500 }));
    QCOMPARE(markerLayer(board)->count(), 2);
    QVERIFY(markerLayer(board)->frameAt(0)->created());
    QVERIFY(markerLayer(board)->frameAt(1)->created());
    QCOMPARE(markerLayer(board)->frameAt(1)->point(), QPointF(500, 500));
    QVERIFY(!board.layer()->touchHeld());
    QCOMPARE(undoSteps(board), 2);
}

void LayerTest::quickSecondTapsAreTaps()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    board.changeAction(Board::MARKER_ACTION);
    QVERIFY(fixture.tap({ 300, 300 }));
    // Qt delivers a quick second press as a double click rather than a press. It must place a
    // marker as any press does, or fast tapping would lose every other marker.
    QVERIFY(fixture.doublePress({ 500, 300 }));
    QVERIFY(fixture.release({ 500, 300 }));
    QCOMPARE(markerLayer(board)->count(), 2);
    QCOMPARE(markerLayer(board)->frameAt(1)->point(), QPointF(500, 300));
    board.changeAction(Board::MOVE_ACTION);
    QVERIFY(fixture.tap({ 300, 300 }));
    // With the move tool the double press must begin a drag. The pointer goes from 300 to 500, and
    // the marker ends at 420, the same 80 short as in the drag with the marker tool.
    QVERIFY(fixture.doublePress({ 300, 300 }));
    QVERIFY(fixture.move({ 300, 500 }));
    QVERIFY(fixture.release({ 300, 500 }));
    QCOMPARE(markerLayer(board)->frameAt(0)->point(), QPointF(300, 420));
    // A double press on the bare board deselects, like a single one.
    QVERIFY(fixture.doublePress({ 700, 900 }));
    QVERIFY(fixture.release({ 700, 900 }));
    QCOMPARE(board.selectedFrame(), nullptr);
}

void LayerTest::removingTheSelectedMarkerDeselectsFirst()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 300, 300 }, QStringLiteral("home"));
    QVERIFY(marker);
    board.setSelectedFrame(marker);
    fixture.listenToBoard(
        { BoardEvent::FRAME_CHANGE, BoardEvent::MARKER_REMOVE, BoardEvent::MARKER_ADD });
    const int steps = undoSteps(board);
    // The argument is the current selection, which the call itself clears before it takes the
    // marker away. Listeners thus hear of the deselection while the marker is still on the board.
    board.removeFrame(board.selectedFrame());
    QCOMPARE(fixture.heard(), QStringList({ "boardFrameChange", "boardMarkerRemove" }));
    QCOMPARE(undoSteps(board), steps + 1);
    QCOMPARE(board.selectedFrame(), nullptr);
    board.undo();
    // Undo puts back the same object, not a copy, so pointers to a removed marker stay usable as
    // long as the history holds it.
    QCOMPARE(markerLayer(board)->frameAt(0), marker);
    QCOMPARE(fixture.heard().last(), QStringLiteral("boardMarkerAdd"));
    // Removing null is allowed and does nothing; the count stays at 1.
    board.removeFrame(nullptr);
    QCOMPARE(markerLayer(board)->count(), 1);
}

// A caption placed but not yet committed is not in the history: removing it leaves no step. A
// marker still being placed (the button held) is another matter: its gesture ends first, as the
// release would, so it is created and then removed, two steps.
void LayerTest::removingAnUncreatedItemLeavesNoStep()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    board.changeAction(Board::TEXT_ACTION);
    QVERIFY(fixture.tap({ 300, 300 }));
    frames::IFrame *caption = board.selectedFrame();
    // The tap leaves the caption selected and open for editing. It is in the layer already but
    // does not count as created, so the history does not know it.
    QVERIFY(caption && !caption->created());
    board.removeFrame(caption);
    QCOMPARE(board.layer()->frameLayer(Board::TEXT_LAYER)->count(), 0);
    QCOMPARE(undoSteps(board), 0);

    board.changeAction(Board::MARKER_ACTION);
    QVERIFY(fixture.press({ 300, 300 }));
    auto *drawing = dynamic_cast<MarkerFrame *>(markerLayer(board)->frameAt(0));
    QVERIFY(!drawing->created());
    // Ends the held gesture first, which records the placing, and then records the removal. The
    // release that follows finds no gesture and must add neither a marker nor a step.
    board.removeFrame(drawing);
    QVERIFY(fixture.release({ 300, 300 }));
    QCOMPARE(markerLayer(board)->count(), 0);
    QCOMPARE(undoSteps(board), 2);
    // Takes back the removal only, so the marker that was placed is on the board again.
    board.undo();
    QCOMPARE(markerLayer(board)->count(), 1);
}

void LayerTest::removeAllEmptiesEverything()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    QVERIFY(!mixedTeams(fixture).isEmpty());
    // Takes back only B's number, so all five markers are still there and the redo side holds one
    // step. That lets the test show that reset clears both sides of the history.
    board.undo();
    fixture.listenToBoard({ BoardEvent::MARKER_REMOVE });
    board.reset();
    QCOMPARE(fixture.heard().size(), 5);
    QCOMPARE(markerLayer(board)->count(), 0);
    QCOMPARE(undoSteps(board), 0);
    QCOMPARE(board.layer()->commandInvoker().redoCount(), 0);
    // With an empty history both calls must be harmless and bring nothing back.
    board.undo();
    board.redo();
    QCOMPARE(markerLayer(board)->count(), 0);
}

void LayerTest::markerListSkipsBallsAndTheOtherTeam()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    const QList<MarkerFrame *> made = mixedTeams(fixture);
    QVERIFY(!made.isEmpty());
    const int steps = undoSteps(board);
    const QList<MarkerFrame *> home = board.getMarkerList(QStringLiteral("home"));
    QCOMPARE(home, QList<MarkerFrame *>({ made[0], made[3] }));
    // The index is the place within the team's list, counted from 1. Marker 2 is fourth in the
    // layer but has index 2, because the away marker and the ball are not counted.
    QCOMPARE(home[0]->getProperty(QStringLiteral("index")).toInt(), 1);
    QCOMPARE(home[1]->getProperty(QStringLiteral("index")).toInt(), 2);
    const QList<MarkerFrame *> away = board.getMarkerList(QStringLiteral("away"));
    QCOMPARE(away, QList<MarkerFrame *>({ made[1], made[4] }));
    QCOMPARE(away[1]->getProperty(QStringLiteral("index")).toInt(), 2);
    // Asking for the lists sets no step in the history, although the index is kept as a property.
    QCOMPARE(undoSteps(board), steps);
}

void LayerTest::swapWithANeighbourOfTheOtherTeam()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    const QList<MarkerFrame *> made = mixedTeams(fixture);
    QVERIFY(!made.isEmpty());
    const int steps = undoSteps(board);
    // Direction 0 moves a marker one place towards the bottom, 1 towards the top. The place is
    // counted in the whole layer, not within the team: A goes from position 1 to 0 and passes home
    // marker 1.
    board.swapMarker(made[1], 0);
    QCOMPARE(order(board), QStringList({ "A", "1", "ball", "2", "B" }));
    QCOMPARE(undoSteps(board), steps + 1);
    // The home list keeps its order.
    QCOMPARE(board.getMarkerList(QStringLiteral("home")),
             QList<MarkerFrame *>({ made[0], made[3] }));
    // Marker 1 is now at position 1 and moves up to 2, so the neighbour it passes is the ball.
    board.swapMarker(made[0], 1);
    QCOMPARE(order(board), QStringList({ "A", "ball", "1", "2", "B" }));
    QCOMPARE(drawnOrder(board), order(board));
    board.undo();
    board.undo();
    QCOMPARE(order(board), QStringList({ "1", "A", "ball", "2", "B" }));
    QCOMPARE(drawnOrder(board), order(board));
    board.redo();
    QCOMPARE(order(board), QStringList({ "A", "1", "ball", "2", "B" }));
    QCOMPARE(drawnOrder(board), order(board));
}

void LayerTest::swapAtTheEndRecordsNothingButAnnounces()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    const QList<MarkerFrame *> made = mixedTeams(fixture);
    QVERIFY(!made.isEmpty());
    fixture.listenToBoard({ BoardEvent::TEAM_MEMBER_CHANGE });
    const int steps = undoSteps(board);
    // Marker 1 is already at the bottom and B at the top, so neither can move. Both calls still
    // announce the team change, so listeners cannot take that event as proof of a new order.
    board.swapMarker(made[0], 0);
    board.swapMarker(made[4], 1);
    QCOMPARE(order(board), QStringList({ "1", "A", "ball", "2", "B" }));
    QCOMPARE(undoSteps(board), steps);
    QCOMPARE(fixture.heard(), QStringList({ "boardTeamMemberChange", "boardTeamMemberChange" }));
}

void LayerTest::undoOfASwapAnnouncesNoRemoval()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    const QList<MarkerFrame *> made = mixedTeams(fixture);
    QVERIFY(!made.isEmpty());
    board.swapMarker(made[3], 0);
    board.setSelectedFrame(made[3]);
    fixture.listenToBoard({ BoardEvent::MARKER_REMOVE, BoardEvent::MARKER_ADD });
    board.undo();
    // Undo puts the whole layer back and announces all five markers as added, without any removal
    // before it. Listeners must therefore cope with an add for a marker they already know. The
    // selection survives as well.
    QCOMPARE(fixture.heard(), QStringList(5, QStringLiteral("boardMarkerAdd")));
    QCOMPARE(board.selectedFrame(), made[3]);
    QCOMPARE(order(board), QStringList({ "1", "A", "ball", "2", "B" }));
}

void LayerTest::turnMirrorsThroughTheCentre()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    const QList<MarkerFrame *> made = mixedTeams(fixture);
    QVERIFY(!made.isEmpty());
    // Moves A off the common row so that both coordinates are tested with a value of their own.
    // The baseline is read after this.
    made[1]->setPoint(100, 200);
    const QPointF ball = made[2]->point();
    const QPointF homePlayer = made[0]->point();
    const int steps = undoSteps(board);
    board.turnMarker(QStringLiteral("away"));
    // A point (x, y) goes to (806 - x, 1156 - y): A moves from (100, 200) to (706, 956) and B from
    // (500, 300) to (306, 856). The whole team turns in one step.
    QCOMPARE(made[1]->point(), QPointF(806 - 100, 1156 - 200));
    QCOMPARE(made[4]->point(), QPointF(806 - 500, 1156 - 300));
    QCOMPARE(made[2]->point(), ball);
    QCOMPARE(made[0]->point(), homePlayer);
    QCOMPARE(undoSteps(board), steps + 1);
    board.undo();
    QCOMPARE(made[1]->point(), QPointF(100, 200));
    board.reset();
    // After the reset there is no home marker left, and turning an empty team records nothing.
    board.turnMarker(QStringLiteral("home"));
    QCOMPARE(undoSteps(board), 0);
}

void LayerTest::removeTeamUndoRestoresStackingOrder()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    const QList<MarkerFrame *> made = mixedTeams(fixture);
    QVERIFY(!made.isEmpty());
    board.setSelectedFrame(made[3]);
    fixture.listenToBoard(
        { BoardEvent::MARKER_REMOVE, BoardEvent::MARKER_ADD, BoardEvent::FRAME_CHANGE });
    // Marker 2 is selected and belongs to the team, so the deselection is heard before the two
    // removals. The ball stays although it is a home item.
    board.removeTeam(QStringLiteral("home"));
    QCOMPARE(order(board), QStringList({ "A", "ball", "B" }));
    QCOMPARE(board.selectedFrame(), nullptr);
    QCOMPARE(fixture.heard(),
             QStringList({ "boardFrameChange", "boardMarkerRemove", "boardMarkerRemove" }));
    fixture.heard().clear();
    board.undo();
    QCOMPARE(order(board), QStringList({ "1", "A", "ball", "2", "B" }));
    // Only home members are announced as removed; every item comes back announced.
    QCOMPARE(fixture.heard(), QStringList(5, QStringLiteral("boardMarkerAdd")));
    fixture.heard().clear();
    board.redo();
    QCOMPARE(order(board), QStringList({ "A", "ball", "B" }));
    QCOMPARE(fixture.heard().count(QStringLiteral("boardMarkerRemove")), 2);
    QCOMPARE(drawnOrder(board), order(board));

    // Removals leave gaps in the stacking; what comes back, in the middle or on top, still
    // draws in the layer's order.
    MarkerFrame *top = fixture.placeMarker({ 600, 300 }, QStringLiteral("away"));
    top->setProperty(QStringLiteral("number"), QStringLiteral("C"));
    top->changeFrame();
    board.removeFrame(made[2]);
    QCOMPARE(order(board), QStringList({ "A", "B", "C" }));
    board.undo();
    QCOMPARE(order(board), QStringList({ "A", "ball", "B", "C" }));
    QCOMPARE(drawnOrder(board), order(board));
    // Back past C's number and C itself to before the team went.
    for (int step = 0; step < 3; ++step)
        board.undo();
    QCOMPARE(order(board), QStringList({ "1", "A", "ball", "2", "B" }));
    QCOMPARE(drawnOrder(board), order(board));
    for (int step = 0; step < 3; ++step)
        board.redo();
    QCOMPARE(order(board), QStringList({ "A", "ball", "B", "C" }));
    QCOMPARE(drawnOrder(board), order(board));
    // The fourth redo reaches the removal of the ball, which comes after the three steps just
    // replayed.
    board.redo();
    QCOMPARE(order(board), QStringList({ "A", "B", "C" }));
    // Takes the lowest marker away and then places a new one, so the new one must be drawn on top
    // even though the remaining markers no longer have consecutive places.
    board.removeFrame(made[1]);
    MarkerFrame *newest = fixture.placeMarker({ 700, 300 }, QStringLiteral("away"));
    newest->setProperty(QStringLiteral("number"), QStringLiteral("D"));
    newest->changeFrame();
    QCOMPARE(order(board), QStringList({ "B", "C", "D" }));
    QCOMPARE(drawnOrder(board), order(board));
    board.removeTeam(QStringLiteral("nobody"));
    QCOMPARE(board.layer()->commandInvoker().redoCount(), 0);
}

void LayerTest::teamColourChangeAndUndo()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    const QList<MarkerFrame *> made = mixedTeams(fixture);
    QVERIFY(!made.isEmpty());
    made[1]->setProperty(QStringLiteral("color"), 0x0000FF);
    made[4]->setProperty(QStringLiteral("color"), 0x00FF00);
    made[0]->setProperty(QStringLiteral("color"), 0xFF0000);
    fixture.listenToBoard({ BoardEvent::SET_PROPERTIES });
    // No marker is selected here, so the team change adds exactly one step. In
    // teamOperationsCommitThePendingEditFirst a selected marker with a pending edit makes it two.
    const int steps = undoSteps(board);
    board.changeTeamColor(QStringLiteral("away"), 0xFFFF00);
    QCOMPARE(made[1]->getProperty(QStringLiteral("color")).toUInt(), 0xFFFF00u);
    QCOMPARE(made[4]->getProperty(QStringLiteral("color")).toUInt(), 0xFFFF00u);
    QCOMPARE(made[0]->getProperty(QStringLiteral("color")).toUInt(), 0xFF0000u);
    QCOMPARE(undoSteps(board), steps + 1);
    QCOMPARE(fixture.heard().last(), QStringLiteral("boardSetProperties"));
    board.undo();
    // One undo gives each marker its own former colour back, not one colour for the whole team.
    QCOMPARE(made[1]->getProperty(QStringLiteral("color")).toUInt(), 0x0000FFu);
    QCOMPARE(made[4]->getProperty(QStringLiteral("color")).toUInt(), 0x00FF00u);
    QCOMPARE(made[0]->getProperty(QStringLiteral("color")).toUInt(), 0xFF0000u);
    QCOMPARE(made[0]->point(), QPointF(100, 300));
    // Nothing changes: no step, but the panels still hear about it.
    fixture.heard().clear();
    // After the undo A is 0x0000FF and B is 0x00FF00, so the first call still recolours B and
    // records the one step expected below. Only the repeat finds nothing to change, yet both calls
    // are announced.
    board.changeTeamColor(QStringLiteral("away"), 0x0000FF);
    board.changeTeamColor(QStringLiteral("away"), 0x0000FF);
    QCOMPARE(undoSteps(board), steps + 1);
    QCOMPARE(fixture.heard().size(), 2);
}

void LayerTest::teamNamePositionIsOneStep()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    const QList<MarkerFrame *> made = mixedTeams(fixture);
    QVERIFY(!made.isEmpty());
    const int steps = undoSteps(board);
    board.changeTeamNamePosition(QStringLiteral("home"), 2);
    QCOMPARE(made[0]->getProperty(QStringLiteral("position")).toInt(), 2);
    QCOMPARE(made[3]->getProperty(QStringLiteral("position")).toInt(), 2);
    // The away marker keeps the position 0 it started with, so the change stays within the team.
    QCOMPARE(made[1]->getProperty(QStringLiteral("position")).toInt(), 0);
    QCOMPARE(undoSteps(board), steps + 1);
    board.undo();
    QCOMPARE(made[3]->getProperty(QStringLiteral("position")).toInt(), 0);
}

void LayerTest::setTeamDataReplacesTheTeam()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    const QList<MarkerFrame *> made = mixedTeams(fixture);
    QVERIFY(!made.isEmpty());
    const std::unique_ptr<pugi::xml_document> away = board.getTeamData(QStringLiteral("away"));
    // The document holds A and B only, each as a child of the root element.
    QCOMPARE(std::distance(away->document_element().begin(), away->document_element().end()), 2);
    // A ball and an item of another type in the document are left out.
    pugi::xml_node extra = away->document_element().append_copy(made[2]->getData().node());
    Q_UNUSED(extra)
    away->document_element().append_child("object").append_attribute("type") = "line";
    const int steps = undoSteps(board);
    board.setTeamData(*away, QStringLiteral("home"));
    // Home markers 1 and 2 are gone, the home ball stays, and copies of A and B stand on top of
    // the layer. The copies belong to the home team whatever team the document was taken from.
    QCOMPARE(order(board), QStringList({ "A", "ball", "B", "A", "B" }));
    const QList<MarkerFrame *> home = board.getMarkerList(QStringLiteral("home"));
    QCOMPARE(home.size(), 2);
    // The items are built anew from the document at the same points, so the away team keeps its
    // own markers. Removing and adding together make one step.
    QVERIFY(home[0] != made[1]);
    QCOMPARE(home[0]->point(), made[1]->point());
    QCOMPARE(board.getMarkerList(QStringLiteral("away")),
             QList<MarkerFrame *>({ made[1], made[4] }));
    QCOMPARE(undoSteps(board), steps + 1);
    board.undo();
    QCOMPARE(order(board), QStringList({ "1", "A", "ball", "2", "B" }));
}

void LayerTest::documentRoundTripRecordsNothing()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    QVERIFY(!mixedTeams(fixture).isEmpty());
    board.changeAction(Board::MARKER_ACTION);
    QVERIFY(fixture.press({ 700, 700 })); // still being drawn: not in the document
    const std::unique_ptr<pugi::xml_document> document = board.getData();
    QVERIFY(fixture.release({ 700, 700 }));
    const pugi::xml_node root = document->document_element();
    QCOMPARE(QString::fromUtf8(root.name()), QStringLiteral("data"));
    QCOMPARE(QString::fromUtf8(root.attribute("field").value()), QStringLiteral("football1"));
    QCOMPARE(QString::fromUtf8(root.attribute("layout").value()), QStringLiteral("vertical"));
    QCOMPARE(QString::fromUtf8(root.attribute("size").value()), QStringLiteral("full"));
    // Five objects, not six: the marker whose button was still held when the document was made is
    // left out.
    QCOMPARE(std::distance(root.begin(), root.end()), 5);

    // Starts on another field, so that the field name read below can only have come from the
    // document.
    BoardFixture other(QStringLiteral("futsal"));
    int actions = 0;
    other.board().addEventListener(BoardEvent::ACTION_CHANGE, [&](events::Event &) { ++actions; });
    other.board().setData(*document);
    QCOMPARE(other.board().fieldName(), QStringLiteral("football1"));
    QCOMPARE(order(other.board()), QStringList({ "1", "A", "ball", "2", "B" }));
    QCOMPARE(undoSteps(other.board()), 0);
    // Loading announces the change of action once, not once per item.
    QCOMPARE(actions, 1);
    // Without a field attribute the board keeps its field and takes layout and size.
    document->document_element().remove_attribute("field");
    document->document_element().attribute("size").set_value("half-top");
    // Sets a field and a size that both differ from the document's earlier and present values, so
    // that the checks tell what was kept from what was taken: futsal stays, full becomes half-top.
    other.board().changeField(QStringLiteral("futsal"), QStringLiteral("vertical"),
                              QStringLiteral("full"));
    other.board().setData(*document);
    other.board().validateNow();
    QCOMPARE(other.board().fieldName(), QStringLiteral("futsal"));
    QCOMPARE(other.board().field()->size(), QStringLiteral("half-top"));
}

void LayerTest::teamOperationsCommitThePendingEditFirst_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("colour") << "colour";
    QTest::newRow("name place") << "namePosition";
    QTest::newRow("turn") << "turn";
    QTest::newRow("remove") << "remove";
    QTest::newRow("swap") << "swap";
    QTest::newRow("team document") << "teamData";
}

void LayerTest::teamOperationsCommitThePendingEditFirst()
{
    QFETCH(QString, operation);
    BoardFixture fixture;
    Board &board = fixture.board();
    const QList<MarkerFrame *> made = mixedTeams(fixture);
    QVERIFY(!made.isEmpty());
    MarkerFrame *one = made[0];
    const QString home = QStringLiteral("home");
    // The edit must be made on the selected marker, since leaving the selection is what commits
    // it. The baseline is read while the edit is still pending.
    board.setSelectedFrame(one);
    one->setProperty(QStringLiteral("number"), QStringLiteral("9"));
    const int steps = undoSteps(board);

    if (operation == "colour") {
        board.changeTeamColor(home, 0x00FF00);
    } else if (operation == "namePosition") {
        board.changeTeamNamePosition(home, 2);
    } else if (operation == "turn") {
        board.turnMarker(home);
    } else if (operation == "remove") {
        board.removeTeam(home);
    } else if (operation == "swap") {
        // Direction 1, because marker 1 is at the bottom and a move downwards would record
        // nothing.
        board.swapMarker(one, 1);
    } else {
        // The temporary document lives until the end of the whole statement, so it stays valid
        // while setTeamData reads it.
        board.setTeamData(*board.getTeamData(QStringLiteral("away")), home);
    }
    // The number edit and the team operation are two steps, the edit first.
    QCOMPARE(undoSteps(board), steps + 2);
    board.undo();
    // Only the team operation is undone. Had the two been recorded the other way round, or as one,
    // the marker would read 1 here instead of 9.
    QCOMPARE(order(board), QStringList({ "9", "A", "ball", "2", "B" }));
    QCOMPARE(one->getProperty(QStringLiteral("number")).toString(), QStringLiteral("9"));
    // Leaving the marker now records nothing: the undone operation can still be redone.
    board.layer()->changeFrame(nullptr);
    QCOMPARE(board.layer()->commandInvoker().redoCount(), 1);
    board.undo();
    QCOMPARE(one->getProperty(QStringLiteral("number")).toString(), QStringLiteral("1"));
    board.redo();
    board.redo();
    QCOMPARE(undoSteps(board), steps + 2);
}

void LayerTest::emptyTeamDocumentIsUndoable()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    QVERIFY(!mixedTeams(fixture).isEmpty());
    pugi::xml_document empty;
    // A document with a root and no items stands for a team without members, so loading it just
    // removes the present ones.
    empty.append_child("data");
    board.setTeamData(empty, QStringLiteral("home"));
    QCOMPARE(order(board), QStringList({ "A", "ball", "B" }));
    board.undo();
    QCOMPARE(order(board), QStringList({ "1", "A", "ball", "2", "B" }));
    board.redo();
    QCOMPARE(order(board), QStringList({ "A", "ball", "B" }));
    // With nothing to remove and nothing to bring, nothing is recorded.
    const int steps = undoSteps(board);
    // The home ball is still on the board, but it does not count as a member, so there is nothing
    // to remove.
    board.setTeamData(empty, QStringLiteral("home"));
    QCOMPARE(undoSteps(board), steps);
}

void LayerTest::itemsBackFromTheHistoryTakeBoardWideChanges()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *ball
        = fixture.placeMarker({ 200, 200 }, QStringLiteral("home"), MarkerFrame::BALL);
    MarkerFrame *player = fixture.placeMarker({ 400, 400 }, QStringLiteral("home"));
    QVERIFY(player);
    board.removeFrame(ball);
    board.removeFrame(player);
    // Both items are off the board when the field and the font change, so they cannot follow the
    // change as it happens. They have to catch up when undo brings them back.
    board.changeField(QStringLiteral("american1"), QStringLiteral("right"), QStringLiteral("full"));
    board.setFontFamily(Util::handFamily());
    board.validateNow();
    board.undo();
    board.undo();
    board.validateNow();
    QCOMPARE(markerLayer(board)->count(), 2);
    for (MarkerFrame *marker : { ball, player }) {
        // On a field laid out to the right, piece and label are both turned by -90 degrees. Font
        // and scale must be the board's present ones, not those from before the removal.
        QCOMPARE(marker->marker()->rotation(), -90.0);
        QCOMPARE(marker->label()->rotation(), -90.0);
        QCOMPARE(marker->label()->fontFamily(), Util::handFamily());
        QCOMPARE(marker->marker()->pieceScale(), board.frameScale());
    }
    // The kind of ball follows the field too: an item placed as the default field's ball returns
    // as an American one.
    QVERIFY(dynamic_cast<balls::AmericanBall *>(ball->marker()->ball()));
    // The field's label colour: black on the white american2 after a second change.
    board.removeFrame(player);
    // Changes the layout from right to vertical while only the player is away, so its rotation has
    // to go from -90 back to 0 on return.
    board.changeField(QStringLiteral("american2"), QStringLiteral("vertical"),
                      QStringLiteral("full"));
    board.validateNow();
    board.undo();
    board.validateNow();
    QCOMPARE(player->marker()->rotation(), 0.0);
    QCOMPARE(player->label()->nameColor(), board.field()->labelColor());
}

// Supplies the main function that runs the slots. The class with Q_OBJECT is declared in this
// source file, so the code moc generates for it is included after the class rather than built
// separately.
QTEST_MAIN(LayerTest)
#include "tst_layer.moc"
