/*
 * Drives the free drawing tool and its eraser with pointer events on a real board, then judges the
 * result by pixels. A test takes a shot of the board, draws through `drawFree` or `erase`, and
 * compares colours at field points on the screen or in the exported picture. Other tests follow
 * the drawing through undo and redo, hiding, dragging on a crowded board, saving, and loading of
 * damaged data. Shots must be taken after the board has settled, since discarded strokes and
 * layout changes take effect only then.
 */
#include "support/BoardFixture.h"
#include "support/DarkEdge.h"

#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/fields/IField.h"
#include "pitchnote/frames/FreeFrame.h"

#include <QBuffer>
#include <QTest>

#include <pugixml.hpp>

using namespace pitchnote;
using boards::Board;
using frames::FreeFrame;
using testing::BoardFixture;

namespace {

// Pure channel colours lie much further than TOLERANCE from one another, so one mark cannot pass
// for another.
constexpr quint32 RED = 0xFF0000;
constexpr quint32 BLUE = 0x0000FF;
constexpr quint32 GREEN = 0x00FF00;
// Channels may differ this much where antialiasing or the grass's grain lies.
constexpr int TOLERANCE = 24;
// A dark edge is darker than both the mark and its ground by this share at least.
constexpr double EDGE_SHARE = 0.6;

// Counts the items in the free layer. An eraser stroke is an item there too, so erasing raises the
// count.
int freeCount(Board &board)
{
    return board.layer()->frameLayer(Board::FREE_LAYER)->count();
}

int undoSteps(Board &board)
{
    return board.layer()->commandInvoker().undoCount();
}

// Strokes that remove themselves go once the event loop runs.
void settle(Board &board)
{
    // An object given to deleteLater() waits for the event loop, which does not get control back
    // in the middle of a test. Sending the deferred deletions by hand removes such strokes before
    // the test counts items; validateNow then brings the board up to date.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    board.validateNow();
}

// A pointer move, then the repaint the event loop makes before the next one.
void moveAndPaint(BoardFixture &fixture, const QPointF &to)
{
    QVERIFY(fixture.move(to));
    // Qt merges repaint requests that are still waiting, so without this several moves would share
    // one repaint and the drawing between them would go untested.
    QCoreApplication::processEvents();
}

// Draws with the free tool along the points; the colour and thickness go into the new stroke
// right after the press, before it draws anything.
void drawFree(BoardFixture &fixture, const QList<QPointF> &points, quint32 color,
              double thickness = 12)
{
    Board &board = fixture.board();
    // The tool stays selected afterwards, so a test that goes on to drag other items has to change
    // the action itself.
    board.changeAction(Board::FREE_ACTION);
    // The press creates the stroke and selects it, which is how its properties can be reached
    // below.
    QVERIFY(fixture.press(points.first()));
    if (frames::IFrame *stroke = board.selectedFrame()) {
        stroke->setProperty(QStringLiteral("color"), color);
        stroke->setProperty(QStringLiteral("thickness"), thickness);
    }
    // Starts at 1 because the press was the first point. With a single point no move is made, and
    // the press and release in one place form a tap.
    for (qsizetype index = 1; index < points.size(); ++index)
        moveAndPaint(fixture, points[index]);
    QVERIFY(fixture.release(points.last()));
    settle(board);
}

// An eraser stroke, its colour given as the free panel gives it: when the new item is selected,
// before it starts to draw.
void erase(BoardFixture &fixture, const QList<QPointF> &points)
{
    Board &board = fixture.board();
    board.changeAction(Board::FREE_ACTION);
    // The listener runs while press() is still at work, so the stroke is an eraser from its first
    // moment. That is earlier than in drawFree, which sets the colour after press() has returned.
    const int panel
        = board.addEventListener(events::BoardEvent::FRAME_CHANGE, [&board](events::Event &) {
              if (frames::IFrame *stroke = board.selectedFrame())
                  stroke->setProperty(QStringLiteral("color"), FreeFrame::ERASER);
          });
    QVERIFY(fixture.press(points.first()));
    // Taken off at once, or later selections would be turned into erasers too.
    board.removeEventListener(events::BoardEvent::FRAME_CHANGE, panel);
    for (qsizetype index = 1; index < points.size(); ++index)
        moveAndPaint(fixture, points[index]);
    QVERIFY(fixture.release(points.last()));
    settle(board);
}

// What the screen shows, and where a field point lies on it.
QImage screen(BoardFixture &fixture)
{
    // Brings pending changes into effect first, so the shot does not show an older state of the
    // board.
    fixture.board().validateNow();
    return fixture.board().viewport()->grab().toImage();
}

// Takes field coordinates, so a test can name the same spot whatever the layout and scale. The
// shot must come from the board's present view, because the mapping uses the view as it is now.
QColor onScreen(BoardFixture &fixture, const QImage &shot, const QPointF &fieldPoint)
{
    return shot.pixelColor(fixture.toViewport(fieldPoint).toPoint());
}

// Renders at scale 1 and at the board's own image size, so one board unit is one pixel.
QImage picture(Board &board)
{
    return board.getBitmapData(board.imageWidth(), board.imageHeight(), 1, QString());
}

QColor inPicture(Board &board, const QImage &shot, const QPointF &fieldPoint)
{
    // The exported picture leaves out the bleed around the board, so its pixel (0, 0) lies BLEED
    // units in from the corner of the scene on both axes.
    const QPointF onBoard = board.layer()->mapToScene(fieldPoint);
    return shot.pixelColor((onBoard - QPointF(Board::BLEED, Board::BLEED)).toPoint());
}

// Equal but for antialiasing and the grass's grain; tells what it saw when not.
bool sameColor(const QColor &seen, const QColor &expected)
{
    // Each channel is compared on its own and the limit itself still passes: pure red matches 231,
    // 24, 24, but not 230, 0, 0. Alpha is not compared.
    const bool same = std::abs(seen.red() - expected.red()) <= TOLERANCE
        && std::abs(seen.green() - expected.green()) <= TOLERANCE
        && std::abs(seen.blue() - expected.blue()) <= TOLERANCE;
    if (!same)
        qWarning("saw %s, expected %s", qPrintable(seen.name()), qPrintable(expected.name()));
    return same;
}

QColor rgb(quint32 color)
{
    // fromRgb ignores the top byte and makes the colour opaque. This matters because the constants
    // above have zero there.
    return QColor::fromRgb(color);
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The checksum a PNG chunk needs, worked out bit by bit. The register starts with all bits set and
// is inverted at the end, so empty input gives 0.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        // The cast matters where char is signed: a byte above 127 would otherwise be extended with
        // ones and disturb the upper 24 bits.
        crc ^= quint8(byte);
        // 0 - (crc & 1) is all ones when the lowest bit is set and 0 when it is not, so the
        // constant is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// PNG stores its numbers with the highest byte first: 9000, which is 0x2328, becomes the bytes 00
// 00 23 28.
QByteArray bigEndian(quint32 value)
{
    const char bytes[] = { char(value >> 24), char(value >> 16), char(value >> 8), char(value) };
    return QByteArray(bytes, sizeof bytes);
}

QByteArray chunk(const QByteArray &type, const QByteArray &data)
{
    // The checksum covers the type and the data, while the length counts the data only. An empty
    // chunk thus has length 0 but still carries a checksum of its type.
    const QByteArray body = type + data;
    return bigEndian(quint32(data.size())) + body + bigEndian(crc32(body));
}

// A well-formed PNG header that claims a picture of the given size, followed by pixel data that
// is no picture at all.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    // The length 5 has to be given because the text contains zero bytes, at the first of which
    // QByteArray would otherwise stop.
    const QByteArray header
        = bigEndian(width) + bigEndian(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header)
        + chunk("IDAT", QByteArray(64, 'x')) + chunk("IEND", {});
}

// Finds the first free drawing in a saved board. Without one it returns an empty node, which tests
// as false and whose text reads as empty, so callers need no separate check.
pugi::xml_node freeElement(const pugi::xml_document &document)
{
    for (const pugi::xml_node &element : document.document_element().children("object")) {
        if (QLatin1String(element.attribute("type").value()) == Board::FREE_ACTION)
            return element;
    }
    return {};
}

} // namespace

