#include "support/BoardFixture.h"
#include "support/DarkEdge.h"

#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/frames/TextFrame.h"
#include "pitchnote/graphics/FieldLabel.h"
#include "pitchnote/portraits/Palette.h"

#include <QImage>
#include <QTest>

using namespace pitchnote;
using boards::Board;
using frames::TextFrame;
using graphics::FieldLabel;
using testing::BoardFixture;

namespace {

const QString TEXT = QStringLiteral("text");
const QString COLOR = QStringLiteral("color");
constexpr quint32 MAGENTA = 0xFF00FF;
// A dark edge is darker than both the mark and its ground by this share at least.
constexpr double EDGE_SHARE = 0.6;
// Grey levels apart that make a text's outline read. With its halo sky blue on the orange court
// is the closest, some 50 apart; without a halo white on white and red on grass are under 10,
// yellow on the court some 30.
constexpr int READABLE_CONTRAST = 45;

// What the text panel holds: it writes both into every new caption that the board selects.
struct TextPanel
{
    QString text;
    quint32 color = MAGENTA;

    // The listener keeps references to this panel and to the board, and reads text and color when
    // the event comes, so a test may change panel.text between taps. The panel has to outlive the
    // board's events, which is why the tests declare it before the fixture: locals are destroyed
    // in reverse order.
    void attach(Board &board)
    {
        board.addEventListener(events::BoardEvent::FRAME_CHANGE, [this, &board](events::Event &) {
            auto *caption = dynamic_cast<TextFrame *>(board.selectedFrame());
            // A caption that is already created keeps its own text and colour. Without this check,
            // selecting one in order to edit it would overwrite it with what the panel holds.
            if (!caption || caption->created())
                return;
            caption->setProperty(TEXT, text);
            // On a pending caption neither property makes a step of its own:
            // eachTapPlacesOneMoreCopy counts one step per caption although both are set here.
            caption->setProperty(COLOR, color);
        });
    }
};

// The target decides between finger and pointer behaviour. Tests that need a particular one call
// this before they build their fixture.
void setTarget(bool mobile)
{
    Config::setTarget(mobile ? QStringLiteral("mobile") : QStringLiteral("desktop"));
}

int undoSteps(Board &board)
{
    return board.layer()->commandInvoker().undoCount();
}

boards::FrameLayer *texts(Board &board)
{
    return board.layer()->frameLayer(Board::TEXT_LAYER);
}

// Frames are indexed in the order of placing, so 0 is the oldest caption. The result is null if
// the frame at that index is not a TextFrame.
TextFrame *captionAt(Board &board, int index)
{
    return dynamic_cast<TextFrame *>(texts(board)->frameAt(index));
}

QString textOf(const TextFrame *caption)
{
    return caption->getProperty(TEXT).toString();
}

// A tap with the text tool: the new caption, still pending; null when the tap was refused.
[[nodiscard]] TextFrame *placeText(BoardFixture &fixture, const QPointF &at)
{
    Board &board = fixture.board();
    if (board.currentAction() != Board::TEXT_ACTION)
        board.changeAction(Board::TEXT_ACTION);
    if (!fixture.tap(at))
        return nullptr;
    return dynamic_cast<TextFrame *>(board.selectedFrame());
}

// A caption placed and committed by leaving the text tool; null when the tap was refused.
[[nodiscard]] TextFrame *placeCaption(BoardFixture &fixture, TextPanel &panel, const QPointF &at,
                                      const QString &text)
{
    panel.text = text;
    TextFrame *caption = placeText(fixture, at);
    fixture.board().changeAction(Board::MOVE_ACTION);
    return caption;
}

// Turned boards are 1156 wide: these limits keep board and frame scale 1 in every layout.
BoardFixture boardIn(const QString &layout)
{
    return BoardFixture(QStringLiteral("football1"), layout, QStringLiteral("full"), 1156, 1156);
}

QImage grabBoard(Board &board)
{
    board.validateNow();
    // The image is of the viewport widget, so its pixels are compared directly with the points
    // that onViewport and toViewport give. That holds at a device pixel ratio of 1.
    return board.viewport()->grab().toImage();
}

// Magenta ink, antialiased edges included, stands out from grass and field lines alike.
bool isMagenta(QRgb pixel)
{
    // Pure magenta (255, 0, 255) passes, and so does a 60 per cent edge over black (153, 0, 153).
    // White fails because its green is 255, so field lines do not count as ink.
    return qRed(pixel) > 128 && qBlue(pixel) > 128 && qGreen(pixel) < 100;
}

bool isReddish(QRgb pixel)
{
    // Red has to lead green by more than 40: (255, 0, 0) passes, (120, 90, 0) does not. The blue
    // limit keeps out magenta, so the caption's own ink is not taken for its selection frame.
    return qRed(pixel) > 100 && qRed(pixel) > qGreen(pixel) + 40 && qBlue(pixel) < 60;
}

// The bounding box and number of the magenta pixels in an image. With no such pixel the box stays
// null and the count 0.
struct Ink
{
    QRect box;
    int pixels = 0;
};

Ink inkOf(const QImage &image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isMagenta(image.pixel(x, y)))
                continue;
            // Uniting with a null QRect gives the other rectangle, so the first pixel starts the
            // box and later ones stretch it. Pixels (10, 20) and (14, 22) give a box at (10, 20)
            // of 5 x 3.
            ink.box |= QRect(x, y, 1, 1);
            ++ink.pixels;
        }
    }
    return ink;
}

