/*
 * Drives markers on a board through simulated taps, drags, hovers and property calls, then checks
 * where they end up, which undo steps are recorded, which events are heard and what XML is read or
 * written. Tests that use a board build their own BoardFixture, so undo counts start afresh, while
 * the touch or pointer target is global configuration and is chosen before the fixture is built.
 * Position checks are in board coordinates, so layouts that turn the board turn the expected
 * offsets too. Property edits follow two paths: number and name stay pending until a commit, while
 * other recorded keys add their undo step at once. Layout work is deferred, so tests that look at
 * labels or balls after a change call validateNow() first.
 */
#include "support/BoardFixture.h"

#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/events/FrameEvent.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/graphics/MarkerLabel.h"
#include "pitchnote/graphics/Pointer.h"

#include <QTest>

using namespace pitchnote;
using boards::Board;
using frames::MarkerFrame;
using testing::BoardFixture;

namespace {

// The cast gives null when the frame at this index is not a MarkerFrame. Frames of the marker
// layer are counted on their own, so index 0 is the first marker whatever the other layers hold.
MarkerFrame *markerAt(Board &board, int index)
{
    return dynamic_cast<MarkerFrame *>(
        board.layer()->frameLayer(Board::MARKER_LAYER)->frameAt(index));
}

int markerCount(Board &board)
{
    return board.layer()->frameLayer(Board::MARKER_LAYER)->count();
}

// Placing a marker already records a step, so many tests take this count after their setup and
// compare against it instead of expecting an absolute number.
int undoSteps(Board &board)
{
    return board.layer()->commandInvoker().undoCount();
}

void setTarget(bool mobile)
{
    Config::setTarget(mobile ? QStringLiteral("mobile") : QStringLiteral("desktop"));
}

} // namespace

// Qt Test runs the private slots in declaration order and, for a slot with a matching _data slot,
// once per row of that table. The pairing is by name alone, so renaming a test means renaming its
// _data slot as well.
class MarkerFrameTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once ahead of the first test, so the fonts are in place before any label is laid out or
    // measured.
    void initTestCase() { Util::installFonts(); }
    // Runs after each test function and each data row. Tests that never call setTarget() rely on
    // this return to touch mode; without it a desktop run would leak into them and change the drag
    // offsets they expect.
    void cleanup() { setTarget(true); }

    void tapWithTheToolCreatesAMarkerOnTheTouchPoint_data();
    void tapWithTheToolCreatesAMarkerOnTheTouchPoint();
    void creationFollowsThePointerLessTheOffset_data();
    void creationFollowsThePointerLessTheOffset();
    void touchDragWaitsForTheThreshold_data();
    void touchDragWaitsForTheThreshold();
    void pointerDragKeepsTheGrabPoint();
    void dragBackToTheStartRecordsNoMove();
    void dragIsClampedInsideTheVisibleWindow_data();
    void dragIsClampedInsideTheVisibleWindow();
    void hoverDimsOnlyWithAPointer();

    void numberAndNameEditIsOneStepOnCommit();
    void colourChangeAfterPendingEditIsTwoSteps();
    void pendingEditBackToTheSnapshotRecordsNothing();
    void sameValueRecordsAndAnnouncesNothing();
    void announcementsByKey_data();
    void announcementsByKey();
    void valuesOfTheWrongKindConvert();
    void propertiesElementInOrder();
    void setDataWithMissingChildrenGivesDefaults();
    void getDataWritesTypeAndPosition();
    void teamSettersReportChange();

    void labelAndPointerLiveInTheLabelSublayer();
    void staysUprightOnScreen_data();
    void staysUprightOnScreen();
    void ballMarkerFollowsTheField();
};

void MarkerFrameTest::tapWithTheToolCreatesAMarkerOnTheTouchPoint_data()
{
    QTest::addColumn<bool>("mobile");
    QTest::newRow("touch") << true;
    QTest::newRow("pointer") << false;
}