// Each test builds its own BoardFixture, so only the fonts and the target set in initTestCase
// carry over from one test to the next.
class FreeDrawingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shortStrokesLeaveNothing_data();
    void shortStrokesLeaveNothing();
    void penCursorShowsTheErasersReach_data();
    void penCursorShowsTheErasersReach();
    void eraserCursorShowsOnEveryGround_data();
    void eraserCursorShowsOnEveryGround();
    void eachStrokeIsOneStepAndRedoStacksOnTop();
    void eraserClearsOnlyFreeDrawing_data();
    void eraserClearsOnlyFreeDrawing();
    void widthStaysInFieldUnits_data();
    void widthStaysInFieldUnits();
    void clearIsOneUndoableStep();
    void hiddenLayerStaysOutOfPictures();
    void drawingShowsDuringAMarkerDragOnABusyBoard();
    void documentKeepsTheDrawing();
    void savingAgainFollowsEveryChange();
    void badStoredDrawingKeepsTheRest_data();
    void badStoredDrawingKeepsTheRest();
};

void FreeDrawingTest::initTestCase()
{
    Util::installFonts();
    // Lines end where the pointer lets go, without a finger's offset.
    Config::setTarget(QStringLiteral("desktop"));
}

// The rows pin the rule for keeping a stroke: its end must lie at least 10 units from its start
// along one axis. The diagonal is over 13 units long but only 9.5 on each axis, so it goes. The
// loop travels some 800 units but ends 5 and 6 units from its start, so it goes too.
void FreeDrawingTest::shortStrokesLeaveNothing_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<bool>("kept");
    QTest::newRow("tap") << QList<QPointF> { { 300, 300 } } << false;
    QTest::newRow("short diagonal") << QList<QPointF> { { 300, 300 }, { 309.5, 309.5 } } << false;
    QTest::newRow("loop back to the start")
        << QList<QPointF> { { 300, 300 }, { 500, 300 }, { 500, 500 }, { 300, 500 }, { 305, 294 } }
        << false;
    QTest::newRow("ten across") << QList<QPointF> { { 300, 300 }, { 310, 300 } } << true;
    QTest::newRow("far down") << QList<QPointF> { { 300, 300 }, { 300, 420 } } << true;
}

