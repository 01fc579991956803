#include "support/BoardFixture.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/graphics/MarkerLabel.h"
#include "pitchnote/graphics/Pointer.h"

#include <QImage>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace pitchnote;
using boards::Board;
using testing::BoardFixture;

namespace {

// Pictures at two pixels per field unit, as a phone shows a full pitch.
constexpr double SCALE = 2;
const QPointF SPOT(400, 600);
// Glyphs, by grey level.
constexpr int DARK = 60;
constexpr int LIGHT = 200;

[[nodiscard]] frames::MarkerFrame *placeNamed(BoardFixture &fixture, const QString &pieceType,
                                              quint32 colour, const QString &number,
                                              const QString &name)
{
    frames::MarkerFrame *marker = fixture.placeMarker(SPOT, QStringLiteral("home"), pieceType);
    if (!marker)
        return nullptr;
    marker->setProperty(QStringLiteral("color"), colour);
    marker->setProperty(QStringLiteral("number"), number);
    marker->setProperty(QStringLiteral("playerName"), name);
    marker->setProperty(QStringLiteral("position"), 8);
    fixture.board().validateNow();
    return marker;
}

// The exported picture of the board, read back at field coordinates.
class BoardPicture
{
public:
    explicit BoardPicture(Board &board)
        : _board(board)
        , _image(board.getBitmapData(int(board.imageWidth() * SCALE),
                                     int(board.imageHeight() * SCALE), SCALE, QString()))
    {
    }

    QPoint pixelOf(const QPointF &fieldPoint) const
    {
        const QPointF onBoard = _board.layer()->mapToScene(fieldPoint);
        return ((onBoard - QPointF(Board::BLEED, Board::BLEED)) * SCALE).toPoint();
    }

    // Pixels in the area around the spot (field units) whose grey level passes the test.
    int count(const QRectF &aroundSpot, const std::function<bool(int grey)> &test) const
    {
        const QRect pixels(pixelOf(SPOT + aroundSpot.topLeft()),
                           pixelOf(SPOT + aroundSpot.bottomRight()));
        int found = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                found += test(qGray(_image.pixel(x, y))) ? 1 : 0;
        }
        return found;
    }

    const QImage &image() const { return _image; }

private:
    Board &_board;
    QImage _image;
};

// The board's viewport as the user sees it, at two screen pixels per field unit.
QImage screenOf(BoardFixture &fixture)
{
    fixture.board().validateNow();
    QWidget *viewport = fixture.board().viewport();
    QImage screen(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    viewport->render(&screen);
    return screen;
}

} // namespace

class MarkerLegibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Util::installFonts(); }
    void numberShowsOnItsGround_data();
    void numberShowsOnItsGround();
    void pointerLiesOverTheName_data();
    void pointerLiesOverTheName();
    void textsOnTheSandHaveAHalo_data();
    void textsOnTheSandHaveAHalo();
};

void MarkerLegibilityTest::numberShowsOnItsGround_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pieceType");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<bool>("dark");
    // An outline's number lies on the field and takes the field's label colour.
    QTest::newRow("circle on football2") << "football2"
                                         << "circle" << 0xFF0000u << true;
    QTest::newRow("square on futsal") << "futsal"
                                      << "square" << 0x0000FFu << true;
    QTest::newRow("star on american2") << "american2"
                                       << "star" << 0xFFFF00u << true;
    QTest::newRow("dot on football2") << "football2"
                                      << "dot" << 0xFF0000u << true;
    QTest::newRow("black circle on football1") << "football1"
                                               << "circle" << 0x000000u << false;
    QTest::newRow("lozenge on Volleyball") << "Volleyball"
                                           << "lozenge" << 0x0000FFu << false;
    // A solid counter keeps the piece's own rule.
    QTest::newRow("red counter on football2") << "football2"
                                              << "piece" << 0xFF0000u << false;
    QTest::newRow("yellow counter on football2") << "football2"
                                                 << "piece" << 0xFFFF00u << true;
    QTest::newRow("yellow counter on football1") << "football1"
                                                 << "piece" << 0xFFFF00u << true;
}

void MarkerLegibilityTest::numberShowsOnItsGround()
{
    QFETCH(QString, field);
    QFETCH(QString, pieceType);
    QFETCH(quint32, colour);
    QFETCH(bool, dark);
    BoardFixture fixture(field);
    QVERIFY(placeNamed(fixture, pieceType, colour, QStringLiteral("8"), QString()));
    const BoardPicture picture(fixture.board());
    // The middle of the "8", clear of every outline and of the dot's rim. A halo is never as dark
    // or as light as the glyph it surrounds, so the extreme pixels tell the number's colour.
    const QRectF middle(-3.5, -4, 7, 10);
    int darkest = 255;
    int lightest = 0;
    picture.count(middle, [&](int grey) {
        darkest = std::min(darkest, grey);
        lightest = std::max(lightest, grey);
        return true;
    });
    if (dark)
        QVERIFY2(darkest < 40, qPrintable(QStringLiteral("darkest %1").arg(darkest)));
    else
        QVERIFY2(lightest > 240, qPrintable(QStringLiteral("lightest %1").arg(lightest)));
}

void MarkerLegibilityTest::pointerLiesOverTheName_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("football1") << "football1";
    QTest::newRow("football2") << "football2";
    QTest::newRow("Volleyball") << "Volleyball";
}