// A plain tap places the marker exactly under the touch in both modes; the touch offset comes in
// only once the finger moves. Creation is a single undo step and leaves the new marker selected.
void MarkerFrameTest::tapWithTheToolCreatesAMarkerOnTheTouchPoint()
{
    QFETCH(bool, mobile);
    setTarget(mobile);
    BoardFixture fixture;
    Board &board = fixture.board();
    board.changeAction(Board::MARKER_ACTION);
    QVERIFY(fixture.tap({ 300, 400 }));
    QCOMPARE(markerCount(board), 1);
    MarkerFrame *marker = markerAt(board, 0);
    QCOMPARE(marker->point(), QPointF(300, 400));
    QVERIFY(marker->created());
    QCOMPARE(undoSteps(board), 1);
    QCOMPARE(board.selectedFrame(), marker);
    board.undo();
    QCOMPARE(markerCount(board), 0);
    board.redo();
    // The pointers are compared, so redo has to put back the same object that undo took off the
    // board, not a copy of it.
    QCOMPARE(markerAt(board, 0), marker);
}

// The shift is added to the pointer position to get the marker position. It is in board
// coordinates, so on a turned board the screen's "up" falls on the x axis: -80 in x for right and
// horizontal, +80 for left. With a pointer nothing hides the marker, so the shift is zero.
void MarkerFrameTest::creationFollowsThePointerLessTheOffset_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QPointF>("shift");
    // touchOffset is 80 at board scale 1.
    QTest::newRow("vertical touch") << "vertical" << true << QPointF(0, -80);
    QTest::newRow("right touch") << "right" << true << QPointF(-80, 0);
    QTest::newRow("horizontal touch") << "horizontal" << true << QPointF(-80, 0);
    QTest::newRow("left touch") << "left" << true << QPointF(80, 0);
    QTest::newRow("vertical pointer") << "vertical" << false << QPointF(0, 0);
    QTest::newRow("left pointer") << "left" << false << QPointF(0, 0);
}

void MarkerFrameTest::creationFollowsThePointerLessTheOffset()
{
    QFETCH(QString, layout);
    QFETCH(bool, mobile);
    QFETCH(QPointF, shift);
    setTarget(mobile);
    // Turned boards are 1156 wide: limits that keep board scale 1.
    BoardFixture fixture(QStringLiteral("football1"), layout, QStringLiteral("full"), 1156, 1156);
    Board &board = fixture.board();
    // Guards the table above: its shifts of 80 board units hold only at scale 1.
    QCOMPARE(board.boardScale(), 1.0);
    board.changeAction(Board::MARKER_ACTION);
    QVERIFY(fixture.press({ 300, 500 }));
    MarkerFrame *marker = markerAt(board, 0);
    // Pressing alone puts the marker right at the finger. The offset is applied from the first
    // move on.
    QCOMPARE(marker->point(), QPointF(300, 500));
    // No threshold for a new marker: the first move already places it.
    QVERIFY(fixture.move({ 302, 501 }));
    // For the vertical touch row this is (302, 501) + (0, -80) = (302, 421), after a move of only
    // 2 by 1 units.
    QCOMPARE(marker->point(), QPointF(302, 501) + shift);
    // The marker is on the layer while it is being dragged into place, but counts as created only
    // after the release.
    QVERIFY(!marker->created());
    QVERIFY(fixture.move({ 350, 520 }));
    QVERIFY(fixture.release({ 350, 520 }));
    QCOMPARE(marker->point(), QPointF(350, 520) + shift);
    QVERIFY(marker->created());
    // Press, both moves and release together make one step, so a single undo removes the new
    // marker.
    QCOMPARE(undoSteps(board), 1);
    // On screen the marker sits above the finger, whatever the turn.
    const QPointF finger = board.layer()->mapToScene(QPointF(350, 520));
    // Mapping both points to the scene takes the board's turn into account, so one check serves
    // all layouts: same x, and 80 less in y, which is higher on screen.
    const QPointF centre = board.layer()->mapToScene(marker->point());
    if (mobile) {
        QCOMPARE(centre.x(), finger.x());
        QCOMPARE(centre.y(), finger.y() - 80);
    }
}

// The offset is subtracted from the finger position here, so its signs are the reverse of the
// shifts in the creation test: (0, 80) on a vertical board still puts the marker above the finger.
void MarkerFrameTest::touchDragWaitsForTheThreshold_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("vertical") << "vertical" << QPointF(0, 80);
    QTest::newRow("right") << "right" << QPointF(80, 0);
    QTest::newRow("left") << "left" << QPointF(-80, 0);
}