void FreeDrawingTest::shortStrokesLeaveNothing()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, kept);
    BoardFixture fixture;
    Board &board = fixture.board();
    const QImage before = screen(fixture);
    drawFree(fixture, points, RED);
    QCOMPARE(freeCount(board), kept ? 1 : 0);
    // A stroke that is dropped must leave no trace: no item, no undo step and no selection.
    QCOMPARE(undoSteps(board), kept ? 1 : 0);
    QCOMPARE(board.selectedFrame() != nullptr, kept);
    // A tap has no second point, so there is no piece to look along.
    if (points.size() < 2)
        return;
    // Along the first piece: the stroke stays on the screen, or has left it.
    const QPointF along = (points[0] + points[1]) / 2;
    const QImage after = screen(fixture);
    QVERIFY(sameColor(onScreen(fixture, after, along),
                      kept ? rgb(RED) : onScreen(fixture, before, along)));
}

void FreeDrawingTest::penCursorShowsTheErasersReach_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<bool>("disc");
    QTest::newRow("eraser") << FreeFrame::ERASER << true;
    QTest::newRow("pen") << BLUE << false;
}

// While the finger is down the eraser shows a white disc of radius 15 at alpha 0.3 around it;
// a pen shows nothing; the release takes the cursor away.
void FreeDrawingTest::penCursorShowsTheErasersReach()
{
    QFETCH(quint32, color);
    QFETCH(bool, disc);
    BoardFixture fixture;
    Board &board = fixture.board();
    const QImage field = screen(fixture);
    // The cursor will rest at (600, 300) with radius 15. This point is 12 above it, inside the
    // disc, and the next is 18 above it, outside. The stroke is only 4 thick and reaches 2 above
    // its path, so it touches neither.
    const QPointF inside(600, 288);
    const QPointF outside(600, 282);
    board.changeAction(Board::FREE_ACTION);
    QVERIFY(fixture.press({ 300, 300 }));
    board.selectedFrame()->setProperty(QStringLiteral("color"), color);
    board.selectedFrame()->setProperty(QStringLiteral("thickness"), 4);
    moveAndPaint(fixture, { 450, 300 });
    moveAndPaint(fixture, { 600, 300 });
    const QImage drawing = screen(fixture);
    const QColor under = onScreen(fixture, field, inside);
    // White at alpha 0.3 over a ground colour c gives 0.7c + 0.3 for each channel, so 0.5 becomes
    // 0.65.
    const QColor lighter = QColor::fromRgbF(
        under.redF() * 0.7f + 0.3f, under.greenF() * 0.7f + 0.3f, under.blueF() * 0.7f + 0.3f);
    QVERIFY(sameColor(onScreen(fixture, drawing, inside), disc ? lighter : under));
    QVERIFY(sameColor(onScreen(fixture, drawing, outside), onScreen(fixture, field, outside)));
    QVERIFY(fixture.release({ 600, 300 }));
    settle(board);
    // The eraser passed over bare field, so once the cursor is gone the spot must look as it did
    // before.
    QVERIFY(sameColor(onScreen(fixture, screen(fixture), inside), under));
}