// Where a point of the caption's upright text box shows on the viewport.
QPointF onViewport(BoardFixture &fixture, const TextFrame *caption, const QPointF &inText)
{
    Board &board = fixture.board();
    return board.viewportTransform().map(caption->label()->mapToScene(inText));
}

// The same point in the layer stack's units, where the fixture's gestures go.
QPointF inLayer(BoardFixture &fixture, const TextFrame *caption, const QPointF &inText)
{
    // The mapping goes through the label's present position, so the point is good for a gesture
    // only until the caption moves or the layout changes.
    return fixture.board().layer()->mapFromScene(caption->label()->mapToScene(inText));
}

// "Press" in the Gothic face at 26 units: five half-width glyphs of 13, one line of 28.
constexpr double PRESS_WIDTH = 65;
constexpr double PRESS_HEIGHT = 28;

} // namespace

class TextFrameTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. The expected widths come from the Gothic face, so the fonts
    // must be there before a caption is measured.
    void initTestCase() { Util::installFonts(); }
    // Runs after each test and each data row, also after a failed check, so a desktop target does
    // not leak into the next one. touchDragHangsTheBoxAboveTheFinger sets no target itself and, in
    // a full run, gets the mobile one from here.
    void cleanup() { setTarget(true); }

    void emptyCaptionVanishesAtItsFirstCommit_data();
    void emptyCaptionVanishesAtItsFirstCommit();
    void eachTapPlacesOneMoreCopy();
    void twoEditsBeforeDeselectingAreOneStep();
    void emptiedCaptionGetsItsTextBack();
    void colourAfterAnEditIsTwoStepsInOrder();
    void undoRecordsThePendingEditFirst_data();
    void undoRecordsThePendingEditFirst();

    void captionReadsUprightOnScreen_data();
    void captionReadsUprightOnScreen();
    void dragKeepsTheBoxInsideTheWrapper_data();
    void dragKeepsTheBoxInsideTheWrapper();
    void touchDragHangsTheBoxAboveTheFinger_data();
    void touchDragHangsTheBoxAboveTheFinger();
    void pressesTakeTheCaptionWithinItsTouchArea_data();
    void pressesTakeTheCaptionWithinItsTouchArea();
    void selectionFrameShowsOnTheBoard_data();
    void selectionFrameShowsOnTheBoard();
    void selectionFrameShowsOnEveryGround_data();
    void selectionFrameShowsOnEveryGround();
    void japaneseRendersInTheGothicFace_data();
    void japaneseRendersInTheGothicFace();
    void everyColourReadsOnEveryField_data();
    void everyColourReadsOnEveryField();

    void elementHoldsTextThenColour();
    void badElementsLoadSafely_data();
    void badElementsLoadSafely();
};

void TextFrameTest::emptyCaptionVanishesAtItsFirstCommit_data()
{
    QTest::addColumn<QString>("movedOnBy");
    QTest::newRow("tool change") << "tool";
    QTest::newRow("next tap with the text tool") << "tap";
    QTest::newRow("undo") << "undo";
    QTest::newRow("saving") << "save";
}

void TextFrameTest::emptyCaptionVanishesAtItsFirstCommit()
{
    QFETCH(QString, movedOnBy);
    TextPanel panel;
    BoardFixture fixture;
    Board &board = fixture.board();
    panel.attach(board);
    // A marker first, so that the history is not empty and undo has a step to take.
    QVERIFY(fixture.placeMarker({ 100, 100 }));
    TextFrame *caption = placeText(fixture, { 300, 400 });
    QVERIFY(caption);
    QCOMPARE(texts(board)->count(), 1);
    if (movedOnBy == "tool")
        board.changeAction(Board::MOVE_ACTION);
    else if (movedOnBy == "tap")
        QVERIFY(placeText(fixture, { 300, 700 }));
    else if (movedOnBy == "undo")
        board.undo();
    else
        board.getData();
    // The second empty caption of "tap" is still pending; nothing of the first is left.
    QCOMPARE(texts(board)->count(), movedOnBy == "tap" ? 1 : 0);
    QCOMPARE(undoSteps(board), movedOnBy == "undo" ? 0 : 1);
    QVERIFY(!board.getData()->child("data").find_child_by_attribute("type", "text"));
}