void MarkerFrameTest::touchDragWaitsForTheThreshold()
{
    QFETCH(QString, layout);
    QFETCH(QPointF, offset);
    BoardFixture fixture(QStringLiteral("football1"), layout, QStringLiteral("full"), 1156, 1156);
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 400, 600 });
    QVERIFY(marker);
    // Clears the selection so that the press below has to select the marker itself. The step count
    // is read afterwards, so nothing this call might commit is mistaken for a drag.
    board.layer()->changeFrame(nullptr);
    const int steps = undoSteps(board);

    // A touch that wanders no more than 10 units selects without moving.
    QVERIFY(fixture.press({ 400, 600 }));
    QCOMPARE(board.selectedFrame(), marker);
    // 6 across and 8 down is a distance of exactly 10, which still counts as standing still: the
    // limit itself does not start a drag.
    QVERIFY(fixture.move({ 406, 608 }));
    QCOMPARE(marker->point(), QPointF(400, 600));
    QVERIFY(fixture.release({ 406, 608 }));
    QCOMPARE(undoSteps(board), steps);

    QVERIFY(fixture.press({ 400, 600 }));
    // 7 across and 8 down is about 10.6, just past the limit. The marker then jumps to its full
    // offset position, on a vertical board (407, 608) - (0, 80) = (407, 528).
    QVERIFY(fixture.move({ 407, 608 }));
    QCOMPARE(marker->point(), QPointF(407, 608) - offset);
    QVERIFY(fixture.move({ 450, 700 }));
    QVERIFY(fixture.release({ 450, 700 }));
    QCOMPARE(marker->point(), QPointF(450, 700) - offset);
    // However many moves the drag had, it is one step, and undo returns to the point before the
    // press, not to the position after the first move.
    QCOMPARE(undoSteps(board), steps + 1);
    board.undo();
    QCOMPARE(marker->point(), QPointF(400, 600));
    board.redo();
    QCOMPARE(marker->point(), QPointF(450, 700) - offset);
}

// With a pointer there is neither threshold nor touch offset. The press lands (5, 3) from the
// centre and that distance is kept throughout: 307 - 5 = 302 and 304 - 3 = 301, then 335 - 5 = 330
// and 343 - 3 = 340.
void MarkerFrameTest::pointerDragKeepsTheGrabPoint()
{
    setTarget(false);
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 300, 300 });
    QVERIFY(marker);
    QVERIFY(fixture.press({ 305, 303 }));
    QVERIFY(fixture.move({ 307, 304 }));
    QCOMPARE(marker->point(), QPointF(302, 301));
    QVERIFY(fixture.move({ 335, 343 }));
    QVERIFY(fixture.release({ 335, 343 }));
    QCOMPARE(marker->point(), QPointF(330, 340));
    // One step for placing the marker and one for the drag.
    QCOMPARE(undoSteps(board), 2);
}

// A drag is judged by its end point against its start. The marker does travel in between, yet
// ending where it began gives neither a FRAME_MOVED event nor an undo step.
void MarkerFrameTest::dragBackToTheStartRecordsNoMove()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    int moves = 0;
    // Registered before the marker is placed, so the final count of zero also shows that placing
    // it does not announce a move.
    board.layer()->addEventListener(events::FrameEvent::FRAME_MOVED,
                                    [&](events::Event &) { ++moves; });
    MarkerFrame *marker = fixture.placeMarker({ 300, 300 });
    QVERIFY(marker);
    QVERIFY(fixture.press({ 300, 300 }));
    QVERIFY(fixture.move({ 300, 400 }));
    // Touch mode applies: the finger at y 400 less the offset of 80 puts the marker at 320. The
    // next move to 380 brings it back to exactly 300.
    QCOMPARE(marker->point(), QPointF(300, 320));
    QVERIFY(fixture.move({ 300, 380 }));
    QVERIFY(fixture.release({ 300, 380 }));
    QCOMPARE(marker->point(), QPointF(300, 300));
    QCOMPARE(moves, 0);
    // The one step is the placement.
    QCOMPARE(undoSteps(board), 1);
}