// The lower arrow of the pointer covers the top of a name at the default place below; the right
// arrow's tip touches the counter's shadow.
void MarkerLegibilityTest::pointerLiesOverTheName()
{
    QFETCH(QString, field);
    BoardFixture fixture(field, QStringLiteral("vertical"), QStringLiteral("full"), 1612, 2312);
    Board &board = fixture.board();
    frames::MarkerFrame *marker
        = placeNamed(fixture, QStringLiteral("piece"), 0xFF0000, "9", QStringLiteral("WWWWWW"));
    QVERIFY(marker);
    board.layer()->changeFrame(nullptr);
    QVERIFY(!marker->pointer()->isVisible());
    const QImage plain = screenOf(fixture);
    board.setSelectedFrame(marker);
    QVERIFY(marker->pointer()->isVisible());
    const QImage selected = screenOf(fixture);
    auto pixelOf = [&](const QPointF &fromCentre) {
        return fixture.toViewport(SPOT + fromCentre).toPoint();
    };

    // Inside the lower arrow (tip 18 below the centre, base 34 below and 16 wide), one unit clear
    // of its edges: wherever the name shows a glyph, the arrow's black darkens it.
    const bool lightName = field != QLatin1String("football2");
    int covered = 0;
    for (double y = 20; y <= 32; y += 0.5) {
        const double halfWidth = (y - 18) / 2 - 1.2;
        for (double x = -halfWidth; x <= halfWidth; x += 0.5) {
            const QPoint pixel = pixelOf({ x, y });
            const int before = qGray(plain.pixel(pixel));
            const int after = qGray(selected.pixel(pixel));
            const bool glyph = lightName ? before > LIGHT : before < DARK;
            if (!glyph)
                continue;
            ++covered;
            if (lightName)
                QVERIFY2(after < 0.4 * before + 25,
                         qPrintable(
                             QStringLiteral("glyph at %1, %2 stays %3").arg(x).arg(y).arg(after)));
        }
    }
    QVERIFY2(covered > 20, "the name does not reach under the lower arrow");

    // Half a unit beyond the right arrow's tip its light edge parts it from the shadow.
    auto lightest = [&](const QImage &screen, const QPointF &at) {
        const QPoint pixel = pixelOf(at);
        int light = 0;
        for (int dx = -1; dx <= 1; ++dx)
            light = std::max(light, qGray(screen.pixel(pixel + QPoint(dx, 0))));
        return light;
    };
    const QPointF besideTheTip(17.5, 0);
    QVERIFY(lightest(selected, besideTheTip) > 180);
    QVERIFY(lightest(selected, besideTheTip) > lightest(plain, besideTheTip) + 40);
}

void MarkerLegibilityTest::textsOnTheSandHaveAHalo_data()
{
    QTest::addColumn<QString>("pieceType");
    QTest::addColumn<bool>("ofTheNumber");
    QTest::newRow("name") << "piece" << false;
    QTest::newRow("number in a circle") << "circle" << true;
}

// White on sand has a contrast of about 1.8 to 1; a dark halo round every glyph makes it read.
void MarkerLegibilityTest::textsOnTheSandHaveAHalo()
{
    QFETCH(QString, pieceType);
    QFETCH(bool, ofTheNumber);
    BoardFixture fixture(QStringLiteral("Volleyball"));
    frames::MarkerFrame *marker
        = placeNamed(fixture, pieceType, 0xFF0000, "8", QStringLiteral("HMHMHM"));
    QVERIFY(marker);
    const BoardPicture picture(fixture.board());
    const QRectF text = ofTheNumber ? marker->label()->numberRect() : marker->label()->nameRect();
    const QPoint from = picture.pixelOf(SPOT + text.topLeft());
    const QPoint to = picture.pixelOf(SPOT + text.bottomRight());
    const QImage &image = picture.image();
    // By the brightest channel, so that the red of a piece never passes for a dark halo.
    auto brightness = [&image](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return std::max({ qRed(pixel), qGreen(pixel), qBlue(pixel) });
    };
    auto isGlyph = [&image](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return std::min({ qRed(pixel), qGreen(pixel), qBlue(pixel) }) > 240;
    };
    const QPoint sandPixel = picture.pixelOf(SPOT + QPointF(0, 70));
    const int sand = brightness(sandPixel.x(), sandPixel.y());
    QVERIFY(sand > 200);

    // On each row of pixels, the first glyph pixel from the left has a dark halo pixel just
    // before it, within the halo's 1.5 units.
    int rows = 0;
    int haloed = 0;
    for (int y = from.y(); y <= to.y(); ++y) {
        int x = from.x() - 4;
        while (x <= to.x() && !isGlyph(x, y))
            ++x;
        if (x > to.x())
            continue;
        ++rows;
        int darkest = 255;
        for (int before = 1; before <= int(1.5 * SCALE) + 1; ++before)
            darkest = std::min(darkest, brightness(x - before, y));
        haloed += darkest < sand / 2 ? 1 : 0;
    }
    QVERIFY2(rows > 10, "no glyphs found");
    QVERIFY2(haloed >= rows * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2 rows have a halo").arg(haloed).arg(rows)));
}

QTEST_MAIN(MarkerLegibilityTest)
#include "tst_markerlegibility.moc"