void TextFrameTest::eachTapPlacesOneMoreCopy()
{
    TextPanel panel;
    panel.text = QStringLiteral("Press");
    BoardFixture fixture;
    Board &board = fixture.board();
    panel.attach(board);
    TextFrame *first = placeText(fixture, { 100, 100 });
    QVERIFY(first);
    TextFrame *second = placeText(fixture, { 100, 300 });
    QVERIFY(second);
    QCOMPARE(undoSteps(board), 1);
    QVERIFY(first->created() && !second->created());
    TextFrame *third = placeText(fixture, { 100, 500 });
    QVERIFY(third);
    // Each caption becomes a step when the next tap commits it; the last one is still pending.
    QCOMPARE(texts(board)->count(), 3);
    QCOMPARE(undoSteps(board), 2);
    QVERIFY(first->created() && second->created() && !third->created());
    QCOMPARE(third->point(), QPointF(100, 500));
    board.changeAction(Board::MOVE_ACTION);
    QCOMPARE(undoSteps(board), 3);
    for (const TextFrame *caption : { first, second, third })
        QCOMPARE(textOf(caption), QStringLiteral("Press"));
    board.undo();
    QCOMPARE(texts(board)->count(), 2);
    QCOMPARE(captionAt(board, 1), second);
    board.undo();
    QCOMPARE(texts(board)->count(), 1);
    QCOMPARE(captionAt(board, 0), first);
}

void TextFrameTest::twoEditsBeforeDeselectingAreOneStep()
{
    TextPanel panel;
    BoardFixture fixture;
    Board &board = fixture.board();
    panel.attach(board);
    TextFrame *caption = placeCaption(fixture, panel, { 300, 400 }, QStringLiteral("Press"));
    QVERIFY(caption);
    board.setSelectedFrame(caption);
    const int steps = undoSteps(board);
    caption->setProperty(TEXT, QStringLiteral("Press high"));
    caption->setProperty(TEXT, QStringLiteral("Press high\nwin it back"));
    QCOMPARE(undoSteps(board), steps);
    board.layer()->changeFrame(nullptr);
    QCOMPARE(undoSteps(board), steps + 1);
    board.undo();
    QCOMPARE(textOf(caption), QStringLiteral("Press"));
    board.redo();
    QCOMPARE(textOf(caption), QStringLiteral("Press high\nwin it back"));
}

void TextFrameTest::emptiedCaptionGetsItsTextBack()
{
    TextPanel panel;
    BoardFixture fixture;
    Board &board = fixture.board();
    panel.attach(board);
    TextFrame *caption = placeCaption(fixture, panel, { 300, 400 }, QStringLiteral("Press"));
    QVERIFY(caption);
    const double width = caption->label()->displayWidth();
    board.setSelectedFrame(caption);
    const int steps = undoSteps(board);
    caption->setProperty(TEXT, QString());
    QCOMPARE(caption->label()->displayWidth(), 0.0);
    board.layer()->changeFrame(nullptr);
    QCOMPARE(textOf(caption), QStringLiteral("Press"));
    QCOMPARE(caption->label()->displayWidth(), width);
    QCOMPARE(undoSteps(board), steps);
    QCOMPARE(texts(board)->count(), 1);
}

void TextFrameTest::colourAfterAnEditIsTwoStepsInOrder()
{
    TextPanel panel;
    panel.color = 0xFFFFFF;
    BoardFixture fixture;
    Board &board = fixture.board();
    panel.attach(board);
    TextFrame *caption = placeCaption(fixture, panel, { 300, 400 }, QStringLiteral("Press"));
    QVERIFY(caption);
    board.setSelectedFrame(caption);
    const int steps = undoSteps(board);
    caption->setProperty(TEXT, QStringLiteral("Drop"));
    caption->setProperty(COLOR, 0xFF0000);
    QCOMPARE(undoSteps(board), steps + 2);
    board.undo();
    QCOMPARE(caption->getProperty(COLOR).toUInt(), 0xFFFFFFu);
    QCOMPARE(textOf(caption), QStringLiteral("Drop"));
    board.undo();
    QCOMPARE(textOf(caption), QStringLiteral("Press"));
    board.redo();
    board.redo();
    QCOMPARE(textOf(caption), QStringLiteral("Drop"));
    QCOMPARE(caption->getProperty(COLOR).toUInt(), 0xFF0000u);
}

void TextFrameTest::undoRecordsThePendingEditFirst_data()
{
    QTest::addColumn<bool>("newCaption");
    QTest::newRow("new caption") << true;
    QTest::newRow("edited caption") << false;
}