// A marker's centre is held 16 units inside the visible window, per axis: a drag past the bottom
// of half-top stops at 631 - 16 = 615 while x stays 400. For half-bottom the window starts at 525
// in board coordinates, so the limits become 541 and 1140. The middle-third row checks that a
// target inside the window is left alone.
void MarkerFrameTest::dragIsClampedInsideTheVisibleWindow_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPointF>("expected");
    setTarget(false);
    // half-top: the window is 806 x 631 from the field's top.
    QTest::newRow("half-top beyond the bottom")
        << "half-top" << QPointF(400, 700) << QPointF(400, 631 - 16);
    QTest::newRow("half-top beyond the left")
        << "half-top" << QPointF(-50, 300) << QPointF(16, 300);
    QTest::newRow("half-top beyond the right")
        << "half-top" << QPointF(900, 300) << QPointF(806 - 16, 300);
    // half-bottom: the layer stack is shifted up by 525.
    QTest::newRow("half-bottom beyond the top")
        << "half-bottom" << QPointF(400, 400) << QPointF(400, 16 + 525);
    QTest::newRow("half-bottom beyond the bottom")
        << "half-bottom" << QPointF(400, 1200) << QPointF(400, 631 - 16 + 525);
    QTest::newRow("middle-third inside")
        << "middle-third" << QPointF(500, 600) << QPointF(500, 600);
}

void MarkerFrameTest::dragIsClampedInsideTheVisibleWindow()
{
    QFETCH(QString, size);
    QFETCH(QPointF, to);
    QFETCH(QPointF, expected);
    setTarget(false);
    BoardFixture fixture(QStringLiteral("football1"), QStringLiteral("vertical"), size, 806, 1156);
    Board &board = fixture.board();
    QCOMPARE(board.boardScale(), 1.0);
    // The layer is moved up to show a lower part of the field, so its negated y is the first
    // visible board row: 525 for half-bottom. Starting 200 below it keeps the marker in view; a
    // fixed y could lie outside the window.
    const double top = -board.layer()->pos().y();
    MarkerFrame *marker = fixture.placeMarker({ 400, top + 200 });
    QVERIFY(marker);
    // Pressing on the exact centre makes the grab distance zero, so without clamping the marker
    // would land on the target point itself.
    QVERIFY(fixture.press({ 400, top + 200 }));
    QVERIFY(fixture.move(to));
    QVERIFY(fixture.release(to));
    QCOMPARE(marker->point(), expected);
}

void MarkerFrameTest::hoverDimsOnlyWithAPointer()
{
    // A new fixture is built for each target, after the target is set, so neither the board nor
    // the hover state carries over from one mode to the other.
    for (bool mobile : { false, true }) {
        setTarget(mobile);
        BoardFixture fixture;
        MarkerFrame *marker = fixture.placeMarker({ 300, 300 });
        QVERIFY(marker);
        // Starts off the marker so that the next hover is a real entry onto it.
        QVERIFY(fixture.hover({ 250, 250 }));
        QVERIFY(fixture.hover({ 301, 301 }));
        QCOMPARE(marker->opacity(), mobile ? 1.0 : 0.5);
        // Leaving the marker has to restore full opacity; in touch mode it never dropped.
        QVERIFY(fixture.hover({ 500, 700 }));
        QCOMPARE(marker->opacity(), 1.0);
    }
}

// Number and name edits are held back while the marker is selected. Moving the selection to
// another marker commits them together, so one undo clears both and one redo brings both back.
void MarkerFrameTest::numberAndNameEditIsOneStepOnCommit()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *first = fixture.placeMarker({ 200, 200 });
    QVERIFY(first);
    MarkerFrame *second = fixture.placeMarker({ 500, 500 });
    QVERIFY(second);
    board.setSelectedFrame(first);
    const int steps = undoSteps(board);
    first->setProperty(QStringLiteral("number"), QStringLiteral("9"));
    first->setProperty(QStringLiteral("playerName"), QStringLiteral("Kazu"));
    // Both values are already set on the marker, but nothing has reached the undo stack yet.
    QCOMPARE(undoSteps(board), steps);
    // The tap lands on the second marker, so it selects that one instead of creating a third. The
    // single extra step is therefore the commit of the pending edit.
    QVERIFY(fixture.tap({ 500, 500 }));
    QCOMPARE(board.selectedFrame(), second);
    QCOMPARE(undoSteps(board), steps + 1);
    board.undo();
    QCOMPARE(first->getProperty(QStringLiteral("number")).toString(), QString());
    QCOMPARE(first->getProperty(QStringLiteral("playerName")).toString(), QString());
    board.redo();
    QCOMPARE(first->getProperty(QStringLiteral("number")).toString(), QStringLiteral("9"));
    QCOMPARE(first->getProperty(QStringLiteral("playerName")).toString(), QStringLiteral("Kazu"));
}

