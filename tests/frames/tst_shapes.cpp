/*
 * Drives a board with scripted presses, moves and releases and checks what becomes of line, curve,
 * rect, circle and polygon shapes: their extents, handles, undo steps, pixels and stored XML. A
 * test sets the pointer or touch target first, then builds its own BoardFixture, draws or loads a
 * shape, acts on it and compares the result in field units. Shapes are read through their frame:
 * the point is where the gesture began, the extents are signed, and handle positions are relative
 * to the point. The target lives in Config, outside the fixture, so it is the one setting that has
 * to be put back between tests. Changes made through the board may need validateNow() before they
 * are read.
 */
#include "support/BoardFixture.h"
#include "support/DarkEdge.h"
#include "support/PictureDifference.h"

#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/DragBackdrop.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/figures/FigureBase.h"
#include "pitchnote/figures/LineFigure.h"
#include "pitchnote/figures/PolygonFigure.h"
#include "pitchnote/frames/FigureFrameBase.h"
#include "pitchnote/frames/LineFrame.h"
#include "pitchnote/graphics/AnchorPoints.h"
#include "pitchnote/graphics/FigureAnchor.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace pitchnote;
using boards::Board;
using frames::FigureFrameBase;
using graphics::AnchorList;
using testing::BoardFixture;
using testing::ScreenPatch;

namespace {

// A dark edge is darker than both the mark and its ground by this share at least.
constexpr double EDGE_SHARE = 0.6;

// Picks the input model: "mobile" is the finger, which works from a lifted position, and "desktop"
// the pointer, which works from the exact spot. The tests call it before they build their fixture.
void setTarget(bool mobile)
{
    Config::setTarget(mobile ? QStringLiteral("mobile") : QStringLiteral("desktop"));
}

// Line and curve share one layer and the other three actions share the fill layer, so a count
// taken on a layer covers more than one kind of shape.
QString layerOf(const QString &action)
{
    if (action == Board::LINE_ACTION || action == Board::CURVE_ACTION)
        return Board::LINE_LAYER;
    return Board::FILL_LAYER;
}

int countIn(Board &board, const QString &layer)
{
    return board.layer()->frameLayer(layer)->count();
}

// The cast gives null when the item at that index is no figure frame, so a test that expects a
// shape finds out by comparing or verifying the pointer.
FigureFrameBase *shapeAt(Board &board, const QString &layer, int index = 0)
{
    return dynamic_cast<FigureFrameBase *>(board.layer()->frameLayer(layer)->frameAt(index));
}

int undoSteps(Board &board)
{
    return board.layer()->commandInvoker().undoCount();
}

// The extents keep their sign: a box pulled up and to the left of its point has a negative width
// and height, and tests compare those signs.
QSizeF sizeOf(FigureFrameBase *shape)
{
    return { shape->figure()->width(), shape->figure()->height() };
}

// Draws a shape with the tool from one field point to another, back in "move" afterwards.
// Null when a gesture was refused.
[[nodiscard]] FigureFrameBase *draw(BoardFixture &fixture, const QString &action,
                                    const QPointF &from, const QPointF &to)
{
    Board &board = fixture.board();
    // The tool has to be set before the press, since the action in force decides whether a press
    // draws a new shape or grabs an existing one.
    board.changeAction(action);
    if (!fixture.press(from) || !fixture.move(to) || !fixture.release(to))
        return nullptr;
    // Pending layout is settled here so that callers read final extents and handles straight after
    // drawing.
    board.validateNow();
    // The new frame is taken from the selection before the tool changes, because going back to
    // "move" leaves nothing selected. Callers that want handles must select the shape again.
    auto *shape = dynamic_cast<FigureFrameBase *>(board.selectedFrame());
    board.changeAction(Board::MOVE_ACTION);
    return shape;
}

// A line from (100, 500) to (400, 500) with two bend points, chosen before it is pulled out as
// the line panel does.
[[nodiscard]] FigureFrameBase *drawLineWithTwoBends(BoardFixture &fixture)
{
    Board &board = fixture.board();
    board.changeAction(Board::LINE_ACTION);
    if (!fixture.press({ 100, 500 }))
        return nullptr;
    // The press has already created and selected the line, so the bend count is set while the
    // gesture is still open. It becomes part of the creation, which is why callers find one undo
    // step and not two.
    board.selectedFrame()->setProperty(QStringLiteral("controlPoint"), 2);
    if (!fixture.move({ 400, 500 }) || !fixture.release({ 400, 500 }))
        return nullptr;
    board.changeAction(Board::MOVE_ACTION);
    // The line is looked up in its layer, as the change of action has dropped the selection. Index
    // 0 fits because the callers start from an empty board.
    return shapeAt(board, Board::LINE_LAYER);
}

// Handle positions in the shape's own units, relative to its point. The figure is redrawn at once
// before the read, so the list matches the current extents even if the normal update has not run
// yet.
AnchorList anchorsOf(FigureFrameBase *shape)
{
    shape->figure()->redrawNow();
    return shape->anchorPoints()->points();
}

// A board point of a handle of the shape.
QPointF handleOnBoard(FigureFrameBase *shape, int index)
{
    // Handles are stored relative to the point, so the same list gives other board positions once
    // the point moves. Tests use this to tell a handle that stayed put from one that travelled.
    return shape->point() + anchorsOf(shape).value(index);
}

// Drags one handle with a single move. The shape is selected first because handles show only on a
// selected shape, and the press lands on the handle's centre so that it ends exactly at the
// target. Callers use the desktop target, where no finger lift is added. A failing QVERIFY returns
// from this helper only: the failure is recorded, but the calling test carries on.
void dragHandle(BoardFixture &fixture, FigureFrameBase *shape, int index, const QPointF &to)
{
    fixture.board().setSelectedFrame(shape);
    const QPointF from = handleOnBoard(shape, index);
    QVERIFY(fixture.press(from));
    QVERIFY(fixture.move(to));
    QVERIFY(fixture.release(to));
    fixture.board().validateNow();
}

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data fills the table for
// its namesake, which then runs once per row with fresh QFETCH values.
class ShapesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test, so fonts are in place for every board built later.
    void initTestCase() { Util::installFonts(); }
    // Runs after each test and each row, failed ones too, so a desktop target cannot leak into the
    // next one.
    void cleanup() { setTarget(true); }

    void creationPullsItsAnchor_data();
    void creationPullsItsAnchor();
    void tooSmallNewShapeLeavesNoTrace_data();
    void tooSmallNewShapeLeavesNoTrace();
    void creationOffsetFollowsTheLayout_data();
    void creationOffsetFollowsTheLayout();

    void boxHandlesKeepTheOppositeCorner_data();
    void boxHandlesKeepTheOppositeCorner();
    void tooSmallReshapeSpringsBack();
    void handleBroughtBackRecordsNothing();
    void handleStaysInsideTheWindow();
    void wholeShapeDragStopsAtTheWindow_data();
    void wholeShapeDragStopsAtTheWindow();
    void touchDragHangsTheLowestEdgeAboveTheFinger_data();
    void touchDragHangsTheLowestEdgeAboveTheFinger();

    void polygonDefaultsAndUndoRestoreAllCorners();
    void lineBendPointsFollowUntilPlaced();
    void curveHandleStaysOnceDragged();
    void bendCountChangeIsOneUndoableStep();