void FreeDrawingTest::eraserCursorShowsOnEveryGround_data()
{
    testing::addGroundRows();
}

// The eraser's light disc has a dark rim: on white fields the rim shows its reach, on grass the
// disc does, at every scale and in every layout.
void FreeDrawingTest::eraserCursorShowsOnEveryGround()
{
    QFETCH(QString, field);
    QFETCH(QString, layout);
    QFETCH(double, scale);
    // The limit is used for both width and height, so a layout that turns the field on its side
    // gets the same room. At scale 0.5 it is 578.
    const int limit = int(std::lround(1156 * scale));
    BoardFixture fixture(field, layout, QStringLiteral("full"), limit, limit);
    Board &board = fixture.board();
    const QPointF at(300, 400);
    board.changeAction(Board::FREE_ACTION);
    QVERIFY(fixture.press({ 200, 400 }));
    board.selectedFrame()->setProperty(QStringLiteral("color"), FreeFrame::ERASER);
    moveAndPaint(fixture, { 250, 400 });
    moveAndPaint(fixture, at);
    board.validateNow();
    // Out from the cursor's middle, a little past its reach, away from the stroke.
    for (const QPointF &way : { QPointF(0, -1), QPointF(0, 1), QPointF(1, 0) }) {
        // The walk ends 3 units beyond the cursor's reach, which gives it a sample of the bare
        // ground to compare the rim with.
        const testing::EdgeWalk walk = testing::walkOnViewport(
            board.viewport(), fixture.toViewport(at),
            fixture.toViewport(at + (FreeFrame::ERASER_POINTER_RADIUS + 3) * way));
        QVERIFY2(walk.darkEdge(EDGE_SHARE),
                 qPrintable(QStringLiteral("inside %1, ground %2, darkest %3")
                                .arg(walk.inside)
                                .arg(walk.ground)
                                .arg(walk.darkest)));
    }
    QVERIFY(fixture.release(at));
    settle(board);
}

void FreeDrawingTest::eachStrokeIsOneStepAndRedoStacksOnTop()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    // The red stroke runs across and the blue one down, and they meet at (400, 400). That point
    // shows which is on top, while the other two lie on one stroke each.
    const QPointF crossing(400, 400);
    const QPointF redOnly(250, 400);
    const QPointF blueOnly(400, 250);
    const QImage field = screen(fixture);
    drawFree(fixture, { { 200, 400 }, { 400, 400 }, { 600, 400 } }, RED);
    drawFree(fixture, { { 400, 200 }, { 400, 400 }, { 400, 600 } }, BLUE);
    QCOMPARE(undoSteps(board), 2);
    QImage shot = screen(fixture);
    QVERIFY(sameColor(onScreen(fixture, shot, crossing), rgb(BLUE)));
    QVERIFY(sameColor(onScreen(fixture, shot, redOnly), rgb(RED)));

    board.undo();
    shot = screen(fixture);
    QVERIFY(sameColor(onScreen(fixture, shot, crossing), rgb(RED)));
    QVERIFY(sameColor(onScreen(fixture, shot, blueOnly), onScreen(fixture, field, blueOnly)));
    board.undo();
    shot = screen(fixture);
    QVERIFY(sameColor(onScreen(fixture, shot, redOnly), onScreen(fixture, field, redOnly)));
    // Undoing takes the strokes out of the layer as well as off the screen.
    QCOMPARE(freeCount(board), 0);

    // Each comes back in its place in the stacking order, the blue stroke over the red one.
    board.redo();
    shot = screen(fixture);
    QVERIFY(sameColor(onScreen(fixture, shot, crossing), rgb(RED)));
    board.redo();
    shot = screen(fixture);
    QVERIFY(sameColor(onScreen(fixture, shot, crossing), rgb(BLUE)));
    QVERIFY(sameColor(onScreen(fixture, shot, redOnly), rgb(RED)));
    QCOMPARE(undoSteps(board), 2);
    // The document picture shows what the screen shows.
    const QImage exported = picture(board);
    QVERIFY(sameColor(inPicture(board, exported, crossing), rgb(BLUE)));
    QVERIFY(sameColor(inPicture(board, exported, redOnly), rgb(RED)));
}

// The action name is also used to fetch the layer in which the item must appear.
void FreeDrawingTest::eraserClearsOnlyFreeDrawing_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("over a marker") << Board::MARKER_ACTION;
    QTest::newRow("over a line") << Board::LINE_ACTION;
}