// A property that records at once must first flush the pending edit, or undo would take the
// changes back in the wrong order. The number becomes the first step and the colour the second, so
// the first undo resets the colour and still leaves "7".
void MarkerFrameTest::colourChangeAfterPendingEditIsTwoSteps()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 200, 200 });
    QVERIFY(marker);
    board.setSelectedFrame(marker);
    const int steps = undoSteps(board);
    marker->setProperty(QStringLiteral("number"), 7);
    marker->setProperty(QStringLiteral("color"), 0xFF0000);
    QCOMPARE(undoSteps(board), steps + 2);
    board.undo();
    QCOMPARE(marker->getProperty(QStringLiteral("color")).toUInt(), 0u);
    QCOMPARE(marker->getProperty(QStringLiteral("number")).toString(), QStringLiteral("7"));
    board.undo();
    QCOMPARE(marker->getProperty(QStringLiteral("number")).toString(), QString());
}

void MarkerFrameTest::pendingEditBackToTheSnapshotRecordsNothing()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 200, 200 });
    QVERIFY(marker);
    board.setSelectedFrame(marker);
    // The letter outside ASCII and the angle brackets are characters that XML text has to encode.
    // The name must still compare equal to itself when it is set again below.
    marker->setProperty(QStringLiteral("playerName"), QStringLiteral("Müller <2>"));
    // Dropping the selection commits the name, so its step is already part of the count read next.
    board.layer()->changeFrame(nullptr);
    const int steps = undoSteps(board);
    // Typed and typed back before moving on: the commit finds nothing to record.
    board.setSelectedFrame(marker);
    marker->setProperty(QStringLiteral("number"), QStringLiteral("5"));
    marker->setProperty(QStringLiteral("number"), QString());
    marker->setProperty(QStringLiteral("playerName"), QStringLiteral("Müller <2>"));
    board.layer()->changeFrame(nullptr);
    QCOMPARE(undoSteps(board), steps);
    // Undo reaches the earlier name edit directly, which confirms that no empty step was put on
    // top of it.
    board.undo();
    QCOMPARE(marker->getProperty(QStringLiteral("playerName")).toString(), QString());
}

// Setting a property to the value it already has must leave no trace. Values are compared after
// conversion, so a number given as text counts as equal too.
void MarkerFrameTest::sameValueRecordsAndAnnouncesNothing()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 200, 200 });
    QVERIFY(marker);
    marker->setProperty(QStringLiteral("team"), QStringLiteral("home"));
    marker->setProperty(QStringLiteral("color"), 0xFF0000);
    marker->setProperty(QStringLiteral("position"), 8);
    const int steps = undoSteps(board);
    QStringList heard;
    for (const QString &type :
         { events::FrameEvent::TEAM_MEMBER_CHANGE, events::FrameEvent::MEMBER_NAME_CHANGE,
           events::FrameEvent::PROPERTY_CHANGE })
        marker->addEventListener(type, [&](events::Event &event) { heard << event.type(); });
    marker->setProperty(QStringLiteral("team"), QStringLiteral("home"));
    // 16711680 is 0xFF0000 in decimal, the colour already set above.
    marker->setProperty(QStringLiteral("color"), QStringLiteral("16711680"));
    marker->setProperty(QStringLiteral("position"), QStringLiteral("8"));
    // The index does change, but it is neither recorded nor announced.
    marker->setProperty(QStringLiteral("index"), 3);
    // An unknown key is ignored, and reading it back gives an invalid QVariant.
    marker->setProperty(QStringLiteral("nonsense"), 3);
    marker->setProperty(QStringLiteral("visible"), false);
    QCOMPARE(undoSteps(board), steps);
    QVERIFY(heard.isEmpty());
    QCOMPARE(marker->getProperty(QStringLiteral("index")).toInt(), 3);
    QVERIFY(!marker->getProperty(QStringLiteral("nonsense")).isValid());
    // "visible" only reports: the marker stays shown.
    QVERIFY(marker->getProperty(QStringLiteral("visible")).toBool());
}