    void thinLineTakesPressesOnlyOnItsHitStroke_data();
    void thinLineTakesPressesOnlyOnItsHitStroke();
    void drawingToolLeavesOnlyTheNewShapesHandles_data();
    void drawingToolLeavesOnlyTheNewShapesHandles();
    void handlesShowWhileSelected();
    void handlesShowOnEveryGround_data();
    void handlesShowOnEveryGround();
    void layerOperationsTreatShapesLikeMarkers_data();
    void layerOperationsTreatShapesLikeMarkers();
    void dragOnACrowdedBoardShowsTheBoardAsItIs_data();
    void dragOnACrowdedBoardShowsTheBoardAsItIs();

    void elementRoundTrip();
    void badElementsTakeASaneFormOrAreLeftOut_data();
    void badElementsTakeASaneFormOrAreLeftOut();
};

void ShapesTest::creationPullsItsAnchor_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QSizeF>("size");
    // From (200, 300) to (300, 500); a finger pulls the anchor 80 units above itself.
    for (const char *action : { "line", "curve", "rect", "circle", "polygon" }) {
        // The finger ends at y 500 and the anchor 80 above it at 420, so the height is 420 - 300 =
        // 120. The width is untouched by the lift.
        QTest::addRow("%s touch", action)
            << QString::fromLatin1(action) << true << QSizeF(100, 120);
        // The pointer has no lift: 500 - 300 gives the full height of 200.
        QTest::addRow("%s pointer", action)
            << QString::fromLatin1(action) << false << QSizeF(100, 200);
    }
}

// Creation is one undo step, and the frame outlives its removal: redo has to bring back the very
// same object with the same extents, not an equal copy.
void ShapesTest::creationPullsItsAnchor()
{
    QFETCH(QString, action);
    QFETCH(bool, mobile);
    QFETCH(QSizeF, size);
    setTarget(mobile);
    BoardFixture fixture;
    Board &board = fixture.board();
    // The 80 unit lift is a screen distance, so the expected sizes hold only while one field unit
    // is one screen unit.
    QCOMPARE(board.boardScale(), 1.0);
    FigureFrameBase *shape = draw(fixture, action, { 200, 300 }, { 300, 500 });
    QVERIFY(shape);
    QCOMPARE(shape->frameType(), action);
    QCOMPARE(shape->point(), QPointF(200, 300));
    QCOMPARE(sizeOf(shape), size);
    QVERIFY(shape->created());
    QCOMPARE(undoSteps(board), 1);
    const QString layer = layerOf(action);
    board.undo();
    QCOMPARE(countIn(board, layer), 0);
    board.redo();
    QCOMPARE(shapeAt(board, layer), shape);
    QCOMPARE(sizeOf(shape), size);
}

// The limit of 10 applies to each side on its own and ignores the sign. 9 by 9 is dropped although
// its diagonal is about 12.7, while 10 by 0 is kept because one side reaches the limit.
void ShapesTest::tooSmallNewShapeLeavesNoTrace_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("kept");
    for (const char *action : { "line", "curve", "rect", "circle", "polygon" }) {
        const QString name = QString::fromLatin1(action);
        QTest::addRow("%s tap", action) << name << QPointF(200, 300) << false;
        QTest::addRow("%s 9 by 9", action) << name << QPointF(209, 309) << false;
        QTest::addRow("%s 9 by -9", action) << name << QPointF(209, 291) << false;
        QTest::addRow("%s 10 across", action) << name << QPointF(210, 300) << true;
        QTest::addRow("%s 10 up", action) << name << QPointF(200, 290) << true;
    }
}

void ShapesTest::tooSmallNewShapeLeavesNoTrace()
{
    QFETCH(QString, action);
    QFETCH(QPointF, to);
    QFETCH(bool, kept);
    setTarget(false);
    BoardFixture fixture;
    Board &board = fixture.board();
    board.changeAction(action);
    QVERIFY(fixture.press({ 200, 300 }));
    // The tap row sends no move at all, so press and release alone must also end in a discarded
    // shape.
    if (to != QPointF(200, 300))
        QVERIFY(fixture.move(to));
    QVERIFY(fixture.release(to));
    // A discarded shape must leave the layer, the undo list and the selection as they were; a kept
    // one adds exactly one to each count and stays selected while its tool is active.
    QCOMPARE(countIn(board, layerOf(action)), kept ? 1 : 0);
    QCOMPARE(undoSteps(board), kept ? 1 : 0);
    QCOMPARE(board.selectedFrame() != nullptr, kept);
    // The discarded item goes for good once the event loop runs; nothing may still point at it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    board.validateNow();
    // The tool is still active, so this draws a second shape of 60 by 60. It shows that the board
    // works on after a discard: one shape in the layer if the first was dropped, two if it was
    // kept.
    QVERIFY(fixture.press({ 500, 600 }));
    QVERIFY(fixture.move({ 560, 660 }));
    QVERIFY(fixture.release({ 560, 660 }));
    QCOMPARE(countIn(board, layerOf(action)), kept ? 2 : 1);
}

void ShapesTest::creationOffsetFollowsTheLayout_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QSizeF>("size");
    // From (300, 400) to (300, 600) with a finger: the anchor sits 80 screen units above it,
    // which in field units points against the screen's downward direction of each layout.
    for (const char *action : { "line", "curve", "rect", "circle", "polygon" }) {
        const QString name = QString::fromLatin1(action);
        // Screen down is field +y here, so the anchor lands at (300, 520), which is 0 by 120 from
        // the start.
        QTest::addRow("%s vertical", action) << name << "vertical" << QSizeF(0, 120);
        // Screen down is field +x in this layout, so the lift takes 80 off x: the anchor lands at
        // (220, 600), giving -80 by 200.
        QTest::addRow("%s right", action) << name << "right" << QSizeF(-80, 200);
        // Screen down is field -x here, the mirror of "right", so the lift adds 80 to x and the
        // width comes out as +80.
        QTest::addRow("%s left", action) << name << "left" << QSizeF(80, 200);
    }
}

void ShapesTest::creationOffsetFollowsTheLayout()
{
    QFETCH(QString, action);
    QFETCH(QString, layout);
    QFETCH(QSizeF, size);
    setTarget(true);
    // The square limit of 1156 leaves room for the field's long side whichever way it is turned,
    // so the scale stays 1 in all three layouts and the 80 units can be compared directly.
    BoardFixture fixture(QStringLiteral("football1"), layout, QStringLiteral("full"), 1156, 1156);
    QCOMPARE(fixture.board().boardScale(), 1.0);
    FigureFrameBase *shape = draw(fixture, action, { 300, 400 }, { 300, 600 });
    QVERIFY(shape);
    QCOMPARE(sizeOf(shape), size);
}

