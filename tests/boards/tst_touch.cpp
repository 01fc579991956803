// What a press on the board's viewport reaches: the touch areas of pieces, hidden markers, hover,
// and gestures cut short by a lost release or by the board emptying under the finger.
#include "support/BoardFixture.h"
#include "support/PictureDifference.h"

#include "pitchnote/Config.h"
#include "pitchnote/boards/DragBackdrop.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/MarkerFrame.h"

#include <QGraphicsScene>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <pugixml.hpp>

using namespace pitchnote;
using boards::Board;
using frames::MarkerFrame;
using testing::BoardFixture;

using pitchnote::testing::largestDifference;

namespace {

void setTarget(bool mobile)
{
    Config::setTarget(mobile ? QStringLiteral("mobile") : QStringLiteral("desktop"));
}

int undoSteps(Board &board)
{
    return board.layer()->commandInvoker().undoCount();
}

int markerCount(Board &board)
{
    return board.layer()->frameLayer(Board::MARKER_LAYER)->count();
}

// What the window shows of the board once the event loop has run its pending passes and
// repaints, not a fresh drawing.
QImage onScreen(Board &board)
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    QWidget *viewport = board.viewport();
    QWidget *window = viewport->window();
    const QPoint corner = viewport->mapTo(window, QPoint(0, 0));
    return window->windowHandle()
        ->screen()
        ->grabWindow(window->winId(), corner.x(), corner.y(), viewport->width(), viewport->height())
        .toImage();
}

// Whether the window shows what a full repaint of the board draws now.
bool showsTheBoard(Board &board)
{
    const QImage shown = onScreen(board);
    return largestDifference(shown, board.viewport()->grab().toImage()) <= 2;
}

} // namespace

class TouchTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setTarget(true); }

    void pressSelectsOnlyInsideTheTouchArea_data();
    void pressSelectsOnlyInsideTheTouchArea();
    void nearerMarkerWinsOverTheUpperNeighbour();
    void hiddenMarkerTakesNoTouch_data();
    void hiddenMarkerTakesNoTouch();
    void hoverDimsOnlyOverThePiece();

    void pressAfterALostReleaseStartsAfresh_data();
    void pressAfterALostReleaseStartsAfresh();
    void emptyingTheBoardMidDragEndsTheGesture_data();
    void emptyingTheBoardMidDragEndsTheGesture();
    void dragShowsTheBoardAsItIs();
    void screenFollowsChangesAroundADrag_data();
    void screenFollowsChangesAroundADrag();
};

void TouchTest::pressSelectsOnlyInsideTheTouchArea_data()
{
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QPointF>("shift");
    QTest::addColumn<bool>("selects");
    // Board scale 1: the touch disc is 40 units, the piece's own disc 16 (radius 16, scale 1).
    QTest::newRow("touch, 39 right") << true << QPointF(39, 0) << true;
    QTest::newRow("touch, 45 down") << true << QPointF(0, 45) << false;
    QTest::newRow("touch, 49.5 diagonal") << true << QPointF(35, 35) << false;
    QTest::newRow("touch, 28 diagonal") << true << QPointF(20, 20) << true;
    QTest::newRow("pointer, 15 left") << false << QPointF(-15, 0) << true;
    QTest::newRow("pointer, 39 right") << false << QPointF(39, 0) << false;
    QTest::newRow("pointer, 17 diagonal") << false << QPointF(12, 12) << false;
    QTest::newRow("pointer, 14 diagonal") << false << QPointF(-10, 10) << true;
}

void TouchTest::pressSelectsOnlyInsideTheTouchArea()
{
    QFETCH(bool, mobile);
    QFETCH(QPointF, shift);
    QFETCH(bool, selects);
    setTarget(mobile);
    BoardFixture fixture;
    MarkerFrame *marker = fixture.placeMarker({ 300, 400 });
    QVERIFY(marker);
    fixture.board().layer()->changeFrame(nullptr);
    QVERIFY(fixture.tap(QPointF(300, 400) + shift));
    QCOMPARE(fixture.board().selectedFrame() == marker, selects);
}

void TouchTest::nearerMarkerWinsOverTheUpperNeighbour()
{
    // A press 11 units from A and 31 from C (placed later, so above it) belongs to A.
    setTarget(false);
    BoardFixture fixture;
    MarkerFrame *a = fixture.placeMarker({ 300, 300 });
    QVERIFY(a);
    QVERIFY(fixture.placeMarker({ 330, 330 }));
    QVERIFY(fixture.tap({ 308, 308 }));
    QCOMPARE(fixture.board().selectedFrame(), a);
}

void TouchTest::hiddenMarkerTakesNoTouch_data()
{
    QTest::addColumn<bool>("mobile");
    QTest::newRow("touch") << true;
    QTest::newRow("pointer") << false;
}

