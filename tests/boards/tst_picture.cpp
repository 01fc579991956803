/*
 * Draws boards through getBitmapData and judges the images by their pixels, since the drawn
 * picture is the only place where labels, turned layouts and left-out marks can be seen. Points
 * are given in field units and inPicture carries them to pixels; darkBox and lightBox find the ink
 * of a label within a region. Each test builds its own BoardFixture, so no board state passes from
 * one test to another. Checks on the live board after a drawing make sure that taking a picture
 * leaves the board as it was.
 */
#include "support/BoardFixture.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/LabelLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/graphics/Pointer.h"

#include <QMap>
#include <QTest>

using namespace pitchnote;
using boards::Board;
using testing::BoardFixture;

namespace {

// The box of pixels darker than the threshold inside a region, or an empty rect.
QRect darkBox(const QImage &picture, const QRect &region, int threshold = 128)
{
    // A default QRect is null and united() with a null rect gives the other one, so the first dark
    // pixel sets the box without a special case.
    QRect box;
    // bottom() and right() are the last row and column inside the region, hence the <=: a region
    // 60 wide from 0 scans 0 to 59. The region must lie within the picture, as pixel() has no
    // colour to give outside it.
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (qGray(picture.pixel(x, y)) < threshold)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

// Inverting turns a grey of g into about 255 - g, so the threshold of 40 finds pixels that were
// lighter than about 215. It works on a copy because invertPixels changes the image in place.
QRect lightBox(const QImage &picture, const QRect &region)
{
    QImage inverted = picture.copy();
    inverted.invertPixels();
    return darkBox(inverted, region, 40);
}

// The layer's mapping to the scene includes the turn of the layout, so callers use the same field
// point in every layout. The bleed comes off before scaling because it is measured in board units.
QPoint inPicture(Board &board, const QPointF &fieldPoint, double scale)
{
    const QPointF onBoard = board.layer()->mapToScene(fieldPoint);
    return ((onBoard - QPointF(Board::BLEED, Board::BLEED)) * scale).toPoint();
}

} // namespace

class PictureTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Util::installFonts(); }
    void sizeAndNumberPlacement_data();
    void sizeAndNumberPlacement();
    void emptyNumberStillShowsTheCredit();
    void labelsTakeTheFieldsColour();
    void selectionMarksAreLeftOutAndComeBack();
    void turnedBoardIsDrawnTurned();
    void badSizeGivesNoPicture();
    void namesSitWhereTheScreenSays_data();
    void namesSitWhereTheScreenSays();
};

void PictureTest::sizeAndNumberPlacement_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
    QTest::newRow("3") << 3.0;
}

void PictureTest::sizeAndNumberPlacement()
{
    QFETCH(double, scale);
    BoardFixture fixture(QStringLiteral("football2"));
    Board &board = fixture.board();
    QCOMPARE(board.imageWidth(), 800);
    QCOMPARE(board.imageHeight(), 1150);
    const QImage picture
        = board.getBitmapData(int(board.imageWidth() * scale), int(board.imageHeight() * scale),
                              scale, QStringLiteral("123"));
    QCOMPARE(picture.size(), QSize(int(800 * scale), int(1150 * scale)));
    // The number lies 3 board units inside the picture and is 16 pixels high whatever the scale.
    const int inset = int(3 * scale);
    // Only the inset grows with the scale: at 3 the search covers 89 by 39 pixels. It starts at
    // the corner, so a number drawn too near the edge is found and fails the checks below.
    const QRect number = darkBox(picture, QRect(0, 0, inset + 80, inset + 30));
    QVERIFY2(!number.isEmpty(), "no board number drawn");
    QVERIFY(number.left() >= inset);
    QVERIFY(number.left() <= inset + 3);
    QVERIFY(number.top() >= inset);
    QVERIFY(number.height() >= 9 && number.height() <= 16);
    QVERIFY(number.width() > 30); // "No.123" is six glyphs wide
    // The overlay belongs to the picture alone and must be hidden on the board once the call is
    // over.
    QVERIFY(!board.creditOverlay()->isVisible());
}

void PictureTest::emptyNumberStillShowsTheCredit()
{
    BoardFixture fixture(QStringLiteral("football2"));
    Board &board = fixture.board();
    const QImage picture = board.getBitmapData(800, 1150, 1, QString());
    QVERIFY(darkBox(picture, QRect(0, 0, 60, 40)).isEmpty());
    const QRect credit = darkBox(picture, QRect(500, 1100, 300, 50));
    QVERIFY2(!credit.isEmpty(), "no credit drawn");
    // right() is the last inked column, so the two checks accept 793 to 797 in a picture whose
    // last column is 799.
    QVERIFY(credit.right() <= 800 - 3);
    QVERIFY(credit.right() >= 800 - 3 - 4);
    QVERIFY(credit.bottom() <= 1150 - 3);
    QVERIFY(credit.width() > 80); // "powered by " and the site name
    QCOMPARE(board.creditOverlay()->creditText(), QStringLiteral("powered by pitchnote.net"));
}

void PictureTest::labelsTakeTheFieldsColour()
{
    BoardFixture fixture(QStringLiteral("Volleyball"));
    Board &board = fixture.board();
    const QImage picture
        = board.getBitmapData(board.imageWidth(), board.imageHeight(), 1, QStringLiteral("7"));
    QVERIFY(!lightBox(picture, QRect(0, 0, 60, 30)).isEmpty());
    // The same board changes its field, so the label colour has to follow the change and not just
    // the field the board began with.
    board.changeField(QStringLiteral("football2"), QStringLiteral("vertical"),
                      QStringLiteral("full"));
    const QImage black = board.getBitmapData(800, 1150, 1, QStringLiteral("7"));
    QVERIFY(!darkBox(black, QRect(0, 0, 60, 30)).isEmpty());
}

