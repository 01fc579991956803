/*
 * Checks how a Board turns its field, layout, size and display limits into scales, rotation, box
 * sizes and events. Writes to the board only take effect in a later layout pass, so most tests
 * write, call validateNow() to run that pass at once, and then read the results. One test leaves
 * the pass to the event loop instead. Each test builds its own Board, but the touch values are
 * read from Util's static functions.
 */
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/LabelLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/fields/IField.h"

#include <QGraphicsObject>
#include <QTest>

using namespace pitchnote;
using boards::Board;
using events::BoardEvent;

class BoardTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Util::installFonts(); }
    void scales_data();
    void scales();
    void turnKeepsTheBoxAtTheTopLeft_data();
    void turnKeepsTheBoxAtTheTopLeft();
    void partialWindowShiftsTheLayerStack();
    void fieldUpdateFiresOnceAfterTheLayoutPass();
    void layoutWriteRelaysNoFieldUpdate();
    void passesAreDeferredAndCoalesced();
    void displayLimitsAloneRescale();
    void changeActionAlwaysAnnounces();
    void unknownFieldChangesNothing();
    void imageSizeLeavesOutTheBleed();
    void unknownLayoutWriteKeepsTheTurnAndMarkerSize();
};

void BoardTest::scales_data()
{
    // The first five columns are the input, the last four the results. In each row touchValue is
    // 40 / boardScale, and touchOffset is twice that, cut to a whole number: 40 / 0.348615917 =
    // 114.739, doubled 229.478, so 229.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("maxHeight");
    QTest::addColumn<double>("boardScale");
    QTest::addColumn<double>("frameScale");
    QTest::addColumn<double>("touchValue");
    QTest::addColumn<int>("touchOffset");

    // Worked numbers (board 806 x 1156 upright, 1156 x 806 turned; futsal third 606 x 439.33).
    QTest::newRow("football full vertical") << "football1"
                                            << "vertical"
                                            << "full" << 403 << 578 << 0.5 << 1.0 << 80.0 << 160;
    // Turned, limited by the width: markers keep the size of the whole field turned.
    QTest::newRow("football full right")
        << "football1"
        << "right"
        << "full" << 403 << 578 << 0.348615917 << 1.0 << 114.739454094 << 229;
    // A half upright is wider than high: markers take their size on the field shown sideways.
    QTest::newRow("football half-top vertical")
        << "football1"
        << "vertical"
        << "half-top" << 403 << 578 << 0.5 << 0.697231834 << 80.0 << 160;
    // A third turned to the left is upright on screen; the height limit bounds the field's fit.
    QTest::newRow("futsal defensive-third left")
        << "futsal"
        << "left"
        << "defensive-third" << 390 << 700 << 0.887708649 << 0.712971979 << 45.059829060 << 90;
    // The board may be enlarged; here the height limit wins.
    QTest::newRow("volleyball enlarged")
        << "Volleyball"
        << "vertical"
        << "full" << 1312 << 1500 << 1.491053678 << 1.0 << 26.826666667 << 53;
    // The board fits 390 / 706 = 0.5524. Turned, this half is upright on screen, so markers follow
    // the whole field upright, 700 / 1306 = 0.5360, and the frame scale is 0.5360 / 0.5524 =
    // 0.9703.
    QTest::newRow("american half-bottom horizontal")
        << "american1"
        << "horizontal"
        << "half-bottom" << 390 << 700 << 0.552407932 << 0.970275258 << 72.410256410 << 144;
    // A layout or size that the field does not know keeps the one in force: upright and whole.
    QTest::newRow("unknown layout") << "football1"
                                    << "sideways"
                                    << "full" << 403 << 578 << 0.5 << 1.0 << 80.0 << 160;
    // The row expects the same numbers as the full vertical football field, so the refused size
    // must not disturb the field or layout given with it.
    QTest::newRow("unknown size") << "football1"
                                  << "vertical"
                                  << "quarter" << 403 << 578 << 0.5 << 1.0 << 80.0 << 160;
}

void BoardTest::scales()
{
    QFETCH(QString, field);
    QFETCH(QString, layout);
    QFETCH(QString, size);
    QFETCH(int, maxWidth);
    QFETCH(int, maxHeight);
    Board board;
    board.setDisplayMaxWidth(maxWidth);
    board.setDisplayMaxHeight(maxHeight);
    // The limits are set before the field here, but both wait for the same pass.
    board.changeField(field, layout, size);
    board.validateNow();
    QFETCH(double, boardScale);
    QFETCH(double, frameScale);
    QFETCH(double, touchValue);
    QFETCH(int, touchOffset);
    QVERIFY(qAbs(board.boardScale() - boardScale) < 1e-8);
    QVERIFY(qAbs(board.frameScale() - frameScale) < 1e-8);
    // Read after the pass of this row's board, since the value is shared by the whole process and
    // would otherwise be left from an earlier row.
    QVERIFY(qAbs(Util::touchValue() - touchValue) < 1e-8);
    QCOMPARE(Util::touchOffset(), touchOffset);
    // The view's size is in whole pixels, so one pixel over the limit is allowed for rounding.
    QVERIFY(board.width() <= maxWidth + 1);
    QVERIFY(board.height() <= maxHeight + 1);
}