void TouchTest::hiddenMarkerTakesNoTouch()
{
    QFETCH(bool, mobile);
    setTarget(mobile);
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 300, 400 });
    QVERIFY(marker);
    marker->setProperty(QStringLiteral("display"), QStringLiteral("off"));
    board.validateNow();
    board.layer()->changeFrame(nullptr);
    const int steps = undoSteps(board);

    QVERIFY(fixture.drag({ 300, 400 }, { { 330, 430 }, { 360, 460 } }));
    QCOMPARE(board.selectedFrame(), nullptr);
    QCOMPARE(marker->point(), QPointF(300, 400));
    QCOMPARE(undoSteps(board), steps);

    // With the marker tool a press on a hidden marker places a new one there.
    board.changeAction(Board::MARKER_ACTION);
    QVERIFY(fixture.tap({ 300, 400 }));
    QCOMPARE(markerCount(board), 2);
}

void TouchTest::hoverDimsOnlyOverThePiece()
{
    setTarget(false);
    BoardFixture fixture;
    MarkerFrame *marker = fixture.placeMarker({ 300, 400 });
    QVERIFY(marker);
    QVERIFY(fixture.hover({ 335, 400 }));
    QCOMPARE(marker->opacity(), 1.0);
    QVERIFY(fixture.hover({ 310, 400 }));
    QCOMPARE(marker->opacity(), MarkerFrame::HOVER_ALPHA);
    QVERIFY(fixture.hover({ 300, 430 }));
    QCOMPARE(marker->opacity(), 1.0);
}

void TouchTest::pressAfterALostReleaseStartsAfresh_data()
{
    QTest::addColumn<bool>("mobile");
    QTest::newRow("touch") << true;
    QTest::newRow("pointer") << false;
}

void TouchTest::pressAfterALostReleaseStartsAfresh()
{
    QFETCH(bool, mobile);
    setTarget(mobile);
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 300, 400 });
    QVERIFY(marker);
    const int steps = undoSteps(board);

    // The release of this press never arrives.
    QVERIFY(fixture.press({ 300, 400 }));
    QCOMPARE(board.selectedFrame(), marker);

    // A press on the empty board deselects, and the marker stays where it was.
    QVERIFY(fixture.press({ 600, 900 }));
    QVERIFY(fixture.move({ 620, 950 }));
    QVERIFY(fixture.release({ 620, 950 }));
    QCOMPARE(board.selectedFrame(), nullptr);
    QCOMPARE(marker->point(), QPointF(300, 400));
    QCOMPARE(undoSteps(board), steps);
    QCOMPARE(board.scene()->mouseGrabberItem(), nullptr);

    // The same with the marker tool: the press places a new marker.
    QVERIFY(fixture.press({ 300, 400 }));
    board.changeAction(Board::MARKER_ACTION);
    QVERIFY(fixture.press({ 600, 900 }));
    QVERIFY(fixture.release({ 600, 900 }));
    QCOMPARE(markerCount(board), 2);
    QCOMPARE(marker->point(), QPointF(300, 400));
}

void TouchTest::emptyingTheBoardMidDragEndsTheGesture_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("reset") << "reset";
    QTest::newRow("setData") << "setData";
    QTest::newRow("removeFrame") << "removeFrame";
    QTest::newRow("removeTeam") << "removeTeam";
}

void TouchTest::emptyingTheBoardMidDragEndsTheGesture()
{
    QFETCH(QString, how);
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 300, 400 }, QStringLiteral("home"));
    QVERIFY(marker);
    QVERIFY(fixture.press({ 300, 400 }));
    QVERIFY(fixture.move({ 320, 450 }));

    if (how == "reset") {
        board.reset();
    } else if (how == "setData") {
        pugi::xml_document empty;
        empty.append_child("data");
        board.setData(empty);
    } else if (how == "removeFrame") {
        board.removeFrame(marker);
    } else {
        board.removeTeam(QStringLiteral("home"));
    }

    // Under AddressSanitizer a stale listener or grabber shows here as a use after free.
    QVERIFY(fixture.move({ 340, 500 }));
    QVERIFY(fixture.release({ 340, 500 }));
    QVERIFY(fixture.press({ 500, 500 }));
    QVERIFY(fixture.move({ 520, 560 }));
    QVERIFY(fixture.release({ 520, 560 }));
    QCOMPARE(board.selectedFrame(), nullptr);
    QCOMPARE(markerCount(board), 0);
    if (how == "removeFrame" || how == "removeTeam") {
        // The item sits in the history; bringing it back must not revive the old gesture.
        board.undo();
        QCOMPARE(markerCount(board), 1);
        QVERIFY(fixture.hover({ 100, 100 }));
        QVERIFY(marker->point() != QPointF(100, 100) - QPointF(0, 80));
    }

    // The lost-release path with a freed item.
    marker = fixture.placeMarker({ 300, 400 });
    QVERIFY(marker);
    QVERIFY(fixture.press({ 300, 400 }));
    board.reset();
    QVERIFY(fixture.press({ 500, 500 }));
    QVERIFY(fixture.release({ 500, 500 }));
    QCOMPARE(markerCount(board), 0);
}