void PictureTest::selectionMarksAreLeftOutAndComeBack()
{
    BoardFixture fixture(QStringLiteral("football2"));
    Board &board = fixture.board();
    frames::MarkerFrame *marker = fixture.placeMarker({ 400, 600 });
    QVERIFY(marker);
    board.setSelectedFrame(marker);
    board.validateNow();
    // The pointer must be showing beforehand, or its absence from the picture would prove nothing.
    QVERIFY(marker->pointer()->isVisible());
    const QImage picture = board.getBitmapData(800, 1150, 1, QString());
    // Where the right-hand arrow of the pointer would be: 18 to 34 units right of the centre.
    const QPoint arrow = inPicture(board, QPointF(400 + 26, 600), 1);
    QVERIFY(qGray(picture.pixel(arrow)) > 200);
    // The marker itself is drawn.
    QVERIFY(qGray(picture.pixel(inPicture(board, QPointF(400, 600), 1))) < 200);
    QCOMPARE(board.selectedFrame(), marker);
    QVERIFY(marker->pointer()->isVisible());
    QVERIFY(marker->selected());
    // The one entry is the placing of the marker; selecting it and taking the picture must add
    // none.
    QCOMPARE(board.layer()->commandInvoker().undoCount(), 1);
}

void PictureTest::turnedBoardIsDrawnTurned()
{
    BoardFixture fixture(QStringLiteral("Volleyball"), QStringLiteral("right"),
                         QStringLiteral("full"), 1006, 1006);
    Board &board = fixture.board();
    const QImage picture
        = board.getBitmapData(board.imageWidth(), board.imageHeight(), 1, QString());
    QCOMPARE(picture.size(), QSize(1000, 650));
    // The court's centre is sand, the field's top-left corner turned to the top-right is surround.
    const QColor sand = picture.pixelColor(inPicture(board, QPointF(328, 300), 1));
    const QColor surround = picture.pixelColor(inPicture(board, QPointF(40, 20), 1));
    QCOMPARE(sand.name(), QStringLiteral("#e7b75a"));
    QCOMPARE(surround.name(), QStringLiteral("#569fb0"));
    // Colour alone could match at another corner; a field x of 40 landing beyond 900 proves the
    // turn.
    QVERIFY(inPicture(board, QPointF(40, 20), 1).x() > 900);
}

void PictureTest::badSizeGivesNoPicture()
{
    BoardFixture fixture;
    QVERIFY(fixture.board().getBitmapData(0, 10, 1, QString()).isNull());
    QVERIFY(fixture.board().getBitmapData(10, 10, 0, QString()).isNull());
}

void PictureTest::namesSitWhereTheScreenSays_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("side");
    for (const QString layout : { "vertical", "right", "left" }) {
        const QByteArray name = layout.toUtf8();
        QTest::newRow(name + " above") << layout << 2 << "above";
        QTest::newRow(name + " below") << layout << 8 << "below";
        QTest::newRow(name + " left") << layout << 4 << "left";
        QTest::newRow(name + " right") << layout << 6 << "right";
    }
}

// Above, below, left and right of a name's place always mean the screen's, in every layout.
void PictureTest::namesSitWhereTheScreenSays()
{
    QFETCH(QString, layout);
    QFETCH(int, position);
    QFETCH(QString, side);
    BoardFixture fixture(QStringLiteral("football2"), layout, QStringLiteral("full"), 1156, 1156);
    Board &board = fixture.board();
    frames::IFrame *marker = fixture.placeMarker({ 400, 600 });
    QVERIFY(marker);
    // A white piece keeps its own body out of the count of dark pixels.
    marker->setProperty(QStringLiteral("color"), 0xFFFFFF);
    marker->setProperty(QStringLiteral("playerName"), QStringLiteral("MMMMMM"));
    marker->setProperty(QStringLiteral("position"), position);
    const QImage picture
        = board.getBitmapData(board.imageWidth(), board.imageHeight(), 1, QString());
    // Count dark pixels on each side, outside the piece and its shadow.
    const QPoint centre = inPicture(board, QPointF(400, 600), 1);
    constexpr int CLEAR = 30;
    constexpr int REACH = 120;
    QMap<QString, int> ink;
    for (int dy = -REACH; dy <= REACH; ++dy) {
        for (int dx = -REACH; dx <= REACH; ++dx) {
            // Squares are compared to avoid a root: (20, 20) gives 800, under 900, and is skipped,
            // while (30, 0) is counted.
            if (dx * dx + dy * dy < CLEAR * CLEAR)
                continue;
            if (qGray(picture.pixel(centre + QPoint(dx, dy))) > 100)
                continue;
            // The diagonals split the square into four wedges: (40, -35) counts as right, and a
            // pixel exactly on a diagonal as above or below.
            if (qAbs(dy) >= qAbs(dx))
                ++ink[dy < 0 ? "above" : "below"];
            else
                ++ink[dx < 0 ? "left" : "right"];
        }
    }
    const int mine = ink.value(side);
    QVERIFY2(mine > 20, qPrintable(QStringLiteral("no name on the %1 side").arg(side)));
    // A wide name can spill into the neighbouring wedges, so the other sides need only have less
    // ink, not none.
    for (auto other = ink.cbegin(); other != ink.cend(); ++other) {
        if (other.key() != side)
            QVERIFY2(other.value() < mine, qPrintable(other.key() + " has more ink"));
    }
}

QTEST_MAIN(PictureTest)
#include "tst_picture.moc"