void FreeDrawingTest::eraserClearsOnlyFreeDrawing()
{
    QFETCH(QString, action);
    BoardFixture fixture;
    Board &board = fixture.board();
    // The first eraser stroke crosses the red one here, on top of the item. The second crosses it
    // at x 300, over bare field, and x 500 is reached by neither.
    const QPointF item(400, 500);
    const QPointF erasedField(300, 500);
    const QPointF stillRed(500, 500);
    if (action == Board::MARKER_ACTION) {
        QVERIFY(fixture.placeMarker(item));
    } else {
        board.changeAction(Board::LINE_ACTION);
        // Drawn from (320, 420) to (480, 580), the line has its middle at (400, 500), just where
        // the marker stands in the other row.
        QVERIFY(fixture.drag({ 320, 420 }, { { 480, 580 } }));
        board.changeAction(Board::MOVE_ACTION);
    }
    QCOMPARE(board.layer()->frameLayer(action)->count(), 1);
    // Taken with the item in place but before any drawing, so these show what must reappear under
    // the erased parts.
    const QImage screenBefore = screen(fixture);
    const QImage pictureBefore = picture(board);

    drawFree(fixture, { { 250, 500 }, { 400, 500 }, { 550, 500 } }, RED, 16);
    erase(fixture, { { 400, 400 }, { 400, 500 }, { 400, 600 } });
    erase(fixture, { { 300, 440 }, { 300, 560 } });
    // The red stroke and two eraser strokes. An eraser stroke is kept as an item of its own and
    // does not alter the stroke it covers.
    QCOMPARE(freeCount(board), 3);

    const QImage screenAfter = screen(fixture);
    // If the eraser took away more than the drawing, the marker or line would be missing here; if
    // it took less, red would remain.
    QVERIFY(sameColor(onScreen(fixture, screenAfter, item), onScreen(fixture, screenBefore, item)));
    QVERIFY(sameColor(onScreen(fixture, screenAfter, erasedField),
                      onScreen(fixture, screenBefore, erasedField)));
    QVERIFY(sameColor(onScreen(fixture, screenAfter, stillRed), rgb(RED)));
    const QImage pictureAfter = picture(board);
    QVERIFY(sameColor(inPicture(board, pictureAfter, item), inPicture(board, pictureBefore, item)));
    QVERIFY(sameColor(inPicture(board, pictureAfter, erasedField),
                      inPicture(board, pictureBefore, erasedField)));
    QVERIFY(sameColor(inPicture(board, pictureAfter, stillRed), rgb(RED)));
}

// The size limits are the full board's 806 x 1156, half of it and twice it, so the stroke is read
// at several scales.
void FreeDrawingTest::widthStaysInFieldUnits_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("maxHeight");
    QTest::newRow("same board") << "vertical"
                                << "full" << 806 << 1156;
    QTest::newRow("turned right") << "right"
                                  << "full" << 806 << 1156;
    QTest::newRow("smaller screen") << "vertical"
                                    << "full" << 403 << 578;
    QTest::newRow("larger screen") << "vertical"
                                   << "full" << 1612 << 2312;
    // Items other than strokes grow here with the frame scale.
    QTest::newRow("top half") << "vertical"
                              << "half" << 806 << 1156;
}

// A 20-unit stroke covers 10 units on either side of its path whatever the board's scale; the
// points are read off the screen at field coordinates.
void FreeDrawingTest::widthStaysInFieldUnits()
{
    QFETCH(QString, layout);
    QFETCH(QString, size);
    QFETCH(int, maxWidth);
    QFETCH(int, maxHeight);
    BoardFixture fixture;
    Board &board = fixture.board();
    // Drawn before the view changes, so the test shows that an existing stroke follows the field
    // and not only that new ones get the right width.
    drawFree(fixture, { { 200, 500 }, { 400, 500 }, { 600, 500 } }, RED, 20);
    board.setFieldLayout(layout);
    board.setFieldSize(size);
    board.setDisplayMaxWidth(maxWidth);
    board.setDisplayMaxHeight(maxHeight);
    board.validateNow();
    QCoreApplication::processEvents();

    // The bare field has to be shot in the new view, because one taken before the change would
    // have other pixels at the same field points. Hiding the layer does this without touching the
    // stroke.
    board.changeVisible(Board::FREE_LAYER, false);
    const QImage field = screen(fixture);
    board.changeVisible(Board::FREE_LAYER, true);
    const QImage shot = screen(fixture);
    // The edge lies 10 units from the path. Reading at 7 and 16 keeps clear of the blurred rim: on
    // the half-size board the edge is 5 pixels out and the inner reading 3.5.
    for (const double across : { -7.0, 0.0, 7.0 })
        QVERIFY(sameColor(onScreen(fixture, shot, { 400, 500 + across }), rgb(RED)));
    for (const double beyond : { -16.0, 16.0 }) {
        const QPointF point(400, 500 + beyond);
        QVERIFY(sameColor(onScreen(fixture, shot, point), onScreen(fixture, field, point)));
    }
}