// Each row names one property, the events it should raise out of the two listened for, and the
// undo steps it adds straight away. Number and playerName show 0 because they wait for a commit,
// while index is not recorded at all. An empty list means neither of the two events, not that the
// marker raises no others.
void MarkerFrameTest::announcementsByKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("announced");
    QTest::addColumn<int>("recorded");
    const QString team = events::FrameEvent::TEAM_MEMBER_CHANGE;
    const QString name = events::FrameEvent::MEMBER_NAME_CHANGE;
    QTest::newRow("team") << "team" << QVariant("away") << QStringList { team } << 1;
    QTest::newRow("pieceType") << "pieceType" << QVariant("star") << QStringList { team } << 1;
    QTest::newRow("display") << "display" << QVariant("off") << QStringList { name } << 1;
    QTest::newRow("number") << "number" << QVariant(11) << QStringList { name } << 0;
    QTest::newRow("playerName") << "playerName" << QVariant("Ana") << QStringList { name } << 0;
    QTest::newRow("color") << "color" << QVariant(0x0000FF) << QStringList {} << 1;
    QTest::newRow("position") << "position" << QVariant(2) << QStringList {} << 1;
    QTest::newRow("transparent") << "transparent" << QVariant("on") << QStringList {} << 1;
    QTest::newRow("index") << "index" << QVariant(4) << QStringList {} << 0;
}

void MarkerFrameTest::announcementsByKey()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QStringList, announced);
    QFETCH(int, recorded);
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 200, 200 });
    QVERIFY(marker);
    const int steps = undoSteps(board);
    QStringList heard;
    // The listeners sit on the board although the change is made on the marker, so the events must
    // also travel up to it.
    for (const QString &type :
         { events::FrameEvent::TEAM_MEMBER_CHANGE, events::FrameEvent::MEMBER_NAME_CHANGE })
        board.addEventListener(type, [&](events::Event &event) { heard << event.type(); });
    marker->setProperty(key, value);
    QCOMPARE(heard, announced);
    QCOMPARE(undoSteps(board), steps + recorded);
}

void MarkerFrameTest::valuesOfTheWrongKindConvert()
{
    BoardFixture fixture;
    MarkerFrame *marker = fixture.placeMarker({ 200, 200 });
    QVERIFY(marker);
    marker->setProperty(QStringLiteral("position"), 3);
    marker->setProperty(QStringLiteral("playerName"), QStringLiteral("Ana"));
    // Label layout is deferred. Without this call the rectangle read next could predate the
    // position and name just set.
    fixture.board().validateNow();
    const QRectF placed = marker->label()->nameRect();
    // Text that is not a number reads back as 0, yet the name stays where position 3 had put it.
    // The stored value and the drawn placement are checked separately for that reason.
    marker->setProperty(QStringLiteral("position"), QStringLiteral("left"));
    fixture.board().validateNow();
    QCOMPARE(marker->getProperty(QStringLiteral("position")).toInt(), 0);
    QCOMPARE(marker->label()->nameRect(), placed);
    marker->setProperty(QStringLiteral("color"), QStringLiteral("16711680"));
    QCOMPARE(marker->getProperty(QStringLiteral("color")).toUInt(), 0xFF0000u);
    // Colour names are not understood: only numeric text converts, and anything else ends up as 0,
    // which is black.
    marker->setProperty(QStringLiteral("color"), QStringLiteral("red"));
    QCOMPARE(marker->getProperty(QStringLiteral("color")).toUInt(), 0u);
    marker->setProperty(QStringLiteral("number"), 10);
    QCOMPARE(marker->getProperty(QStringLiteral("number")).toString(), QStringLiteral("10"));
}