void TextFrameTest::undoRecordsThePendingEditFirst()
{
    QFETCH(bool, newCaption);
    TextPanel panel;
    BoardFixture fixture;
    Board &board = fixture.board();
    panel.attach(board);
    TextFrame *caption = placeCaption(fixture, panel, { 300, 400 }, QStringLiteral("Press"));
    QVERIFY(caption);
    // A step taken back, waiting to be redone.
    caption->setProperty(COLOR, 0x00FF00);
    board.undo();
    QCOMPARE(board.layer()->commandInvoker().redoCount(), 1);
    const int steps = undoSteps(board);
    if (newCaption) {
        panel.text = QStringLiteral("Drop");
        caption = placeText(fixture, { 300, 700 });
        QVERIFY(caption);
    } else {
        board.setSelectedFrame(caption);
        caption->setProperty(TEXT, QStringLiteral("Drop"));
    }
    board.undo();
    // The pending edit became the step that the undo took back; the older redo step is gone.
    QCOMPARE(undoSteps(board), steps);
    QCOMPARE(board.layer()->commandInvoker().redoCount(), 1);
    QCOMPARE(texts(board)->count(), 1);
    QCOMPARE(textOf(captionAt(board, 0)), QStringLiteral("Press"));
    board.redo();
    QCOMPARE(texts(board)->count(), newCaption ? 2 : 1);
    QCOMPARE(textOf(caption), QStringLiteral("Drop"));
    QCOMPARE(captionAt(board, 0)->getProperty(COLOR).toUInt(), MAGENTA);
}

void TextFrameTest::captionReadsUprightOnScreen_data()
{
    QTest::addColumn<QString>("layout");
    // The far corner of the text box relative to the caption's position, in the item's units. Its
    // signs tell which way the box runs.
    QTest::addColumn<QPointF>("corner");
    QTest::newRow("vertical") << "vertical" << QPointF(PRESS_WIDTH, PRESS_HEIGHT);
    // Turned against the board: the box runs to negative y in the item's units.
    QTest::newRow("right") << "right" << QPointF(PRESS_HEIGHT, -PRESS_WIDTH);
    QTest::newRow("horizontal") << "horizontal" << QPointF(PRESS_HEIGHT, -PRESS_WIDTH);
    QTest::newRow("left") << "left" << QPointF(-PRESS_HEIGHT, PRESS_WIDTH);
}

void TextFrameTest::captionReadsUprightOnScreen()
{
    QFETCH(QString, layout);
    QFETCH(QPointF, corner);
    setTarget(false);
    TextPanel panel;
    BoardFixture fixture = boardIn(layout);
    Board &board = fixture.board();
    QCOMPARE(board.frameScale(), 1.0);
    panel.attach(board);
    TextFrame *caption = placeCaption(fixture, panel, { 300, 500 }, QStringLiteral("Press"));
    QVERIFY(caption);
    QCOMPARE(caption->label()->displayWidth(), corner.x());
    QCOMPARE(caption->label()->displayHeight(), corner.y());

    // On the screen the glyphs run left to right from the caption's position, one line high.
    const Ink ink = inkOf(grabBoard(board));
    const QRectF box(fixture.toViewport({ 300, 500 }), QSizeF(PRESS_WIDTH, PRESS_HEIGHT));
    QVERIFY2(box.adjusted(-2, -2, 2, 2).contains(QRectF(ink.box)),
             qPrintable(QStringLiteral("ink at %1,%2 %3x%4")
                            .arg(ink.box.x())
                            .arg(ink.box.y())
                            .arg(ink.box.width())
                            .arg(ink.box.height())));
    QVERIFY(ink.box.width() > PRESS_WIDTH - 10);
    QVERIFY(ink.box.height() > PRESS_HEIGHT / 2);
    QVERIFY(ink.box.height() < PRESS_HEIGHT);
}