void FreeDrawingTest::clearIsOneUndoableStep()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    // Clearing an empty board must not add a step that undoes nothing.
    board.clear();
    QCOMPARE(undoSteps(board), 0);
    const QList<QPointF> places { { 300, 300 }, { 300, 500 }, { 300, 700 } };
    const QList<quint32> colors { RED, BLUE, GREEN };
    for (int index = 0; index < 3; ++index) {
        const QPointF at = places[index];
        drawFree(fixture, { at, at + QPointF(200, 0) }, colors[index]);
    }
    // The frame pointers in stacking order, to be compared after the undo.
    const QList<frames::FrameBase *> strokes
        = board.layer()->frameLayer(Board::FREE_LAYER)->frames();
    // Called on the spot so that the layer is hidden only for this one shot and shown again before
    // the strokes are checked.
    const QImage field = [&] {
        board.changeVisible(Board::FREE_LAYER, false);
        const QImage shot = screen(fixture);
        board.changeVisible(Board::FREE_LAYER, true);
        return shot;
    }();
    // Looks at the middle of each stroke, 100 along its 200 units. A failing QVERIFY leaves only
    // this lambda, but the test still counts as failed.
    const auto check = [&](bool shown) {
        const QImage shot = screen(fixture);
        for (int index = 0; index < 3; ++index) {
            const QPointF at = places[index] + QPointF(100, 0);
            QVERIFY(sameColor(onScreen(fixture, shot, at),
                              shown ? rgb(colors[index]) : onScreen(fixture, field, at)));
        }
    };
    check(true);

    board.clear();
    QCOMPARE(freeCount(board), 0);
    // Three strokes and one clear. The clear is a single step however many items it removes.
    QCOMPARE(undoSteps(board), 4);
    check(false);
    board.undo();
    // Compares pointers, so undo must bring back the same frame objects in the same order, not
    // copies of them.
    QCOMPARE(board.layer()->frameLayer(Board::FREE_LAYER)->frames(), strokes);
    check(true);
    board.redo();
    QCOMPARE(freeCount(board), 0);
    check(false);
}

void FreeDrawingTest::hiddenLayerStaysOutOfPictures()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    const QPointF along(400, 600);
    const QImage pictureBefore = picture(board);
    drawFree(fixture, { { 300, 600 }, { 500, 600 } }, BLUE);
    QVERIFY(sameColor(inPicture(board, picture(board), along), rgb(BLUE)));

    board.changeVisible(Board::FREE_LAYER, false);
    // Hiding the layer has to take the drawing out of exported pictures as well as off the screen.
    const QImage hidden = picture(board);
    QVERIFY(sameColor(inPicture(board, hidden, along), inPicture(board, pictureBefore, along)));
    QVERIFY(!board.layer()->frameLayer(Board::FREE_LAYER)->isVisible());
    QVERIFY(sameColor(onScreen(fixture, screen(fixture), along),
                      inPicture(board, pictureBefore, along)));

    board.changeVisible(Board::FREE_LAYER, true);
    QVERIFY(sameColor(onScreen(fixture, screen(fixture), along), rgb(BLUE)));
}

// A drag on a board with many items shows still pictures of everything else; the free drawing
// above the markers, with its erased gap, must be in them.
void FreeDrawingTest::drawingShowsDuringAMarkerDragOnABusyBoard()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    // Seven rows of ten markers, from (60, 800) to (690, 1070). They lie well below the drawing,
    // so they do not cover the points that are read.
    for (int index = 0; index < 70; ++index)
        QVERIFY(fixture.placeMarker(QPointF(60 + (index % 10) * 70, 800 + (index / 10) * 45)));
    const QPointF red(250, 300);
    const QPointF gap(400, 300);
    drawFree(fixture, { { 150, 300 }, { 400, 300 }, { 650, 300 } }, RED, 16);
    erase(fixture, { { 400, 250 }, { 400, 350 } });
    // The free tool is still active after erasing, and a press would start a new stroke instead of
    // taking hold of the marker.
    board.changeAction(Board::MOVE_ACTION);
    const QImage still = screen(fixture);

    const QPointF from(60, 800);
    QVERIFY(fixture.press(from));
    // Six steps carry the first marker from (60, 800) to (120, 560), still far from the points at
    // y 300.
    for (int step = 1; step <= 6; ++step)
        QVERIFY(fixture.move(from + QPointF(step * 10, -step * 40)));
    // The layers have handed their drawing over to the still pictures.
    QCOMPARE(board.layer()->frameLayer(Board::FREE_LAYER)->opacity(), 0.0);
    const QImage dragging = screen(fixture);
    QVERIFY(sameColor(onScreen(fixture, dragging, red), rgb(RED)));
    // The gap must show the field as it did before the drag. A still picture that kept the red but
    // lost the erasing would fail here.
    QVERIFY(sameColor(onScreen(fixture, dragging, gap), onScreen(fixture, still, gap)));
    QVERIFY(fixture.release(from + QPointF(60, -240)));
    const QImage after = screen(fixture);
    QVERIFY(sameColor(onScreen(fixture, after, red), rgb(RED)));
    QVERIFY(sameColor(onScreen(fixture, after, gap), onScreen(fixture, still, gap)));
}