void BoardTest::turnKeepsTheBoxAtTheTopLeft_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<double>("boardWidth");
    QTest::addColumn<double>("boardHeight");
    // The futsal box is 606 x 1106 upright. Both "right" and "horizontal" turn it by 90 degrees
    // and "left" by 270; each of these swaps width and height.
    QTest::newRow("vertical") << "vertical" << 0 << 606.0 << 1106.0;
    QTest::newRow("right") << "right" << 90 << 1106.0 << 606.0;
    QTest::newRow("horizontal") << "horizontal" << 90 << 1106.0 << 606.0;
    QTest::newRow("left") << "left" << 270 << 1106.0 << 606.0;
}

void BoardTest::turnKeepsTheBoxAtTheTopLeft()
{
    QFETCH(QString, layout);
    Board board;
    board.changeField(QStringLiteral("futsal"), layout, QStringLiteral("full"));
    board.validateNow();
    QFETCH(int, rotation);
    QFETCH(double, boardWidth);
    QFETCH(double, boardHeight);
    QCOMPARE(board.rotation(), rotation);
    QCOMPARE(board.wrapper()->rotation(), double(rotation));
    QCOMPARE(board.boardWidth(), boardWidth);
    QCOMPARE(board.boardHeight(), boardHeight);
    // A turn by 90 degrees about the origin alone would put the box at x from -1106 to 0. Finding
    // its corner at (0, 0) shows that the wrapper also makes up for that shift.
    const QRectF box = board.wrapper()->mapRectToScene(QRectF(0, 0, 606, 1106));
    QCOMPARE(box.topLeft(), QPointF(0, 0));
    QCOMPARE(box.size(), QSizeF(boardWidth, boardHeight));
    // The overlay must have the size of the turned box, not the upright 606 x 1106.
    QCOMPARE(board.creditOverlay()->width(), boardWidth);
    QCOMPARE(board.creditOverlay()->height(), boardHeight);
}

void BoardTest::partialWindowShiftsTheLayerStack()
{
    Board board;
    board.changeField(QStringLiteral("football1"), QStringLiteral("vertical"),
                      QStringLiteral("half-middle"));
    board.validateNow();
    // The middle half of the 1050 long field starts a quarter of the way down, at 262.5, which is
    // cut to 262.
    QCOMPARE(board.layer()->pos(), QPointF(0, -262));
    // Half the field and a margin of 53 at both ends: 525 + 2 * 53 = 631. At 806 wide the window
    // is wider than high, hence landscape below although the layout is vertical.
    QCOMPARE(board.boardHeight(), 631.0);
    // The halfway line sits in the middle of the visible window.
    QCOMPARE(board.layer()->mapToScene(QPointF(0, 53 + 525)).y(), 316.0);
    QCOMPARE(board.displayLayout(), QStringLiteral("landscape"));
}

void BoardTest::fieldUpdateFiresOnceAfterTheLayoutPass()
{
    Board board;
    int updates = 0;
    board.addEventListener(BoardEvent::FIELD_UPDATE, [&](events::Event &) { ++updates; });
    board.changeField(QStringLiteral("football1"), QStringLiteral("vertical"),
                      QStringLiteral("full"));
    // changeField() itself announces nothing; listeners hear of the new field only once its sizes
    // are laid out.
    QCOMPARE(updates, 0);
    board.validateNow();
    QCOMPARE(updates, 1);
    // The same field, layout and size again still lays out and announces once.
    board.changeField(QStringLiteral("football1"), QStringLiteral("vertical"),
                      QStringLiteral("full"));
    board.validateNow();
    QCOMPARE(updates, 2);
}

void BoardTest::layoutWriteRelaysNoFieldUpdate()
{
    Board board;
    board.changeField(QStringLiteral("football2"), QStringLiteral("vertical"),
                      QStringLiteral("full"));
    board.validateNow();
    int updates = 0;
    board.addEventListener(BoardEvent::FIELD_UPDATE, [&](events::Event &) { ++updates; });
    // Unlike changeField(), a write of the layout alone turns the board without a FIELD_UPDATE, so
    // listeners cannot count on that event for a turn.
    board.setFieldLayout(QStringLiteral("left"));
    board.validateNow();
    QCOMPARE(updates, 0);
    QCOMPARE(board.rotation(), 270);
    QCOMPARE(board.boardWidth(), 1156.0);
    QCOMPARE(board.field()->boardLayout(), QStringLiteral("left"));
}