void ShapesTest::boxHandlesKeepTheOppositeCorner_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QSizeF>("size");
    // The box runs from (200, 300) to (300, 400); the same field points in every layout.
    for (const char *layout : { "vertical", "right", "left" }) {
        for (const char *action : { "rect", "circle" }) {
            const QString name = QString::fromLatin1(action);
            const QString turn = QString::fromLatin1(layout);
            // The corner at (300, 400) stays, so the point moves to the handle and the box becomes
            // 300 - 150 by 400 - 350, that is 150 by 50.
            QTest::addRow("%s %s corner 0", layout, action)
                << turn << name << 0 << QPointF(150, 350) << QPointF(150, 350) << QSizeF(150, 50);
            // The fixed corner is the lower left one at (200, 400). Only the y of the point
            // changes, from 300 to 250, and the box grows to 150 by 150.
            QTest::addRow("%s %s corner 1", layout, action)
                << turn << name << 1 << QPointF(350, 250) << QPointF(200, 250) << QSizeF(150, 150);
            // The fixed corner is the upper right one at (300, 300). Only the x of the point
            // changes, to 250, which leaves 50 by 150.
            QTest::addRow("%s %s corner 2", layout, action)
                << turn << name << 2 << QPointF(250, 450) << QPointF(250, 300) << QSizeF(50, 150);
            // Handle 3 may cross the start: the point stays at (200, 300) and the extents turn
            // negative, 100 - 200 by 250 - 300. The box is not flipped to make them positive.
            QTest::addRow("%s %s corner 3 past the start", layout, action)
                << turn << name << 3 << QPointF(100, 250) << QPointF(200, 300) << QSizeF(-100, -50);
        }
    }
}

void ShapesTest::boxHandlesKeepTheOppositeCorner()
{
    QFETCH(QString, layout);
    QFETCH(QString, action);
    QFETCH(int, handle);
    QFETCH(QPointF, to);
    QFETCH(QPointF, point);
    QFETCH(QSizeF, size);
    setTarget(false);
    BoardFixture fixture(QStringLiteral("football1"), layout, QStringLiteral("full"), 1156, 1156);
    Board &board = fixture.board();
    FigureFrameBase *shape = draw(fixture, action, { 200, 300 }, { 300, 400 });
    QVERIFY(shape);
    // Handles run upper left, upper right, lower left, lower right, so the numbers of two opposite
    // corners add up to 3: 0 faces 3 and 1 faces 2.
    const QPointF opposite = handleOnBoard(shape, 3 - handle);
    dragHandle(fixture, shape, handle, to);
    QCOMPARE(shape->point(), point);
    QCOMPARE(sizeOf(shape), size);
    QCOMPARE(handleOnBoard(shape, 3 - handle), opposite);
    // The handles sit on the corners of the box, never on the ellipse.
    const AnchorList corners = anchorsOf(shape);
    QCOMPARE(corners,
             AnchorList({ QPointF(0, 0), QPointF(size.width(), 0), QPointF(0, size.height()),
                          QPointF(size.width(), size.height()) }));
    // One step for the drawing and one for the reshape. Point and extents belong to the same step,
    // so a single undo must bring back both.
    QCOMPARE(undoSteps(board), 2);
    board.undo();
    QCOMPARE(shape->point(), QPointF(200, 300));
    QCOMPARE(sizeOf(shape), QSizeF(100, 100));
    board.redo();
    QCOMPARE(shape->point(), point);
    QCOMPARE(sizeOf(shape), size);
}

// The same limit of 10 as for new shapes, with another outcome: an existing shape is not removed
// but returns to the box it had before the drag, and no undo step is recorded. Here the drag would
// leave 5 by 8.
void ShapesTest::tooSmallReshapeSpringsBack()
{
    setTarget(false);
    BoardFixture fixture;
    Board &board = fixture.board();
    FigureFrameBase *shape = draw(fixture, Board::RECT_ACTION, { 200, 300 }, { 300, 400 });
    QVERIFY(shape);
    // Handle 0 pulled almost onto the far corner: both sides shorter than 10.
    dragHandle(fixture, shape, 0, { 295, 392 });
    QCOMPARE(shape->point(), QPointF(200, 300));
    QCOMPARE(sizeOf(shape), QSizeF(100, 100));
    QCOMPARE(anchorsOf(shape).value(3), QPointF(100, 100));
    QCOMPARE(undoSteps(board), 1);
    // No handle may remain held after the shape has sprung back.
    QCOMPARE(shape->anchorPoints()->selectedIndex(), -1);
}

// Whether a reshape counts as a step depends on the net change between press and release, not on
// whether moves took place. The handle goes out to (360, 470) and back, so only the drawing is
// left in the undo list.
void ShapesTest::handleBroughtBackRecordsNothing()
{
    setTarget(false);
    BoardFixture fixture;
    Board &board = fixture.board();
    FigureFrameBase *shape = draw(fixture, Board::RECT_ACTION, { 200, 300 }, { 300, 400 });
    QVERIFY(shape);
    board.setSelectedFrame(shape);
    QVERIFY(fixture.press({ 300, 400 }));
    QVERIFY(fixture.move({ 360, 470 }));
    QVERIFY(fixture.move({ 300, 400 }));
    QVERIFY(fixture.release({ 300, 400 }));
    QCOMPARE(undoSteps(board), 1);
}

void ShapesTest::handleStaysInsideTheWindow()
{
    setTarget(false);
    BoardFixture fixture;
    Board &board = fixture.board();
    const QSizeF window = board.windowSize();
    FigureFrameBase *shape = draw(fixture, Board::RECT_ACTION, { 200, 300 }, { 300, 400 });
    QVERIFY(shape);
    dragHandle(fixture, shape, 3, { window.width() + 100, window.height() + 150 });
    // Both coordinates are held at the window's edge, so the handle ends in the corner itself and
    // not at the requested 100 and 150 beyond it.
    QCOMPARE(handleOnBoard(shape, 3), QPointF(window.width(), window.height()));
    // With handle 3 already in the far corner, clamping handle 0 to (0, 0) makes the box cover the
    // window exactly, which is what the size check relies on.
    dragHandle(fixture, shape, 0, { -50, -70 });
    QCOMPARE(shape->point(), QPointF(0, 0));
    QCOMPARE(sizeOf(shape), window);
}

void ShapesTest::wholeShapeDragStopsAtTheWindow_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPointF>("expected");
    // A 100 by 100 box from (400, 400), pulled towards positive or negative extents and grabbed
    // in its middle; the window is the whole field, 806 by 1156.
    for (const char *layout : { "vertical", "right", "left" }) {
        const QString name = QString::fromLatin1(layout);
        // The grab point lies 50 in from the point, so the pointer at (10, 10) asks for (-40,
        // -40), and the box stops at (0, 0).
        QTest::addRow("%s positive, past the top left", layout)
            << name << QPointF(500, 500) << QPointF(10, 10) << QPointF(0, 0);
        // The pointer asks for (740, 1090), but a box reaching 100 further right and down has to
        // stop at 806 - 100 and 1156 - 100.
        QTest::addRow("%s positive, past the bottom right", layout)
            << name << QPointF(500, 500) << QPointF(790, 1140) << QPointF(706, 1056);
        // With negative extents the point is the lower right corner. The drag asks for (70, 70),
        // and the box, reaching 100 back from there, stops at (100, 100).
        QTest::addRow("%s negative, past the top left", layout)
            << name << QPointF(300, 300) << QPointF(20, 20) << QPointF(100, 100);
        // The box lies wholly up and left of its point, so the point itself may go as far as the
        // window's corner.
        QTest::addRow("%s negative, past the bottom right", layout)
            << name << QPointF(300, 300) << QPointF(900, 1300) << QPointF(806, 1156);
        // Nothing is clamped: the point keeps its 50 by 50 distance from the pointer, giving (550,
        // 650).
        QTest::addRow("%s inside", layout)
            << name << QPointF(300, 300) << QPointF(500, 600) << QPointF(550, 650);
    }
}