void FreeDrawingTest::documentKeepsTheDrawing()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    const double width = board.field()->width();
    const double height = board.field()->height();
    const QPointF red(300, 400);
    const QPointF gap(400, 400);
    // Inside the exported picture, which leaves out the bleed.
    const QPointF nearEdge(width - Board::BLEED - 2, 700);
    drawFree(fixture, { { 200, 400 }, { 600, 400 } }, RED);
    erase(fixture, { { 400, 350 }, { 400, 450 } });
    // Out over the field's right edge: the stored picture ends at the edge.
    drawFree(fixture, { { width - 100, 700 }, { width + 100, 700 } }, BLUE);

    const std::unique_ptr<pugi::xml_document> document = board.getData();
    const pugi::xml_node element = freeElement(*document);
    QVERIFY(element);
    const QByteArray text(element.child("byteArray").text().get());
    // The encoded text is broken into lines of at most 76 characters.
    for (const QByteArray &line : text.split('\n'))
        QVERIFY(line.size() <= 76);
    const QImage stored = QImage::fromData(QByteArray::fromBase64(text), "PNG");
    // One pixel for each field unit, whatever size the board has on the screen.
    QCOMPARE(stored.size(), QSize(int(width), int(height)));
    // Compared exactly, without the tolerance, because the stored picture holds only the drawing
    // and no grass.
    QCOMPARE(stored.pixelColor(int(width) - 2, 700).rgb(), rgb(BLUE).rgb());
    QCOMPARE(stored.pixelColor(red.toPoint()).rgb(), rgb(RED).rgb());
    // Erased parts are stored as transparent, like parts never drawn on, so the reader's own field
    // shows through them.
    QCOMPARE(stored.pixelColor(gap.toPoint()).alpha(), 0);
    QCOMPARE(stored.pixelColor(10, 10).alpha(), 0);

    BoardFixture reader;
    Board &read = reader.board();
    const QImage empty = screen(reader);
    read.setData(*document);
    settle(read);
    // Three strokes were drawn, but they come back as one picture and so count as one item.
    QCOMPARE(freeCount(read), 1);
    QVERIFY(!read.layer()->frameLayer(Board::FREE_LAYER)->frameAt(0)->created());
    QCOMPARE(undoSteps(read), 0);
    const QImage copy = picture(read);
    read.changeVisible(Board::FREE_LAYER, false);
    // Taken with the drawing hidden, this is the reference for the points where the picture must
    // be transparent.
    const QImage field = picture(read);
    read.changeVisible(Board::FREE_LAYER, true);
    QVERIFY(sameColor(inPicture(read, copy, red), rgb(RED)));
    QVERIFY(sameColor(inPicture(read, copy, nearEdge), rgb(BLUE)));
    for (const QPointF &point : { gap, QPointF(500, 900) })
        QVERIFY(sameColor(inPicture(read, copy, point), inPicture(read, field, point)));
    const QImage shot = screen(reader);
    QVERIFY(sameColor(onScreen(reader, shot, red), rgb(RED)));
    QVERIFY(sameColor(onScreen(reader, shot, nearEdge), rgb(BLUE)));
    // Single strokes of the read drawing are not in the history; clearing takes the picture.
    read.undo();
    QCOMPARE(freeCount(read), 1);
    read.clear();
    QCOMPARE(freeCount(read), 0);
    QVERIFY(sameColor(onScreen(reader, screen(reader), red), onScreen(reader, empty, red)));
}