void TextFrameTest::dragKeepsTheBoxInsideTheWrapper_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPointF>("expected");
    // How many box heights (at the board's frame scale) lie between expected and the result.
    QTest::addColumn<double>("boxHeightsUp");
    // All points are in layer units. A drag keeps the distance between grab point and caption: in
    // "right inside" the pointer goes from (414, 568) to (214, 368), so the caption goes from
    // (400, 600) to (200, 400). In "right past top" the box reaches 65 above the caption's
    // position, so y stops at 65, not 0.
    struct Row
    {
        const char *name;
        const char *layout;
        const char *size;
        QPointF at;
        QPointF to;
        QPointF expected;
        double boxHeightsUp;
    };
    // "Press" at (400, 600), grabbed at (32, 14) of its upright box. The wrapper is 806 x 1156.
    // In "right" the box runs 28 along x and -65 along y, from (400, 535) to (428, 600), and the
    // grab point lies at (414, 568). In "left" it runs -28 along x, from (372, 600) to
    // (400, 665), grabbed at (386, 632). On half-bottom the window is 806 x 631 and the layer
    // stack is shifted up by 525.
    // 778 is 806 less the box's 28; 1156 is the window's 631 below the shift of 525.
    const Row rows[] = {
        { "right inside", "right", "full", { 400, 600 }, { 214, 368 }, { 200, 400 }, 0 },
        { "right past top", "right", "full", { 400, 600 }, { 414, -300 }, { 400, 65 }, 0 },
        { "right past bottom", "right", "full", { 400, 600 }, { 414, 2000 }, { 400, 1156 }, 0 },
        { "right past left", "right", "full", { 400, 600 }, { -300, 568 }, { 0, 600 }, 0 },
        { "right past right", "right", "full", { 400, 600 }, { 2000, 568 }, { 778, 600 }, 0 },
        { "left past right", "left", "full", { 400, 600 }, { 2000, 632 }, { 806, 600 }, 0 },
        { "left past left", "left", "full", { 400, 600 }, { -300, 632 }, { 28, 600 }, 0 },
        { "half top", "vertical", "half-bottom", { 400, 800 }, { 432, 300 }, { 400, 525 }, 0 },
        { "half bottom", "vertical", "half-bottom", { 400, 800 }, { 432, 1400 }, { 400, 1156 }, 1 },
    };
    for (const Row &row : rows) {
        QTest::newRow(row.name) << QString::fromLatin1(row.layout) << QString::fromLatin1(row.size)
                                << row.at << row.to << row.expected << row.boxHeightsUp;
    }
}

void TextFrameTest::dragKeepsTheBoxInsideTheWrapper()
{
    QFETCH(QString, layout);
    QFETCH(QString, size);
    QFETCH(QPointF, at);
    QFETCH(QPointF, to);
    QFETCH(QPointF, expected);
    QFETCH(double, boxHeightsUp);
    setTarget(false);
    TextPanel panel;
    // Half a field fits these limits at board scale 1 only when upright and 806 wide.
    BoardFixture fixture(QStringLiteral("football1"), layout, size, size == "full" ? 1156 : 806,
                         1156);
    Board &board = fixture.board();
    QCOMPARE(board.boardScale(), 1.0);
    if (size == "full")
        QCOMPARE(board.frameScale(), 1.0);
    panel.attach(board);
    TextFrame *caption = placeCaption(fixture, panel, at, QStringLiteral("Press"));
    QVERIFY(caption);
    const QPointF grab = inLayer(fixture, caption, { 32, 14 });
    const int steps = undoSteps(board);
    QVERIFY(fixture.drag(grab, { grab + QPointF(3, 3), to }));
    expected.ry() -= boxHeightsUp * PRESS_HEIGHT * board.frameScale();
    QCOMPARE(caption->point(), expected);
    QCOMPARE(undoSteps(board), steps + 1);
    board.undo();
    QCOMPARE(caption->point(), at);
}

void TextFrameTest::touchDragHangsTheBoxAboveTheFinger_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("vertical") << "vertical";
    QTest::newRow("right") << "right";
    QTest::newRow("horizontal") << "horizontal";
    QTest::newRow("left") << "left";
}

void TextFrameTest::touchDragHangsTheBoxAboveTheFinger()
{
    QFETCH(QString, layout);
    TextPanel panel;
    BoardFixture fixture = boardIn(layout);
    Board &board = fixture.board();
    panel.attach(board);
    TextFrame *caption = placeCaption(fixture, panel, { 400, 600 }, QStringLiteral("Press"));
    QVERIFY(caption);
    const QPointF grab = inLayer(fixture, caption, { 10, 10 });
    QVERIFY(fixture.press(grab));
    // Within the move threshold the caption stays.
    QVERIFY(fixture.move(grab + QPointF(6, 6)));
    QCOMPARE(caption->point(), QPointF(400, 600));
    const QPointF finger = grab + QPointF(60, 90);
    QVERIFY(fixture.move(finger));
    QVERIFY(fixture.release(finger));
    // touchOffset is 80 at board scale 1: the middle of the box's lower edge on the screen sits
    // 80 pixels above the finger.
    const QPointF lowerMiddle = onViewport(fixture, caption, { PRESS_WIDTH / 2, PRESS_HEIGHT });
    const QPointF fingerOnScreen = fixture.toViewport(finger);
    QCOMPARE(lowerMiddle.x(), fingerOnScreen.x());
    QCOMPARE(lowerMiddle.y(), fingerOnScreen.y() - 80);
}