void ShapesTest::wholeShapeDragStopsAtTheWindow()
{
    QFETCH(QString, layout);
    QFETCH(QPointF, end);
    QFETCH(QPointF, to);
    QFETCH(QPointF, expected);
    setTarget(false);
    BoardFixture fixture(QStringLiteral("football1"), layout, QStringLiteral("full"), 1156, 1156);
    Board &board = fixture.board();
    QCOMPARE(board.windowSize(), QSizeF(806, 1156));
    FigureFrameBase *shape = draw(fixture, Board::RECT_ACTION, { 400, 400 }, end);
    QVERIFY(shape);
    // The mean of both corners is the middle for positive and negative extents alike, and it is
    // far enough from the corners that no handle takes the press.
    const QPointF middle = (QPointF(400, 400) + end) / 2;
    QVERIFY(fixture.press(middle));
    QCOMPARE(board.selectedFrame(), shape);
    QVERIFY(fixture.move(to));
    QVERIFY(fixture.release(to));
    QCOMPARE(shape->point(), expected);
    QCOMPARE(undoSteps(board), 2);
}

// Across the screen the box keeps its grip under the finger; along the screen's vertical the grip
// is replaced by the offset. In "vertical" the lowest point is 100 below the start, so y is 700 -
// 80 - 100 = 520. Pulled up, the start itself is lowest and y is 700 - 80 = 620. In "left" screen
// down is field -x, so x is 100 + 80 = 180, and 280 when the box also reaches 100 that way.
void ShapesTest::touchDragHangsTheLowestEdgeAboveTheFinger_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPointF>("expected");
    // A box at (300, 400) grabbed in its middle. The offset is 80 screen units towards the
    // screen's bottom plus the box's point that lies lowest on the screen.
    QTest::newRow("vertical") << "vertical" << QSizeF(100, 100) << QPointF(350, 700)
                              << QPointF(300, 520);
    QTest::newRow("vertical, pulled up")
        << "vertical" << QSizeF(100, -100) << QPointF(350, 700) << QPointF(300, 620);
    QTest::newRow("right") << "right" << QSizeF(100, 100) << QPointF(700, 450) << QPointF(520, 400);
    QTest::newRow("right, pulled left")
        << "right" << QSizeF(-100, 100) << QPointF(700, 450) << QPointF(620, 400);
    QTest::newRow("left") << "left" << QSizeF(100, 100) << QPointF(100, 450) << QPointF(180, 400);
    QTest::newRow("left, pulled left")
        << "left" << QSizeF(-100, 100) << QPointF(100, 450) << QPointF(280, 400);
}

void ShapesTest::touchDragHangsTheLowestEdgeAboveTheFinger()
{
    QFETCH(QString, layout);
    QFETCH(QSizeF, size);
    QFETCH(QPointF, to);
    QFETCH(QPointF, expected);
    setTarget(true);
    BoardFixture fixture(QStringLiteral("football1"), layout, QStringLiteral("full"), 1156, 1156);
    Board &board = fixture.board();
    QCOMPARE(board.boardScale(), 1.0);
    // The box is loaded, not drawn, because a finger drawing it would lift the anchor and alter
    // the extents. The chained arg() calls fill the lowest marker left each time, at every place
    // it occurs: width for %1, height for %2, layout for %3.
    const QString text
        = QStringLiteral("<data layout=\"%3\"><object type=\"rect\" x=\"300\" y=\"400\">"
                         "<anchor><point><x>0</x><y>0</y></point><point><x>%1</x><y>0</y></point>"
                         "<point><x>0</x><y>%2</y></point><point><x>%1</x><y>%2</y></point>"
                         "</anchor></object></data>")
              .arg(size.width())
              .arg(size.height())
              .arg(layout);
    pugi::xml_document document;
    document.load_string(text.toUtf8().constData());
    board.setData(document);
    board.validateNow();
    FigureFrameBase *shape = shapeAt(board, Board::FILL_LAYER);
    const QPointF middle = QPointF(300, 400) + QPointF(size.width(), size.height()) / 2;
    QVERIFY(fixture.press(middle));
    QCOMPARE(board.selectedFrame(), shape);
    QVERIFY(fixture.move(to));
    QVERIFY(fixture.release(to));
    QCOMPARE(shape->point(), expected);
}

void ShapesTest::polygonDefaultsAndUndoRestoreAllCorners()
{
    setTarget(false);
    BoardFixture fixture;
    Board &board = fixture.board();
    FigureFrameBase *shape = draw(fixture, Board::POLYGON_ACTION, { 200, 200 }, { 300, 260 });
    QVERIFY(shape);
    // Corners run around the outline, so the pulled one is number 2. Until a corner is placed by
    // hand, corners 1 and 3 sit at half the width, on the start's and the far corner's height: 50
    // of 100 here.
    const AnchorList pulled { { 0, 0 }, { 50, 0 }, { 100, 60 }, { 50, 60 } };
    QCOMPARE(anchorsOf(shape), pulled);

    dragHandle(fixture, shape, 1, { 260, 180 });
    // The handle is at (260, 180) on the board, which is (60, -20) from the point at (200, 200).
    const AnchorList bent { { 0, 0 }, { 60, -20 }, { 100, 60 }, { 50, 60 } };
    QCOMPARE(anchorsOf(shape), bent);
    // Once a corner is placed, pulling the far corner leaves both side corners.
    dragHandle(fixture, shape, 2, { 320, 300 });
    const AnchorList far { { 0, 0 }, { 60, -20 }, { 120, 100 }, { 50, 60 } };
    QCOMPARE(anchorsOf(shape), far);
    // Moving the start keeps the other three corners where they are on the board.
    dragHandle(fixture, shape, 0, { 190, 210 });
    QCOMPARE(shape->point(), QPointF(190, 210));
    // The start moved by (-10, 10), so the other corners, fixed on the board, each shift by (10,
    // -10) relative to it: (120, 100) becomes (130, 90).
    const AnchorList moved { { 0, 0 }, { 70, -30 }, { 130, 90 }, { 60, 50 } };
    QCOMPARE(anchorsOf(shape), moved);

    // The drawing and three handle drags. The first undo below has to restore the point as well as
    // the corners, since only the last drag changed both.
    QCOMPARE(undoSteps(board), 4);
    board.undo();
    QCOMPARE(shape->point(), QPointF(200, 200));
    QCOMPARE(anchorsOf(shape), far);
    board.undo();
    QCOMPARE(anchorsOf(shape), bent);
    board.undo();
    QCOMPARE(anchorsOf(shape), pulled);
    board.redo();
    board.redo();
    board.redo();
    QCOMPARE(shape->point(), QPointF(190, 210));
    QCOMPARE(anchorsOf(shape), moved);
}