void MarkerFrameTest::propertiesElementInOrder()
{
    // Built without a board, so reading the properties of a new marker must not depend on one. The
    // order of the child elements is checked as well as their names, so adding or moving a
    // property changes this list.
    MarkerFrame marker(nullptr);
    const frames::XmlElement element = marker.getProperties();
    QCOMPARE(QString::fromUtf8(element.node().name()), QStringLiteral("object"));
    QStringList children;
    for (const pugi::xml_node &child : element.node().children())
        children << QString::fromUtf8(child.name());
    QCOMPARE(children,
             QStringList({ "number", "name", "color", "pieceType", "position", "transparent",
                           "team", "display" }));
    QCOMPARE(frames::XmlElement::childText(element.node(), "display"), QStringLiteral("on"));
    QCOMPARE(frames::XmlElement::childText(element.node(), "color"), QStringLiteral("0"));
}

void MarkerFrameTest::setDataWithMissingChildrenGivesDefaults()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("data");
    pugi::xml_node object = root.append_child("object");
    object.append_attribute("type") = "marker";
    object.append_attribute("x") = "120.5";
    // A coordinate that is not a number reads as 0, while the valid x of 120.5 is kept.
    object.append_attribute("y") = "zzz";
    object.append_child("team").text() = "away";
    board.setData(document);
    QCOMPARE(markerCount(board), 1);
    MarkerFrame *marker = markerAt(board, 0);
    // A loaded marker counts as created at once, without the press and release that a drawn one
    // needs. Loading adds nothing to the undo stack either.
    QVERIFY(marker->created());
    QCOMPARE(marker->point(), QPointF(120.5, 0));
    QCOMPARE(marker->getProperty(QStringLiteral("number")).toString(), QString());
    QCOMPARE(marker->getProperty(QStringLiteral("color")).toUInt(), 0u);
    QCOMPARE(marker->getProperty(QStringLiteral("position")).toInt(), 0);
    QCOMPARE(marker->getProperty(QStringLiteral("team")).toString(), QStringLiteral("away"));
    board.validateNow();
    // Documents come in the stored form, where a marker without "visible" is shown.
    QVERIFY(marker->getProperty(QStringLiteral("visible")).toBool());
    QCOMPARE(undoSteps(board), 0);
}

void MarkerFrameTest::getDataWritesTypeAndPosition()
{
    BoardFixture fixture;
    MarkerFrame *marker = fixture.placeMarker({ 12.5, 40 });
    QVERIFY(marker);
    // Sets the point directly, so the check does not depend on how placement treats a spot this
    // near the edge.
    marker->setPoint(12.5, 40);
    const frames::XmlElement element = marker->getData();
    const pugi::xml_node node = element.node();
    QStringList attributes;
    for (const pugi::xml_attribute &attribute : node.attributes())
        attributes << QString::fromUtf8(attribute.name()) + "=" + attribute.value();
    // The order of the attributes is part of the check, and whole numbers are written without
    // decimals: "40", not "40.0".
    QCOMPARE(attributes, QStringList({ "type=marker", "x=12.5", "y=40" }));
}

// The team setters return whether the value really changed and leave the undo stack alone, unlike
// setProperty() with a colour, which records a step of its own.
void MarkerFrameTest::teamSettersReportChange()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 200, 200 });
    QVERIFY(marker);
    marker->setProperty(QStringLiteral("color"), 0xFF0000);
    const int steps = undoSteps(board);
    QVERIFY(!marker->setTeamColor(0xFF0000));
    QVERIFY(marker->setTeamColor(0x0000FF));
    QVERIFY(!marker->setTeamPosition(marker->getProperty(QStringLiteral("position")).toInt()));
    QVERIFY(marker->setTeamPosition(9));
    QCOMPARE(undoSteps(board), steps);
}