void TextFrameTest::pressesTakeTheCaptionWithinItsTouchArea_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QPointF>("inText");
    QTest::addColumn<bool>("taken");
    // The touch margin is 40 for a finger at board scale 1, 15 (half a 30-unit band) for a pointer,
    // round at the corners. Points are in the upright text box of 65 x 28.
    struct Probe
    {
        const char *name;
        QPointF point;
        bool byFinger;
        bool byPointer;
    };
    // The corner probes tell a round margin from a square one. At 14 and 14 the distance is about
    // 19.8, beyond the pointer's 15 although each axis is within it. At 30 and 30 it is about
    // 42.4, just beyond the finger's 40.
    const Probe probes[] = {
        { "inside", { 32, 14 }, true, true },
        { "12 above", { 32, -12 }, true, true },
        { "12 past the end", { 77, 14 }, true, true },
        { "25 past the end", { 90, 14 }, true, false },
        { "45 past the end", { 110, 14 }, false, false },
        { "14 and 14 past the corner", { 79, 42 }, true, false },
        { "30 and 30 past the corner", { 95, 58 }, false, false },
    };
    // Two layouts, seven probes and two targets give 28 rows. The turned layout shows that the
    // margin follows the box as it appears on the screen.
    for (const char *layout : { "vertical", "right" }) {
        for (const Probe &probe : probes) {
            QTest::addRow("%s finger %s", layout, probe.name)
                << layout << true << probe.point << probe.byFinger;
            QTest::addRow("%s pointer %s", layout, probe.name)
                << layout << false << probe.point << probe.byPointer;
        }
    }
}

void TextFrameTest::pressesTakeTheCaptionWithinItsTouchArea()
{
    QFETCH(QString, layout);
    QFETCH(bool, mobile);
    QFETCH(QPointF, inText);
    QFETCH(bool, taken);
    setTarget(mobile);
    TextPanel panel;
    BoardFixture fixture = boardIn(layout);
    Board &board = fixture.board();
    panel.attach(board);
    TextFrame *caption = placeCaption(fixture, panel, { 400, 600 }, QStringLiteral("Press"));
    QVERIFY(caption);
    QCOMPARE(board.selectedFrame(), nullptr);
    const QPointF at = inLayer(fixture, caption, inText);
    QVERIFY(fixture.tap(at));
    QCOMPARE(board.selectedFrame() == caption, taken);
}

void TextFrameTest::selectionFrameShowsOnTheBoard_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("vertical") << "vertical";
    QTest::newRow("right") << "right";
}

void TextFrameTest::selectionFrameShowsOnTheBoard()
{
    QFETCH(QString, layout);
    TextPanel panel;
    BoardFixture fixture = boardIn(layout);
    Board &board = fixture.board();
    panel.attach(board);
    TextFrame *caption = placeCaption(fixture, panel, { 400, 600 }, QStringLiteral("Press"));
    QVERIFY(caption);
    // The frame lies 5 units round the box, on the screen as the text reads.
    const QList<QPointF> onFrame {
        { -5, 14 }, { 32, -5 }, { PRESS_WIDTH + 5, 14 }, { 32, PRESS_HEIGHT + 5 }
    };
    const auto redAround = [&](const QImage &image, const QPointF &inText) {
        const QPoint centre = onViewport(fixture, caption, inText).toPoint();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (isReddish(image.pixel(centre + QPoint(dx, dy))))
                    return true;
            }
        }
        return false;
    };
    board.setSelectedFrame(caption);
    const QImage selected = grabBoard(board);
    for (const QPointF &point : onFrame)
        QVERIFY(redAround(selected, point));
    // Half-way between frame and text there is grass.
    QVERIFY(!redAround(selected, { -2.5, 14 }));
    board.layer()->changeFrame(nullptr);
    const QImage deselected = grabBoard(board);
    for (const QPointF &point : onFrame)
        QVERIFY(!redAround(deselected, point));
}

void TextFrameTest::selectionFrameShowsOnEveryGround_data()
{
    testing::addGroundRows();
}

// The red frame runs between dark edges, at least a pixel and a half each at every scale and in
// every layout: red alone fades into grass and shows faintly on white when the board is small.
void TextFrameTest::selectionFrameShowsOnEveryGround()
{
    QFETCH(QString, field);
    QFETCH(QString, layout);
    QFETCH(double, scale);
    TextPanel panel;
    const int limit = int(std::lround(1156 * scale));
    BoardFixture fixture(field, layout, QStringLiteral("full"), limit, limit);
    Board &board = fixture.board();
    panel.attach(board);
    TextFrame *caption = placeCaption(fixture, panel, { 200, 400 }, QStringLiteral("Press"));
    QVERIFY(caption);
    board.setSelectedFrame(caption);
    board.validateNow();
    const int red = qGray(qRgb(255, 0, 0));
    // From the frame's middle out to the ground, across its left and its top side.
    const QList<std::pair<QPointF, QPointF>> walks {
        { { -5, 14 }, { -16, 14 } },
        { { 32, -5 }, { 32, -16 } },
    };
    for (const auto &[frame, ground] : walks) {
        const testing::EdgeWalk walk
            = testing::walkOnViewport(board.viewport(), onViewport(fixture, caption, frame),
                                      onViewport(fixture, caption, ground));
        QVERIFY2(
            walk.darkest <= EDGE_SHARE * std::min(walk.ground, red),
            qPrintable(QStringLiteral("ground %1, darkest %2").arg(walk.ground).arg(walk.darkest)));
    }
}