void ShapesTest::lineBendPointsFollowUntilPlaced()
{
    setTarget(false);
    BoardFixture fixture;
    Board &board = fixture.board();
    FigureFrameBase *line = drawLineWithTwoBends(fixture);
    QVERIFY(line);
    QCOMPARE(undoSteps(board), 1);
    // The list holds start, end and then the bends. Unplaced bends divide the line evenly: two
    // bends on 300 units sit at 100 and 200.
    QCOMPARE(anchorsOf(line), AnchorList({ { 0, 0 }, { 300, 0 }, { 100, 0 }, { 200, 0 } }));
    dragHandle(fixture, line, 1, { 700, 800 });
    // The end is now (600, 300) from the start and the bends follow to one third and two thirds of
    // that.
    QCOMPARE(anchorsOf(line), AnchorList({ { 0, 0 }, { 600, 300 }, { 200, 100 }, { 400, 200 } }));
    dragHandle(fixture, line, 2, { 300, 700 });
    dragHandle(fixture, line, 1, { 500, 500 });
    // Placing one bend pins them all: bend 3 was not dragged itself, yet it stays at (400, 200)
    // when the end moves to (400, 0).
    QCOMPARE(anchorsOf(line), AnchorList({ { 0, 0 }, { 400, 0 }, { 200, 200 }, { 400, 200 } }));
    // Moving the start keeps placed bend points where they are on the board.
    dragHandle(fixture, line, 0, { 150, 450 });
    QCOMPARE(line->point(), QPointF(150, 450));
    // The start moved by (50, -50), so the end and both bends shift by (-50, 50) relative to it
    // and keep their places on the board.
    QCOMPARE(anchorsOf(line), AnchorList({ { 0, 0 }, { 350, 50 }, { 150, 250 }, { 350, 250 } }));
}

void ShapesTest::curveHandleStaysOnceDragged()
{
    setTarget(false);
    BoardFixture fixture;
    Board &board = fixture.board();
    FigureFrameBase *curve = draw(fixture, Board::CURVE_ACTION, { 100, 500 }, { 500, 500 });
    QVERIFY(curve);
    // A curve lists its handle between start and end, unlike a line, whose end is number 1. The
    // undragged handle sits halfway, at 200 of 400.
    QCOMPARE(anchorsOf(curve), AnchorList({ { 0, 0 }, { 200, 0 }, { 400, 0 } }));
    // Before the handle is dragged it stays at the middle.
    dragHandle(fixture, curve, 0, { 100, 300 });
    QCOMPARE(anchorsOf(curve), AnchorList({ { 0, 0 }, { 200, 100 }, { 400, 200 } }));
    dragHandle(fixture, curve, 1, { 300, 200 });
    // The board point (300, 200) less the start at (100, 300).
    QCOMPARE(anchorsOf(curve).value(1), QPointF(200, -100));
    dragHandle(fixture, curve, 0, { 100, 500 });
    QCOMPARE(curve->point(), QPointF(100, 500));
    // Compared on the board and not relative to the point, since the start has moved by 200 and a
    // placed handle must not travel with it.
    QCOMPARE(handleOnBoard(curve, 1), QPointF(300, 200));
    QCOMPARE(undoSteps(board), 4);
}

// Lowering the bend count throws bend positions away, so the step has to remember them: undo must
// bring back the count and also the bend that was placed by hand.
void ShapesTest::bendCountChangeIsOneUndoableStep()
{
    setTarget(false);
    BoardFixture fixture;
    Board &board = fixture.board();
    FigureFrameBase *line = drawLineWithTwoBends(fixture);
    QVERIFY(line);
    dragHandle(fixture, line, 3, { 300, 650 });
    const AnchorList bent = anchorsOf(line);
    QCOMPARE(undoSteps(board), 2);

    board.setSelectedFrame(line);
    line->setProperty(QStringLiteral("controlPoint"), 0);
    board.validateNow();
    // With no bends only start and end remain, and the change counts as one step, however many
    // bends it removes.
    QCOMPARE(anchorsOf(line), AnchorList({ { 0, 0 }, { 300, 0 } }));
    QCOMPARE(undoSteps(board), 3);
    board.undo();
    QCOMPARE(line->getProperty(QStringLiteral("controlPoint")).toInt(), 2);
    QCOMPARE(anchorsOf(line), bent);
    QCOMPARE(undoSteps(board), 2);
    board.redo();
    QCOMPARE(anchorsOf(line).size(), 2);
}

void ShapesTest::thinLineTakesPressesOnlyOnItsHitStroke_data()
{
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<double>("distance");
    QTest::addColumn<bool>("selects");
    // Half the hit stroke: 15 units with a pointer, touchValue (40 at scale 1) with a finger.
    QTest::newRow("pointer on the line") << false << 0.0 << true;
    QTest::newRow("pointer 13 off") << false << 13.0 << true;
    QTest::newRow("pointer 17 off") << false << 17.0 << false;
    // The press is about 85 units off the middle in x and in y, still inside the 400 by 400 box,
    // so this row fails if the bounding box takes presses.
    QTest::newRow("pointer inside the box, far off") << false << 120.0 << false;
    QTest::newRow("touch 38 off") << true << 38.0 << true;
    QTest::newRow("touch 42 off") << true << 42.0 << false;
    QTest::newRow("touch inside the box, far off") << true << 120.0 << false;
}

void ShapesTest::thinLineTakesPressesOnlyOnItsHitStroke()
{
    QFETCH(bool, mobile);
    QFETCH(double, distance);
    QFETCH(bool, selects);
    setTarget(mobile);
    BoardFixture fixture;
    Board &board = fixture.board();
    // A finger pulls the end 80 units above itself.
    const QPointF to(500, mobile ? 780 : 700);
    FigureFrameBase *line = draw(fixture, Board::LINE_ACTION, { 100, 300 }, to);
    QVERIFY(line);
    // Nothing may be selected beforehand, or the tap's own effect could not be told apart.
    QVERIFY(!board.selectedFrame());
    // A diagonal line; the press lands off its middle at right angles to it.
    const QSizeF size = sizeOf(line);
    QCOMPARE(size.width(), size.height());
    const QPointF middle = line->point() + QPointF(size.width(), size.height()) / 2;
    // The vector (1, -1) is at right angles to the line's (1, 1) and has length √2, so dividing by
    // √2 makes the offset exactly the wanted distance. For 13 units that is about (9.2, -9.2).
    const QPointF at = middle + QPointF(distance, -distance) / std::sqrt(2.0);
    QVERIFY(fixture.tap(at));
    QCOMPARE(board.selectedFrame() == line, selects);
}

// The end handle's number depends on the shape's handle order: 1 for a line, 2 for a curve, whose
// bend handle comes before it, and 3 for a box.
void ShapesTest::drawingToolLeavesOnlyTheNewShapesHandles_data()
{
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("endHandle");
    for (const bool mobile : { false, true }) {
        const char *model = mobile ? "touch" : "pointer";
        QTest::addRow("%s, line", model) << mobile << QString(Board::LINE_ACTION) << 1;
        QTest::addRow("%s, curve", model) << mobile << QString(Board::CURVE_ACTION) << 2;
        QTest::addRow("%s, rect", model) << mobile << QString(Board::RECT_ACTION) << 3;
    }
}