void BoardTest::passesAreDeferredAndCoalesced()
{
    Board board;
    int updates = 0;
    board.addEventListener(BoardEvent::FIELD_UPDATE, [&](events::Event &) { ++updates; });
    board.changeField(QStringLiteral("football1"), QStringLiteral("vertical"),
                      QStringLiteral("full"));
    // Replaces the field asked for just before, and the next line replaces its size in turn. Only
    // the last values may reach the pass.
    board.changeField(QStringLiteral("american2"), QStringLiteral("right"), QStringLiteral("half"));
    board.setFieldSize(QStringLiteral("attacking-third"));
    // Still without a size, as no pass has run yet.
    QCOMPARE(board.boardWidth(), 0.0);
    // The queued flush runs them before the next screen update.
    QTRY_COMPARE(updates, 1);
    QCOMPARE(board.fieldName(), QStringLiteral("american2"));
    QCOMPARE(board.field()->size(), QStringLiteral("attacking-third"));
    // With "right" the width runs along the field's length, so this is the length of the third
    // with its margins.
    QCOMPARE(board.boardWidth(), 506.0);
}

void BoardTest::displayLimitsAloneRescale()
{
    Board board;
    board.changeField(QStringLiteral("football1"), QStringLiteral("vertical"),
                      QStringLiteral("full"));
    board.setDisplayMaxWidth(806);
    board.setDisplayMaxHeight(1156);
    board.validateNow();
    // Both limits match the upright box of 806 x 1156 exactly.
    QCOMPARE(board.boardScale(), 1.0);
    board.setDisplayMaxWidth(403);
    board.validateNow();
    // The smaller ratio wins: 403 / 806 = 0.5 against 1156 / 1156 = 1. The height follows the same
    // scale, 1156 * 0.5 = 578, well below its limit.
    QCOMPARE(board.boardScale(), 0.5);
    QCOMPARE(board.size(), QSize(403, 578));
}

void BoardTest::changeActionAlwaysAnnounces()
{
    Board board;
    int changes = 0;
    board.addEventListener(BoardEvent::ACTION_CHANGE, [&](events::Event &) { ++changes; });
    board.changeAction(Board::LINE_ACTION);
    QCOMPARE(board.currentAction(), Board::LINE_ACTION);
    // Frames take the mouse while moving items, but not while a line is being drawn.
    QVERIFY(!board.layer()->frameMouseEnabled());
    board.changeAction(Board::LINE_ACTION);
    // Choosing the action already in force counts as a change as well.
    QCOMPARE(changes, 2);
    board.changeAction(Board::MOVE_ACTION);
    QVERIFY(board.layer()->frameMouseEnabled());
    QCOMPARE(changes, 3);
}

void BoardTest::unknownFieldChangesNothing()
{
    Board board;
    board.changeField(QStringLiteral("Volleyball"), QStringLiteral("vertical"),
                      QStringLiteral("full"));
    board.validateNow();
    // Field names are case sensitive, so "volleyball" is unknown. The whole call is dropped,
    // including a layout that would be valid on its own: the rotation stays 0.
    board.changeField(QStringLiteral("volleyball"), QStringLiteral("right"),
                      QStringLiteral("half"));
    board.validateNow();
    QCOMPARE(board.fieldName(), QStringLiteral("Volleyball"));
    QCOMPARE(board.rotation(), 0);
    QCOMPARE(board.field()->width(), 656.0);
}

void BoardTest::imageSizeLeavesOutTheBleed()
{
    Board board;
    board.changeField(QStringLiteral("futsal"), QStringLiteral("vertical"),
                      QStringLiteral("middle-third"));
    board.validateNow();
    // The image is 6 units smaller than the board box each way: 606 - 6 = 600, and 439.33 - 6 =
    // 433.33, cut to 433. A turn swaps the two.
    QCOMPARE(board.imageWidth(), 600);
    QCOMPARE(board.imageHeight(), 433);
    board.setFieldLayout(QStringLiteral("right"));
    board.validateNow();
    QCOMPARE(board.imageWidth(), 433);
    QCOMPARE(board.imageHeight(), 600);
}

void BoardTest::unknownLayoutWriteKeepsTheTurnAndMarkerSize()
{
    Board board;
    board.setDisplayMaxWidth(806);
    board.setDisplayMaxHeight(1156);
    board.changeField(QStringLiteral("football1"), QStringLiteral("right"), QStringLiteral("full"));
    board.validateNow();
    const double turnedScale = board.frameScale();
    // Neither name is known to the field. The pass that follows must work from the last accepted
    // values, and the getters must return those rather than the refused names.
    board.setFieldLayout(QStringLiteral("sideways"));
    board.setFieldSize(QStringLiteral("quarter"));
    board.validateNow();
    QCOMPARE(board.rotation(), 90);
    QCOMPARE(board.displayLayout(), QStringLiteral("landscape"));
    QCOMPARE(board.frameScale(), turnedScale);
    QCOMPARE(board.fieldLayout(), QStringLiteral("right"));
    QCOMPARE(board.fieldSize(), QStringLiteral("full"));
}

// Creates the application object, whose event loop the deferred pass in
// passesAreDeferredAndCoalesced() needs.
QTEST_MAIN(BoardTest)
#include "tst_board.moc"