void TextFrameTest::japaneseRendersInTheGothicFace_data()
{
    QTest::addColumn<QString>("boardFont");
    QTest::newRow("the Gothic face") << Util::gothicFamily();
    QTest::newRow("a Latin face") << "DejaVu Sans";
    QTest::newRow("a face the system lacks") << "No Such Face";
}

void TextFrameTest::japaneseRendersInTheGothicFace()
{
    QFETCH(QString, boardFont);
    TextPanel panel;
    BoardFixture fixture = boardIn(QStringLiteral("vertical"));
    Board &board = fixture.board();
    board.setFontFamily(boardFont);
    panel.attach(board);
    TextFrame *caption
        = placeCaption(fixture, panel, { 300, 500 }, QString::fromUtf8("高い位置でプレス"));
    QVERIFY(caption);
    // Eight full-width glyphs of the Gothic face, 26 units each.
    QCOMPARE(caption->label()->displayWidth(), 8 * 26.0);
    const Ink ink = inkOf(grabBoard(board));
    QVERIFY(ink.pixels > 500);
    QVERIFY(ink.box.width() > 8 * 26 - 10);
}

void TextFrameTest::everyColourReadsOnEveryField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("scale");
    for (const char *field : { "football1", "football2", "football3", "futsal", "american1",
                               "american2", "Volleyball" }) {
        for (const double scale : { 1.0, 3.0 })
            QTest::addRow("%s at %g", field, scale) << QString::fromLatin1(field) << scale;
    }
}

// Each colour of the text panel reads on each field: round every glyph lies a rim that stands
// out from the text's own colour, the ground where the two differ enough, a halo where not.
void TextFrameTest::everyColourReadsOnEveryField()
{
    QFETCH(QString, field);
    QFETCH(double, scale);
    TextPanel panel;
    BoardFixture fixture(field);
    Board &board = fixture.board();
    panel.attach(board);
    TextFrame *caption = placeCaption(fixture, panel, { 200, 400 }, QStringLiteral("Press"));
    QVERIFY(caption);
    const auto picture = [&] {
        return board.getBitmapData(int(board.imageWidth() * scale),
                                   int(board.imageHeight() * scale), scale, QString());
    };
    const auto pixelOf = [&](const QPointF &inText) {
        const QPointF onBoard = caption->label()->mapToScene(inText);
        return ((onBoard - QPointF(Board::BLEED, Board::BLEED)) * scale).toPoint();
    };
    // Where the glyphs lie, from the caption in magenta: the first glyph pixel of each row.
    const QImage magenta = picture();
    const QRect box(pixelOf({ 0, 0 }), pixelOf({ PRESS_WIDTH, PRESS_HEIGHT }));
    QList<QPoint> firstGlyphs;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (isMagenta(magenta.pixel(x, y))) {
                firstGlyphs.append({ x, y });
                break;
            }
        }
    }
    QVERIFY(firstGlyphs.size() > 10 * scale);
    // Up to three units left of the glyph: the halo, then the ground.
    const int reach = int(std::ceil(3 * scale));
    for (const portraits::Palette::Colour &colour : portraits::Palette::colours()) {
        caption->setProperty(COLOR, colour.rgb);
        const QImage shown = picture();
        const int ink = qGray(QRgb(colour.rgb));
        int rimmed = 0;
        for (const QPoint &glyph : firstGlyphs) {
            int strongest = 0;
            for (int step = 1; step <= reach; ++step)
                strongest = std::max(strongest,
                                     std::abs(qGray(shown.pixel(glyph - QPoint(step, 0))) - ink));
            rimmed += strongest >= READABLE_CONTRAST ? 1 : 0;
        }
        QVERIFY2(rimmed >= firstGlyphs.size() * 9 / 10,
                 qPrintable(QStringLiteral("%1: %2 of %3 rows stand out")
                                .arg(QLatin1String(colour.english))
                                .arg(rimmed)
                                .arg(firstGlyphs.size())));
    }
}