void ShapesTest::drawingToolLeavesOnlyTheNewShapesHandles()
{
    QFETCH(bool, mobile);
    QFETCH(QString, action);
    QFETCH(int, endHandle);
    setTarget(mobile);
    BoardFixture fixture;
    Board &board = fixture.board();
    const QString layer = layerOf(action);
    board.changeAction(action);
    QVERIFY(fixture.drag({ 100, 300 }, { { 300, 400 }, { 500, 450 } }));
    board.validateNow();
    FigureFrameBase *first = shapeAt(board, layer, 0);
    QVERIFY(first);
    // While the drawing tool stays active the new shape remains selected with its handles live,
    // which is what makes the next press ambiguous. A press on a handle reshapes; a press
    // elsewhere on the shape must draw.
    QCOMPARE(board.selectedFrame(), first);
    const QPointF place = first->point();
    const QSizeF size = sizeOf(first);

    // A drag that starts on the shape just drawn, away from its handles, draws the next one.
    const QPointF on = place + QPointF(size.width(), size.height()) * 0.25;
    // A quarter of the way along lies between a curve's start handle and its middle one, clear of
    // both. The drag runs straight down, so the second shape has no width but enough height to be
    // kept.
    QVERIFY(fixture.drag(on, { { on.x(), on.y() + 100 }, { on.x(), on.y() + 200 } }));
    board.validateNow();
    QCOMPARE(countIn(board, layer), 2);
    QCOMPARE(first->point(), place);
    QCOMPARE(sizeOf(first), size);
    FigureFrameBase *second = shapeAt(board, layer, 1);
    QCOMPARE(board.selectedFrame(), second);

    // The new shape's own handles still reshape it.
    const QSizeF secondSize = sizeOf(second);
    const QPointF end = handleOnBoard(second, endHandle);
    QVERIFY(fixture.drag(end, { { end.x() + 30, end.y() + 20 }, { end.x() + 60, end.y() + 40 } }));
    board.validateNow();
    QCOMPARE(countIn(board, layer), 2);
    // Only a change of size is asked for. The second rect has no width, so its handles 2 and 3
    // share one spot and either may take the press.
    QVERIFY(sizeOf(second) != secondSize);
    QCOMPARE(sizeOf(first), size);
}

void ShapesTest::handlesShowWhileSelected()
{
    setTarget(false);
    BoardFixture fixture;
    Board &board = fixture.board();
    FigureFrameBase *shape = draw(fixture, Board::RECT_ACTION, { 200, 300 }, { 400, 500 });
    QVERIFY(shape);
    // Drawing ended with a return to "move", which dropped the selection, so the handles must be
    // hidden until the shape is selected again.
    QVERIFY(!shape->anchorPoints()->isVisible());
    board.setSelectedFrame(shape);
    QVERIFY(shape->anchorPoints()->isVisible());
    // The hover is over handle 3, which must turn red while the others stay yellow. Events are
    // processed before the grab so that the new colour has been painted.
    QVERIFY(fixture.hover({ 400, 500 }));
    board.validateNow();
    QApplication::processEvents();
    const QImage screen = board.viewport()->grab().toImage();
    // Maps a field point to its viewport pixel and drops the alpha byte, so the result compares
    // with a plain RGB value.
    const auto colorAt = [&](const QPointF &at) {
        return QColor(screen.pixel(fixture.toViewport(at).toPoint())).rgb() & 0xFFFFFF;
    };
    QCOMPARE(colorAt({ 400, 500 }), QRgb(0xFF0000));
    QCOMPARE(colorAt({ 200, 300 }), QRgb(0xFFFF00));
    QCOMPARE(colorAt({ 400, 300 }), QRgb(0xFFFF00));
    // Pictures of the board leave the handles out.
    const QImage picture = board.getBitmapData(board.imageWidth(), board.imageHeight(), 1, {});
    // The picture starts at the bleed: its pixel (197, 297) shows the board's point (200, 300).
    const QPoint corner(200 - Board::BLEED, 300 - Board::BLEED);
    QVERIFY((picture.pixel(corner) & 0xFFFFFF) != 0xFFFF00);
    // Taking the picture must not leave the handles hidden on the live board.
    QVERIFY(shape->anchorPoints()->isVisible());
}

void ShapesTest::handlesShowOnEveryGround_data()
{
    testing::addGroundRows();
}

// A handle is a light disc in a dark rim: on grass the disc shows, on white fields the rim, at
// least a pixel and a half of it at every scale and in every layout.
void ShapesTest::handlesShowOnEveryGround()
{
    QFETCH(QString, field);
    QFETCH(QString, layout);
    QFETCH(double, scale);
    setTarget(false);
    // The field's long side is 1156 units, so limiting the view to that times the scale makes the
    // board come out at the wanted scale.
    const int limit = int(std::lround(1156 * scale));
    BoardFixture fixture(field, layout, QStringLiteral("full"), limit, limit);
    Board &board = fixture.board();
    FigureFrameBase *line = draw(fixture, Board::LINE_ACTION, { 150, 300 }, { 350, 300 });
    QVERIFY(line);
    board.setSelectedFrame(line);
    board.validateNow();
    // The radius as painted, in viewport pixels, which is the unit the patch and the walk below
    // are measured in.
    const double radius = graphics::FigureAnchor::RADIUS * board.frameScale() * board.boardScale();
    // Away from the line, on both sides of it.
    const QList<std::pair<QPointF, QList<QPointF>>> handles {
        { { 150, 300 }, { { -1, -1 }, { -1, 1 } } },
        { { 350, 300 }, { { 1, -1 }, { 1, 1 } } },
    };
    for (const auto &[at, ways] : handles) {
        const QPointF centre = fixture.toViewport(at);
        // The patch reaches at least 7 pixels beyond the rim and the walk only 4, so the walk
        // stays within the grabbed pixels.
        const ScreenPatch patch(board.viewport(), centre, int(radius) + 8);
        for (const QPointF &way : ways) {
            // The direction is found by mapping a neighbouring field point and taking the
            // difference, so it is right in turned layouts too. Scaled to length 1, it lets the
            // walk be given in pixels.
            QPointF onScreen = fixture.toViewport(at + way) - centre;
            onScreen /= std::hypot(onScreen.x(), onScreen.y());
            const testing::EdgeWalk walk = patch.walk(centre, centre + (radius + 4) * onScreen);
            QVERIFY2(walk.darkEdge(EDGE_SHARE),
                     qPrintable(QStringLiteral("inside %1, ground %2, darkest %3")
                                    .arg(walk.inside)
                                    .arg(walk.ground)
                                    .arg(walk.darkest)));
        }
    }
}

void ShapesTest::layerOperationsTreatShapesLikeMarkers_data()
{
    QTest::addColumn<QString>("action");
    for (const char *action : { "line", "curve", "rect", "circle", "polygon" })
        QTest::newRow(action) << QString::fromLatin1(action);
}