void TouchTest::dragShowsTheBoardAsItIs()
{
    // A drag repaints only the dragged marker over still pictures of the rest: what shows must
    // be what the board shows without them, stacking order and names included.
    BoardFixture fixture;
    Board &board = fixture.board();
    // A board full enough for the still pictures to pay (a crowd at the bottom).
    for (int index = 0; index < boards::DragBackdrop::WORTH_ITEMS; ++index)
        QVERIFY(fixture.placeMarker({ 60.0 + (index % 15) * 45, 800.0 + (index / 15) * 60 }));
    MarkerFrame *below = fixture.placeMarker({ 300, 560 });
    QVERIFY(below);
    below->setProperty(QStringLiteral("playerName"), QStringLiteral("Ana"));
    MarkerFrame *dragged = fixture.placeMarker({ 300, 400 });
    QVERIFY(dragged);
    dragged->setProperty(QStringLiteral("playerName"), QStringLiteral("Kim"));
    MarkerFrame *other = fixture.placeMarker({ 360, 560 });
    QVERIFY(other);
    other->setProperty(QStringLiteral("color"), 0x0000FF);
    MarkerFrame *above = fixture.placeMarker({ 330, 520 });
    QVERIFY(above);
    above->setProperty(QStringLiteral("color"), 0xFFFF00);
    above->setProperty(QStringLiteral("playerName"), QStringLiteral("Lee"));
    board.validateNow();

    QVERIFY(fixture.press({ 300, 400 }));
    QVERIFY(fixture.move({ 300, 440 }));
    QVERIFY(fixture.move({ 305, 500 }));
    QVERIFY(fixture.move({ 310, 600 }));
    QCoreApplication::processEvents();
    QCOMPARE(board.layer()->selectedFrame(), dragged);
    const QImage during = board.viewport()->grab().toImage();

    // A change to another marker mid-drag shows at the next step.
    other->setProperty(QStringLiteral("color"), 0x00FF00);
    QVERIFY(fixture.move({ 311, 600 }));
    QVERIFY(fixture.move({ 310, 600 }));
    QVERIFY(fixture.move({ 311, 600 }));
    QVERIFY(fixture.move({ 310, 600 }));
    QCoreApplication::processEvents();
    const QImage changed = board.viewport()->grab().toImage();

    QVERIFY(fixture.release({ 310, 600 }));
    QCOMPARE(dragged->point(), QPointF(310, 520));
    QVERIFY2(largestDifference(changed, board.viewport()->grab().toImage()) <= 2,
             "a drag shows the board as it is");
    other->setProperty(QStringLiteral("color"), 0x0000FF);
    board.validateNow();
    QVERIFY2(largestDifference(during, board.viewport()->grab().toImage()) <= 2,
             "a drag shows the board as it is");
    for (QGraphicsItem *sublayer : board.layer()->childItems())
        QCOMPARE(sublayer->opacity(), 1.0);
    for (MarkerFrame *marker : { below, other, above })
        QCOMPARE(marker->opacity(), 1.0);
}

void TouchTest::screenFollowsChangesAroundADrag_data()
{
    QTest::addColumn<bool>("duringTheDrag");
    QTest::newRow("a change once the drag is over") << false;
    QTest::newRow("a change while the drag runs") << true;
}

void TouchTest::screenFollowsChangesAroundADrag()
{
    // Lifting a drag and dropping it at the end repaint nothing, as the board looks the same;
    // every change after either must still reach the window, where a repaint shows it.
    QFETCH(bool, duringTheDrag);
    BoardFixture fixture;
    Board &board = fixture.board();
    for (int index = 0; index < boards::DragBackdrop::WORTH_ITEMS; ++index)
        QVERIFY(fixture.placeMarker({ 60.0 + (index % 15) * 45, 800.0 + (index / 15) * 60 }));
    MarkerFrame *dragged = fixture.placeMarker({ 300, 400 });
    QVERIFY(dragged);
    MarkerFrame *other = fixture.placeMarker({ 500, 300 });
    QVERIFY(other);
    board.validateNow();
    QCoreApplication::processEvents();

    QVERIFY(fixture.press({ 300, 400 }));
    for (int step = 1; step <= 4; ++step)
        QVERIFY(fixture.move({ 300.0 + step * 10, 400.0 + step * 30 }));
    if (duringTheDrag) {
        QVERIFY(board.layer()->childItems().first()->opacity() == 0);
        other->setProperty(QStringLiteral("color"), 0x00FF00);
        for (int step = 5; step <= 8; ++step)
            QVERIFY(fixture.move({ 300.0 + step * 10, 400.0 + step * 30 }));
        QVERIFY2(showsTheBoard(board), "the window shows a change made while the drag runs");
    }
    QVERIFY(fixture.release({ 380, 640 }));
    if (!duringTheDrag) {
        other->setProperty(QStringLiteral("color"), 0x00FF00);
    }
    QVERIFY2(showsTheBoard(board), "the window shows the board as it is");
    // The next change to any item shows too, the dragged one included.
    dragged->setProperty(QStringLiteral("color"), 0xFFFF00);
    other->setProperty(QStringLiteral("color"), 0x0000FF);
    QVERIFY2(showsTheBoard(board), "the window shows the board as it is");
}

QTEST_MAIN(TouchTest)
#include "tst_touch.moc"