void TextFrameTest::elementHoldsTextThenColour()
{
    TextPanel panel;
    panel.color = 0xFFFFFF;
    BoardFixture fixture;
    Board &board = fixture.board();
    panel.attach(board);
    QVERIFY(placeCaption(fixture, panel, { 40, 70 }, QStringLiteral("Press <high> & \"win\"")));
    const std::unique_ptr<pugi::xml_document> document = board.getData();
    const pugi::xml_node element = document->child("data").find_child_by_attribute("type", "text");
    QVERIFY(element);
    QStringList attributes;
    for (const pugi::xml_attribute &attribute : element.attributes())
        attributes << QString::fromUtf8(attribute.name()) + "=" + attribute.value();
    QCOMPARE(attributes, QStringList({ "type=text", "x=40", "y=70" }));
    QStringList children;
    for (const pugi::xml_node &child : element.children())
        children << QString::fromUtf8(child.name()) + "=" + QString::fromUtf8(child.text().get());
    QCOMPARE(children, QStringList({ "text=Press <high> & \"win\"", "color=16777215" }));

    board.setData(*document);
    QCOMPARE(texts(board)->count(), 1);
    TextFrame *loaded = captionAt(board, 0);
    QVERIFY(loaded->created());
    QCOMPARE(loaded->point(), QPointF(40, 70));
    QCOMPARE(textOf(loaded), QStringLiteral("Press <high> & \"win\""));
    QCOMPARE(loaded->getProperty(COLOR).toUInt(), 0xFFFFFFu);
    QCOMPARE(undoSteps(board), 0);
}

// The emoji row turns on UTF-16: an emoji takes two code units. With MAX_SHOWN_CHARACTERS - 1
// letters before it, a plain cut at the limit would keep half of it, so the expected width counts
// the letters alone.
void TextFrameTest::badElementsLoadSafely_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withText");
    QTest::addColumn<bool>("withColor");
    QTest::addColumn<double>("shownWidth");
    QTest::newRow("empty text") << QString() << true << true << 0.0;
    QTest::newRow("no text") << QString() << false << true << 0.0;
    QTest::newRow("no colour") << "Press" << true << false << PRESS_WIDTH;
    // Only the first MAX_SHOWN_CHARACTERS half-width glyphs are laid out; the text stays whole.
    QTest::newRow("100,000 characters") << QString(100000, QLatin1Char('x')) << true << true
                                        << 13.0 * FieldLabel::MAX_SHOWN_CHARACTERS;
    // The cut falls inside the first emoji: it goes whole, after the last x.
    QTest::newRow("cut through a character")
        << QString(FieldLabel::MAX_SHOWN_CHARACTERS - 1, QLatin1Char('x')) + QString::fromUtf8("😀😀")
        << true << true << 13.0 * (FieldLabel::MAX_SHOWN_CHARACTERS - 1);
}

// Loaded captions are kept even when they are empty, unlike new ones, and incomplete elements get
// defaults: empty text and colour 0.
void TextFrameTest::badElementsLoadSafely()
{
    QFETCH(QString, text);
    QFETCH(bool, withText);
    QFETCH(bool, withColor);
    QFETCH(double, shownWidth);
    BoardFixture fixture;
    Board &board = fixture.board();
    pugi::xml_document document;
    pugi::xml_node object = document.append_child("data").append_child("object");
    object.append_attribute("type") = "text";
    object.append_attribute("x") = "100";
    object.append_attribute("y") = "200";
    if (withText)
        object.append_child("text").text() = text.toUtf8().constData();
    if (withColor)
        object.append_child("color").text() = "255";
    board.setData(document);
    QCOMPARE(texts(board)->count(), 1);
    TextFrame *caption = captionAt(board, 0);
    QVERIFY(caption->created());
    // Qt compares a null and an empty QString as equal, so the rows with and without a text child
    // share one expectation.
    QCOMPARE(textOf(caption), text);
    QCOMPARE(caption->getProperty(COLOR).toUInt(), withColor ? 255u : 0u);
    QCOMPARE(caption->label()->displayWidth(), shownWidth);
    // Has no check of its own: the drawing just has to get through such texts, here and once more
    // with the caption selected.
    grabBoard(board);
    // Selected and left again, a loaded caption records nothing and keeps its text.
    board.setSelectedFrame(caption);
    grabBoard(board);
    board.layer()->changeFrame(nullptr);
    QCOMPARE(textOf(caption), text);
    QCOMPARE(undoSteps(board), 0);
    const std::unique_ptr<pugi::xml_document> saved = board.getData();
    const pugi::xml_node element = saved->child("data").find_child_by_attribute("type", "text");
    // The saved text is the whole one, not the part that fits the display limit. For an absent
    // child pugixml gives an empty string, which matches the rows without text.
    QCOMPARE(QString::fromUtf8(element.child("text").text().get()), text);
}

// Makes the QApplication that widgets, fonts and pixmaps need, then runs the slots. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TextFrameTest)
#include "tst_textframe.moc"