// The encoded picture is kept between saves, so a save must notice every change to the drawing.
void FreeDrawingTest::savingAgainFollowsEveryChange()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    const QPoint first(300, 400);
    const QPoint second(300, 600);
    // Returns a copy because the text belongs to the document, which is destroyed when the lambda
    // ends. Without a free drawing the result is empty.
    const auto storedText = [&board] {
        const std::unique_ptr<pugi::xml_document> document = board.getData();
        return QByteArray(freeElement(*document).child("byteArray").text().get());
    };
    const auto stored
        = [&storedText] { return QImage::fromData(QByteArray::fromBase64(storedText()), "PNG"); };
    drawFree(fixture, { first, first + QPoint(200, 0) }, RED);
    const QByteArray once = storedText();
    // A second save with no change between must give the same text.
    QCOMPARE(storedText(), once);
    drawFree(fixture, { second, second + QPoint(200, 0) }, BLUE);
    QCOMPARE(stored().pixelColor(second).rgb(), rgb(BLUE).rgb());
    // Undo, redo and clear change the picture without a new stroke being drawn, so each needs a
    // save of its own here.
    board.undo();
    QCOMPARE(stored().pixelColor(second).alpha(), 0);
    QCOMPARE(stored().pixelColor(first).rgb(), rgb(RED).rgb());
    board.redo();
    QCOMPARE(stored().pixelColor(second).rgb(), rgb(BLUE).rgb());
    board.clear();
    QVERIFY(storedText().isEmpty());
    board.undo();
    QCOMPARE(stored().pixelColor(first).rgb(), rgb(RED).rgb());
}

void FreeDrawingTest::badStoredDrawingKeepsTheRest_data()
{
    QTest::addColumn<QByteArray>("byteArray");
    QImage small(40, 30, QImage::Format_ARGB32);
    small.fill(Qt::red);
    // A sound picture, from which the next rows make a broken one by keeping only its first half.
    const QByteArray whole = png(small);
    QTest::newRow("garbage") << QByteArray("!!not base64 at all$$");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("white space") << QByteArray("  \n \n ");
    QTest::newRow("no picture") << QByteArray("bm8gcGljdHVyZSBoZXJl");
    QTest::newRow("cut short") << whole.left(whole.size() / 2).toBase64();
    // At four bytes a pixel this size would need 40 GB, so the claim must be refused before memory
    // is set aside for it.
    QTest::newRow("claims 100000 square") << pngClaiming(100000, 100000).toBase64();
    QTest::newRow("claims 9000 wide") << pngClaiming(9000, 10).toBase64();
    // Unlike the row above, this file is complete and would decode, so it can only be refused for
    // its width.
    QImage wide(9000, 4, QImage::Format_ARGB32);
    wide.fill(Qt::transparent);
    QTest::newRow("9000 wide and whole") << png(wide).toBase64();
    QTest::newRow("claims nothing") << pngClaiming(0, 0).toBase64();
    // The stored picture is the field's size: one pixel more is refused before it is decoded.
    BoardFixture probe;
    // Asked of a real board, so the row stays one pixel too wide if the field's size changes.
    const int fieldWidth = int(probe.board().field()->width());
    QImage wider(fieldWidth + 1, 4, QImage::Format_ARGB32);
    wider.fill(Qt::red);
    QTest::newRow("a pixel wider than the field") << png(wider).toBase64();
}

void FreeDrawingTest::badStoredDrawingKeepsTheRest()
{
    QFETCH(QByteArray, byteArray);
    BoardFixture fixture;
    Board &board = fixture.board();
    // The marker stands for the rest of the document, which must survive the bad drawing.
    QVERIFY(fixture.placeMarker({ 300, 300 }));
    std::unique_ptr<pugi::xml_document> document = board.getData();
    // The broken drawing is added to an otherwise sound document from the board itself, so nothing
    // else in it can cause a failure.
    pugi::xml_node element = document->document_element().append_child("object");
    element.append_attribute("type").set_value("free");
    element.append_child("byteArray").text().set(byteArray.constData());

    BoardFixture reader;
    Board &read = reader.board();
    read.setData(*document);
    settle(read);
    QCOMPARE(read.layer()->frameLayer(Board::MARKER_LAYER)->count(), 1);
    // A picture that cannot be read gives no item at all, not an empty one.
    QCOMPARE(freeCount(read), 0);
    QVERIFY(!screen(reader).isNull());
    // The board still draws and saves.
    QVERIFY(!freeElement(*read.getData()));
}

// Grabbing the viewport needs widgets and painting, so this main sets up a full GUI application,
// unlike a test that only reads values.
QTEST_MAIN(FreeDrawingTest)
#include "tst_freedrawing.moc"