void ShapesTest::layerOperationsTreatShapesLikeMarkers()
{
    QFETCH(QString, action);
    setTarget(false);
    BoardFixture fixture;
    Board &board = fixture.board();
    const QString layer = layerOf(action);
    FigureFrameBase *shape = draw(fixture, action, { 200, 300 }, { 400, 500 });
    QVERIFY(shape);
    graphics::AnchorPoints *anchors = shape->anchorPoints();
    // The handles are children of the board's common anchor sublayer and not of the shape. They do
    // not follow the shape's visibility, position or removal by themselves, and the checks below
    // cover each of these.
    QCOMPARE(anchors->parentItem(), board.layer()->anchorLayer());

    // Hiding or locking its layer drops the selection and its handles.
    board.setSelectedFrame(shape);
    board.changeVisible(layer, false);
    QCOMPARE(board.selectedFrame(), nullptr);
    QVERIFY(!anchors->isVisible());
    board.changeVisible(layer, true);
    // The tool's name reaches the same layer, and the same rule.
    board.setSelectedFrame(shape);
    board.changeVisible(action, false);
    QVERIFY(!board.layer()->frameLayer(layer)->isVisible());
    QCOMPARE(board.selectedFrame(), nullptr);
    QVERIFY(!anchors->isVisible());
    board.changeVisible(action, true);
    board.setSelectedFrame(shape);
    board.changeLayerEvent(action, false);
    QCOMPARE(board.selectedFrame(), nullptr);
    board.changeLayerEvent(action, true);
    board.changeLayerEvent(layer, false);
    // The middle of the 200 by 200 extent lies on all five kinds of shape, so the same tap must
    // miss while the layer is locked and select once it is unlocked.
    QVERIFY(fixture.tap({ 300, 400 }));
    QCOMPARE(board.selectedFrame(), nullptr);
    board.changeLayerEvent(layer, true);
    QVERIFY(fixture.tap({ 300, 400 }));
    QCOMPARE(board.selectedFrame(), shape);

    // Removal is a step; the handles leave the anchor sublayer and come back with the shape.
    const int steps = undoSteps(board);
    board.removeFrame(shape);
    QCOMPARE(countIn(board, layer), 0);
    QVERIFY(!board.layer()->anchorLayer()->childItems().contains(anchors));
    QCOMPARE(undoSteps(board), steps + 1);
    board.undo();
    QCOMPARE(shapeAt(board, layer), shape);
    QCOMPARE(anchors->parentItem(), board.layer()->anchorLayer());
    // The handle group is placed at the shape's point on the board, and undo has to restore that
    // place along with its parent.
    QCOMPARE(anchors->pos(), QPointF(200, 300));
    board.reset();
    QCOMPARE(countIn(board, layer), 0);
    QVERIFY(board.layer()->anchorLayer()->childItems().isEmpty());
}

void ShapesTest::dragOnACrowdedBoardShowsTheBoardAsItIs_data()
{
    QTest::addColumn<bool>("byHandle");
    QTest::newRow("whole line") << false;
    QTest::newRow("start handle") << true;
}

void ShapesTest::dragOnACrowdedBoardShowsTheBoardAsItIs()
{
    // On a crowded board a drag repaints the moving shape over still pictures of the rest; what
    // shows mid-drag must be what the board shows once it has dropped them.
    QFETCH(bool, byHandle);
    setTarget(false);
    BoardFixture fixture;
    Board &board = fixture.board();
    // Places just as many markers as make still pictures worthwhile, 15 to a row at 45 by 60
    // units. They start at y 800, clear of the three shapes.
    for (int index = 0; index < boards::DragBackdrop::WORTH_ITEMS; ++index)
        QVERIFY(fixture.placeMarker({ 60.0 + (index % 15) * 45, 800.0 + (index / 15) * 60 }));
    // The three shapes make the order of painting visible: the red area lies in the fill layer,
    // and the blue curve is drawn later in the line's own layer. The yellow line is then dragged
    // 250 down, to where both of them are.
    FigureFrameBase *area = draw(fixture, Board::RECT_ACTION, { 150, 450 }, { 450, 650 });
    QVERIFY(area);
    area->setProperty(QStringLiteral("color"), 0xFF0000);
    FigureFrameBase *line = draw(fixture, Board::LINE_ACTION, { 200, 300 }, { 500, 400 });
    QVERIFY(line);
    line->setProperty(QStringLiteral("color"), 0xFFFF00);
    FigureFrameBase *above = draw(fixture, Board::CURVE_ACTION, { 100, 600 }, { 600, 500 });
    QVERIFY(above);
    above->setProperty(QStringLiteral("color"), 0x0000FF);
    board.validateNow();

    board.setSelectedFrame(line);
    // Either the start handle or the middle of the line from (200, 300) to (500, 400). The first
    // reshapes the line and the second moves it whole.
    const QPointF grab = byHandle ? QPointF(200, 300) : QPointF(350, 350);
    QVERIFY(fixture.press(grab));
    QVERIFY(fixture.move(grab + QPointF(0, 40)));
    QVERIFY(fixture.move(grab + QPointF(10, 120)));
    QVERIFY(fixture.move(grab + QPointF(20, 250)));
    board.validateNow();
    QCoreApplication::processEvents();
    QCOMPARE(board.selectedFrame(), line);
    const QList<QGraphicsItem *> sublayers = board.layer()->childItems();
    // Proves that the shortcut is in use: a sublayer replaced by its picture has opacity 0.
    // Without this check the comparison below could pass on a board that simply repaints
    // everything.
    QVERIFY2(std::any_of(sublayers.begin(), sublayers.end(),
                         [](QGraphicsItem *sublayer) { return sublayer->opacity() == 0; }),
             "the drag runs over still pictures");
    const QImage during = board.viewport()->grab().toImage();
    // Released exactly where the last move ended, so the two grabs differ only in how the board is
    // painted.
    QVERIFY(fixture.release(grab + QPointF(20, 250)));
    board.validateNow();
    QVERIFY2(testing::largestDifference(during, board.viewport()->grab().toImage()) <= 2,
             "a drag shows the board as it is");
    // Either way the line's start ends up where the pointer left it.
    QCOMPARE(line->point(), QPointF(220, 550));
}

namespace {

// The parser works on its own copy of the text, so callers may pass the bytes of a temporary. A
// pugi document cannot be copied, so the local one is returned by move or built in place.
pugi::xml_document documentOf(const char *text)
{
    pugi::xml_document document;
    document.load_string(text);
    return document;
}

} // namespace