// Label and pointer are children of the shared label sublayer, not of the marker, so Qt does not
// move, hide or restore them along with it. Each of those has to be passed on, and the steps below
// check them one by one.
void MarkerFrameTest::labelAndPointerLiveInTheLabelSublayer()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 200, 300 });
    QVERIFY(marker);
    QGraphicsItem *labels = board.layer()->labelSublayer();
    QCOMPARE(marker->label()->parentItem(), labels);
    QCOMPARE(marker->pointer()->parentItem(), labels);
    QCOMPARE(marker->label()->pos(), QPointF(200, 300));
    // The selection pointer shows above every name, its own included.
    MarkerFrame *later = fixture.placeMarker({ 240, 300 });
    QVERIFY(later);
    // childItems() is sorted by stacking order, so a higher index is drawn on top. The earlier
    // marker's pointer must lie above even the label of a marker placed after it.
    QVERIFY(labels->childItems().indexOf(marker->pointer())
            > labels->childItems().indexOf(later->label()));
    board.setSelectedFrame(marker);
    QVERIFY(marker->pointer()->isVisible());
    board.layer()->changeFrame(nullptr);
    QVERIFY(!marker->pointer()->isVisible());
    marker->setPoint(250, 260);
    QCOMPARE(marker->label()->pos(), QPointF(250, 260));
    QCOMPARE(marker->pointer()->pos(), QPointF(250, 260));
    // Off the board both stay in the sublayer, hidden, and come back with the marker.
    board.setSelectedFrame(marker);
    board.removeFrame(marker);
    QVERIFY(!marker->label()->isVisible());
    QVERIFY(!marker->pointer()->isVisible());
    board.undo();
    QCOMPARE(marker->label()->parentItem(), labels);
    QVERIFY(marker->label()->isVisible());
    // The marker was selected when it was removed, but undo does not bring its selection back, so
    // the pointer stays hidden while the label returns.
    QVERIFY(!marker->pointer()->isVisible());
    QCOMPARE(marker->label()->pos(), QPointF(250, 260));
    // A ball shows no label, on its way back too.
    MarkerFrame *ball
        = fixture.placeMarker({ 300, 300 }, QStringLiteral("home"), QStringLiteral("ball"));
    // Runs the deferred update that hides a ball's label. It is repeated after the undo, so a
    // label wrongly shown on restore would have to survive a full update to be found.
    board.validateNow();
    QVERIFY(!ball->label()->isVisible());
    board.removeFrame(ball);
    board.undo();
    board.validateNow();
    QVERIFY(!ball->label()->isVisible());
}

// The turn is the rotation in degrees that cancels the board's own: Qt counts clockwise as
// positive, so -90 turns marker and label a quarter counterclockwise.
void MarkerFrameTest::staysUprightOnScreen_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<double>("turn");
    QTest::newRow("vertical") << "vertical" << 0.0;
    QTest::newRow("right") << "right" << -90.0;
    QTest::newRow("horizontal") << "horizontal" << -90.0;
    QTest::newRow("left") << "left" << 90.0;
}

void MarkerFrameTest::staysUprightOnScreen()
{
    QFETCH(QString, layout);
    QFETCH(double, turn);
    BoardFixture fixture(QStringLiteral("football1"), layout, QStringLiteral("full"), 1156, 1156);
    MarkerFrame *marker = fixture.placeMarker({ 200, 300 });
    QVERIFY(marker);
    QCOMPARE(marker->marker()->rotation(), turn);
    QCOMPARE(marker->label()->rotation(), turn);
    // Label's "up" is the screen's up.
    const QTransform toScreen = marker->label()->sceneTransform();
    // Subtracting the two mapped points drops the label's position and leaves only a direction.
    // Scene y grows downwards, so upright text gives an x of about 0 and a negative y; the small
    // tolerance absorbs rounding from the rotation.
    const QPointF up = toScreen.map(QPointF(0, -10)) - toScreen.map(QPointF(0, 0));
    QVERIFY(qAbs(up.x()) < 1e-9);
    QVERIFY(up.y() < 0);
}

void MarkerFrameTest::ballMarkerFollowsTheField()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 200, 200 });
    QVERIFY(marker);
    marker->setProperty(QStringLiteral("pieceType"), QStringLiteral("ball"));
    board.validateNow();
    balls::IBall *soccer = marker->marker()->ball();
    QVERIFY(soccer);
    // Changing the kind of field has to give an existing ball marker a new ball object, while the
    // marker itself remains a ball.
    board.changeField(QStringLiteral("american1"), QStringLiteral("vertical"),
                      QStringLiteral("full"));
    board.validateNow();
    QVERIFY(marker->marker()->ball() != soccer);
    QVERIFY(marker->isBall());
    // A ball belongs to no team.
    QVERIFY(!marker->isMemberOf(QStringLiteral("home")));
}

// Supplies main(). The moc output is included after it because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(MarkerFrameTest)
#include "tst_markerframe.moc"