void ShapesTest::elementRoundTrip()
{
    setTarget(false);
    BoardFixture fixture;
    Board &board = fixture.board();
    board.setData(documentOf(R"(<data>
        <object type="rect" x="30" y="50"><color>255</color><anchor>
          <point index="0"><x>0</x><y>0</y></point><point index="1"><x>120</x><y>0</y></point>
          <point index="2"><x>0</x><y>80</y></point><point index="3"><x>120</x><y>80</y></point>
        </anchor></object>
        <object type="line" x="100" y="200"><color>16711680</color><lineStyle>dotted</lineStyle>
          <arrowType>solid</arrowType><arrowStyle>end</arrowStyle><anchor>
          <point index="0"><x>0</x><y>0</y></point><point index="1"><x>60</x><y>-80</y></point>
          <point index="2"><x>30</x><y>-50</y></point></anchor></object>
        </data>)"));
    // Loading a board is not an undoable step.
    QCOMPARE(undoSteps(board), 0);
    // The board writes the stored form; read back, the items' own elements must be whole.
    std::unique_ptr<pugi::xml_document> saved = board.getData();
    pitchnote::Util::convert(*saved);
    const pugi::xml_node rect = saved->document_element().find_child_by_attribute("type", "rect");
    QCOMPARE(QString(rect.attribute("x").value()), QStringLiteral("30"));
    // Colours are stored as decimal numbers: 255 is 0x0000FF, and the line's 16711680 is 0xFF0000.
    QCOMPARE(QString(rect.child("color").text().get()), QStringLiteral("255"));
    const pugi::xml_node far = rect.child("anchor").find_child_by_attribute("index", "3");
    QCOMPARE(QString(far.child("x").text().get()), QStringLiteral("120"));
    QCOMPARE(QString(far.child("y").text().get()), QStringLiteral("80"));

    const pugi::xml_node line = saved->document_element().find_child_by_attribute("type", "line");
    QStringList children;
    for (const pugi::xml_node &child : line.children())
        children << QString::fromUtf8(child.name());
    // Compares the order of the child elements as well as their presence.
    QCOMPARE(children, QStringList({ "color", "lineStyle", "arrowType", "arrowStyle", "anchor" }));
    QCOMPARE(QString(line.child("arrowStyle").text().get()), QStringLiteral("end"));
    int points = 0;
    for (const pugi::xml_node &point : line.child("anchor").children("point")) {
        Q_UNUSED(point);
        ++points;
    }
    QCOMPARE(points, 3);
    auto *readLine = dynamic_cast<frames::LineFrame *>(shapeAt(board, Board::LINE_LAYER));
    // The bend count is not stored on its own but follows from the points: three points less start
    // and end leave one bend.
    QCOMPARE(readLine->getProperty(QStringLiteral("controlPoint")).toInt(), 1);
}

void ShapesTest::badElementsTakeASaneFormOrAreLeftOut_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("anchors");
    QTest::addColumn<QPointF>("point");
    // Builds an anchor of the given number of points at (0, 20), (10, 20), (20, 20) and so on, so
    // a row can have too few or too many points of otherwise good form.
    const auto pts = [](int count) {
        QString text;
        for (int index = 0; index < count; ++index)
            text += QStringLiteral("<point index=\"%1\"><x>%2</x><y>20</y></point>")
                        .arg(index)
                        .arg(index * 10);
        return QStringLiteral("<anchor>%1</anchor>").arg(text);
    };
    // A line needs both start and end, so one point is too few and the element is left out. The 0
    // and the empty point are only fillers in rows that are not kept.
    QTest::newRow("line with one point")
        << QStringLiteral("<object type=\"line\" x=\"5\" y=\"6\">%1</object>").arg(pts(1)) << false
        << 0 << QPointF();
    // Surplus points are cut off: start, end and at most two bends remain.
    QTest::newRow("line with seven points")
        << QStringLiteral("<object type=\"line\" x=\"5\" y=\"6\">%1</object>").arg(pts(7)) << true
        << 4 << QPointF(5, 6);
    QTest::newRow("curve with two points")
        << QStringLiteral("<object type=\"curve\" x=\"5\" y=\"6\">%1</object>").arg(pts(2)) << false
        << 0 << QPointF();
    QTest::newRow("rect without anchor")
        << QStringLiteral("<object type=\"rect\" x=\"5\" y=\"6\"/>") << false << 0 << QPointF();
    QTest::newRow("rect with five points")
        << QStringLiteral("<object type=\"rect\" x=\"5\" y=\"6\">%1</object>").arg(pts(5)) << true
        << 4 << QPointF(5, 6);
    // A missing fourth corner is made up, unlike a curve's missing third point, which costs the
    // whole element.
    QTest::newRow("polygon missing its last corner")
        << QStringLiteral("<object type=\"polygon\" x=\"5\" y=\"6\">%1</object>").arg(pts(3))
        << true << 4 << QPointF(5, 6);
    // Finite numbers out of range are pulled to the limit and unreadable text counts as 0, so
    // "garbage" and 1e300 become (0, 100000).
    QTest::newRow("huge") << QStringLiteral(
        "<object type=\"circle\" x=\"garbage\" y=\"1e300\">"
        "<anchor><point><x>0</x><y>0</y></point><point><x>-1e9</x><y>1</y></point>"
        "<point><x>1</x><y>-1e308</y></point><point><x>x</x><y>1e9</y></point>"
        "</anchor></object>")
                          << true << 4 << QPointF(0, 100000);
    QTest::newRow("position not finite")
        << QStringLiteral("<object type=\"circle\" x=\"nan\" y=\"0\">%1</object>").arg(pts(4))
        << false << 0 << QPointF();
    QTest::newRow("anchor not finite")
        << QStringLiteral("<object type=\"line\" x=\"0\" y=\"0\">"
                          "<anchor><point><x>0</x><y>0</y></point><point><x>inf</x><y>1</y></point>"
                          "</anchor></object>")
        << false << 0 << QPointF();
    // 1e999 is beyond what a double can hold and does not read as a finite number, so the element
    // is dropped, where 1e300 in the row above is merely clamped.
    QTest::newRow("anchor beyond range")
        << QStringLiteral("<object type=\"rect\" x=\"0\" y=\"0\">"
                          "<anchor><point><x>0</x><y>0</y></point><point><x>1</x><y>0</y></point>"
                          "<point><x>0</x><y>1</y></point><point><x>1e999</x><y>1</y></point>"
                          "</anchor></object>")
        << false << 0 << QPointF();
    // The limit of 10 that discards tiny drawn shapes does not apply to loaded ones.
    QTest::newRow("zero size") << QStringLiteral(
        "<object type=\"rect\" x=\"5\" y=\"6\">"
        "<anchor><point><x>0</x><y>0</y></point><point><x>0</x><y>0</y></point>"
        "<point><x>0</x><y>0</y></point><point><x>0</x><y>0</y></point>"
        "</anchor></object>") << true
                               << 4 << QPointF(5, 6);
}

void ShapesTest::badElementsTakeASaneFormOrAreLeftOut()
{
    QFETCH(QString, element);
    QFETCH(bool, kept);
    QFETCH(int, anchors);
    QFETCH(QPointF, point);
    setTarget(false);
    BoardFixture fixture;
    Board &board = fixture.board();
    // A good marker follows the element under test. It has to arrive in every row, which shows
    // that a rejected element does not stop the rest from loading.
    const QString text
        = QStringLiteral("<data>%1<object type=\"marker\" x=\"40\" y=\"50\"/></data>").arg(element);
    board.setData(documentOf(text.toUtf8().constData()));
    board.validateNow();
    QCOMPARE(countIn(board, Board::MARKER_LAYER), 1);
    // Both layers are counted, so a shape that ended up in the wrong one would not go unnoticed.
    const int shapes = countIn(board, Board::LINE_LAYER) + countIn(board, Board::FILL_LAYER);
    QCOMPARE(shapes, kept ? 1 : 0);
    if (!kept)
        return;
    const QString layer = countIn(board, Board::LINE_LAYER) ? Board::LINE_LAYER : Board::FILL_LAYER;
    FigureFrameBase *shape = shapeAt(board, layer);
    QCOMPARE(shape->point(), point);
    QCOMPARE(anchorsOf(shape).size(), anchors);
    for (const QPointF &anchor : anchorsOf(shape)) {
        // Checked before the range: a NaN must fail here by name and not through a comparison. The
        // limit of 100000 holds for relative handle positions as well as for the point.
        QVERIFY(std::isfinite(anchor.x()) && std::isfinite(anchor.y()));
        QVERIFY(std::abs(anchor.x()) <= 100000 && std::abs(anchor.y()) <= 100000);
    }
    // The board still draws and saves.
    QVERIFY(!board.getBitmapData(200, 300, 0.25, {}).isNull());
    QVERIFY(board.getData());
}

// Supplies main(). The moc output has to be included below because the Q_OBJECT class is declared
// in a .cpp and not in a header.
QTEST_MAIN(ShapesTest)
#include "tst_shapes.moc"
