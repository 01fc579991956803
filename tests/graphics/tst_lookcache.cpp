/*
 * Compares what items show through LookCache, which keeps rendered pictures for reuse, with their
 * own vector drawing. A Subject pairs an item with a function that draws it directly; throughScene
 * renders the item by way of a scene, drawnDirectly runs the function, and the two pictures may
 * differ by a small tolerance. Tests also read LookCache::renderCount before and after painting to
 * tell a fresh rendering from a reused picture. The cache is shared by the whole process, so it is
 * cleared before each test and counts are compared as differences.
 */
#include "support/BoardFixture.h"
#include "support/PictureDifference.h"

#include "pitchnote/Util.h"
#include "pitchnote/balls/SoccerBall.h"
#include "pitchnote/balls/TennisBall.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/graphics/LookCache.h"
#include "pitchnote/graphics/MarkerLabel.h"
#include "pitchnote/graphics/Piece.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPicture>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using pitchnote::Util;
using pitchnote::balls::SoccerBall;
using pitchnote::balls::TennisBall;
using pitchnote::graphics::LookCache;
using pitchnote::graphics::MarkerLabel;
using pitchnote::graphics::Piece;

using pitchnote::testing::largestDifference;

namespace {

constexpr double RADIUS = 16;
// Half the side of the pictures, in item units: holds a piece with its shadow and a name below.
constexpr double HALF_SIDE = 60;
// Small antialias differences: the opacity is kept in 1/255 steps, and hairlines are rasterised
// from absolute device coordinates, which differ between a picture and the device.
constexpr int TOLERANCE = 6;

using DirectDrawing = std::function<void(QPainter &painter)>;

// An item with its vector drawing, as the scene would show it.
struct Subject
{
    std::unique_ptr<QGraphicsItem> item;
    // Holds a bare pointer to the item, so it may be called only while item is alive. Moving the
    // Subject is fine, since the object itself stays where it is.
    DirectDrawing direct;
};

QImage blank(int side, double pixelRatio)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    // A new QImage holds uninitialised memory, and the pixels no drawing touches are compared too.
    image.fill(Qt::transparent);
    return image;
}

int sideFor(double zoom, double pixelRatio)
{
    // In device pixels: 120 item units at zoom 1.45 give 174, and at zoom 1.5 with a pixel ratio
    // of 2 they give 360.
    return int(std::lround(2 * HALF_SIDE * zoom * pixelRatio));
}

// The item through a scene onto a picture, its origin `shift` device pixels off the centre.
QImage throughScene(QGraphicsItem *item, double zoom, double pixelRatio, double shift = 0)
{
    QImage image = blank(sideFor(zoom, pixelRatio), pixelRatio);
    QGraphicsScene scene;
    scene.addItem(item);
    const double side = 2 * HALF_SIDE;
    // From device pixels back to item units: 0.7 pixels at zoom 1.45 is about 0.48 units. Starting
    // the source rectangle that much earlier moves the origin right and down by the shift.
    const double offset = shift / (zoom * pixelRatio);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(0, 0, side * zoom, side * zoom),
                     QRectF(-HALF_SIDE - offset, -HALF_SIDE - offset, side, side));
    }
    // A scene deletes the items it still holds when it is destroyed. Taking the item out hands it
    // back to the Subject that owns it, so it can be rendered again.
    scene.removeItem(item);
    return image;
}

// The vector drawing itself, with the origin at the picture's centre plus `shift` device pixels.
QImage drawnDirectly(const DirectDrawing &direct, double zoom, double pixelRatio, double opacity,
                     double shift = 0)
{
    QImage image = blank(sideFor(zoom, pixelRatio), pixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Dividing by the ratio gives the painter's logical units: at zoom 1.5 and ratio 2 the centre
    // is 180 device pixels, so 90 here. Translating before scaling keeps the zoom from multiplying
    // the shift.
    painter.translate((HALF_SIDE * zoom * pixelRatio + shift) / pixelRatio,
                      (HALF_SIDE * zoom * pixelRatio + shift) / pixelRatio);
    painter.scale(zoom, zoom);
    // A scene applies an item's opacity by itself; this drawing bypasses the scene, so the value
    // is set by hand.
    painter.setOpacity(opacity);
    direct(painter);
    return image;
}

int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

Subject pieceOf(const QString &pieceType, quint32 colour, bool transparent = false)
{
    auto piece = std::make_unique<Piece>();
    piece->render(pieceType, colour, RADIUS);
    piece->setOpacity(transparent ? 0.5 : 1.0);
    // Taken before the move empties the unique_ptr; the lambda goes on using the object, which the
    // Subject then owns.
    Piece *drawn = piece.get();
    return { std::move(piece), [drawn](QPainter &painter) { drawn->paintShape(painter); } };
}

Subject labelOf(const QString &number, const QString &name, bool numberOnField)
{
    auto label = std::make_unique<MarkerLabel>(RADIUS);
    label->setFontFamily(Util::gothicFamily());
    label->setNumber(number);
    label->setPlayerName(name);
    label->setNumberColor(0xFFFFFF);
    label->setNameColor(0xFFFFFF);
    label->setNumberOnField(numberOnField);
    label->setPosition(8);
    label->validateNow();
    MarkerLabel *drawn = label.get();
    return { std::move(label), [drawn](QPainter &painter) { drawn->paintTexts(painter); } };
}

template<typename Ball> Subject ballOf()
{
    auto ball = std::make_unique<Ball>();
    ball->render(RADIUS);
    Ball *drawn = ball.get();
    return { std::move(ball), [drawn](QPainter &painter) { drawn->paintBall(painter); } };
}

// Lets data rows carry plain text while each run builds its own item. A name not listed here goes
// straight to Piece as its type, in red: "star" is a red star, "half transparent star" a yellow
// one at half opacity.
Subject subjectNamed(const QString &name)
{
    if (name == QLatin1String("label"))
        return labelOf(QStringLiteral("10"), QStringLiteral("Keeper"), false);
    if (name == QLatin1String("label with its number on the field"))
        return labelOf(QStringLiteral("7"), QStringLiteral("Two\nLines"), true);
    if (name == QLatin1String("soccer ball"))
        return ballOf<SoccerBall>();
    if (name == QLatin1String("tennis ball"))
        return ballOf<TennisBall>();
    if (name == QLatin1String("half transparent counter"))
        return pieceOf(QStringLiteral("piece"), 0x0000FF, true);
    if (name == QLatin1String("half transparent star"))
        return pieceOf(QStringLiteral("star"), 0xFFFF00, true);
    return pieceOf(name, 0xFF0000);
}

} // namespace

class LookCacheTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cachedDrawingEqualsTheVectorDrawing_data();
    void cachedDrawingEqualsTheVectorDrawing();
    void originSnapsToTheNearestDevicePixel_data();
    void originSnapsToTheNearestDevicePixel();
    void identicalLooksAreDrawnOnce();
    void aNewScaleOrLookIsDrawnOnce();
    void markersOnATurnedBoardAreKeptUpright_data();
    void markersOnATurnedBoardAreKeptUpright();
    void turnedPainterGetsTheVectorDrawing();
    void vectorDeviceGetsTheVectorDrawing();
    void keptPicturesStayWithinTheirBudget();
    void aHugeNameIsDrawnWithoutBeingKept();
};

void LookCacheTest::initTestCase()
{
    Util::installFonts();
}

// QtTest calls this before each test function and each data row. Without it a look kept by an
// earlier row could be reused, and the expected rise in renderings would not come.
void LookCacheTest::init()
{
    LookCache::clear();
}

void LookCacheTest::cachedDrawingEqualsTheVectorDrawing_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("pixelRatio");
    const QStringList subjects = { "piece",
                                   "circle",
                                   "square",
                                   "triangle",
                                   "triangle2",
                                   "cross",
                                   "bar",
                                   "bar2",
                                   "star",
                                   "lozenge",
                                   "dot",
                                   "half transparent counter",
                                   "half transparent star",
                                   "label",
                                   "label with its number on the field",
                                   "soccer ball",
                                   "tennis ball" };
    for (const QString &subject : subjects) {
        const QByteArray name = subject.toUtf8();
        // A phone board's scale, a zoomed one, and a screen of two device pixels per pixel.
        QTest::newRow(name + " at 1.45") << subject << 1.45 << 1.0;
        QTest::newRow(name + " at 3") << subject << 3.0 << 1.0;
        QTest::newRow(name + " at 1.5, pixel ratio 2") << subject << 1.5 << 2.0;
    }
}

void LookCacheTest::cachedDrawingEqualsTheVectorDrawing()
{
    QFETCH(QString, subject);
    QFETCH(double, zoom);
    QFETCH(double, pixelRatio);
    Subject drawn = subjectNamed(subject);
    const int before = LookCache::renderCount();
    const QImage cached = throughScene(drawn.item.get(), zoom, pixelRatio);
    // From an empty cache the first showing costs exactly one rendering. No rise would mean that
    // the item had bypassed the cache and the comparison below tested nothing.
    QCOMPARE(LookCache::renderCount(), before + 1);
    const QImage direct = drawnDirectly(drawn.direct, zoom, pixelRatio, drawn.item->opacity());
    // Two empty pictures would be equal as well, so the reference must have ink.
    QVERIFY(inkedPixels(direct) > 0);
    const int difference = largestDifference(cached, direct);
    QVERIFY2(difference <= TOLERANCE, qPrintable(QString::number(difference)));
    // The kept picture again, now as a blit.
    QCOMPARE(throughScene(drawn.item.get(), zoom, pixelRatio), cached);
    // Still one, so the second showing came from the kept picture. That is why the pictures above
    // are compared without a tolerance.
    QCOMPARE(LookCache::renderCount(), before + 1);
}

void LookCacheTest::originSnapsToTheNearestDevicePixel_data()
{
    QTest::addColumn<double>("shift");
    QTest::addColumn<int>("snapped");
    // Together the rows pin down rounding to the nearest: rounding up would turn 0.3 into 1,
    // rounding down would turn 0.7 into 0, and cutting off the fraction would turn -0.6 into 0.
    QTest::newRow("0.3 pixels") << 0.3 << 0;
    QTest::newRow("0.7 pixels") << 0.7 << 1;
    QTest::newRow("-0.6 pixels") << -0.6 << -1;
}

void LookCacheTest::originSnapsToTheNearestDevicePixel()
{
    QFETCH(double, shift);
    QFETCH(int, snapped);
    Subject drawn = pieceOf(QStringLiteral("piece"), 0xFF0000);
    const QImage cached = throughScene(drawn.item.get(), 1.45, 1.0, shift);
    // The reference is drawn at the whole pixel the item should land on. The side is 174 pixels,
    // so a shift of 0.7 must put the origin at 88, not at 87.7.
    const QImage direct = drawnDirectly(drawn.direct, 1.45, 1.0, 1.0, snapped);
    QVERIFY(largestDifference(cached, direct) <= TOLERANCE);
}

void LookCacheTest::identicalLooksAreDrawnOnce()
{
    QGraphicsScene scene;
    for (int index = 0; index < 22; ++index) {
        auto *piece = new Piece;
        piece->render(QStringLiteral("piece"), 0xFF0000, RADIUS);
        // Integer division gives the row, six pieces in each, 50 units apart: index 21 stands at
        // (190, 190). With a radius of 16 the pieces do not overlap.
        piece->setPos(40 + index % 6 * 50, 40 + index / 6 * 50);
        scene.addItem(piece);
    }
    QImage image(500, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const int before = LookCache::renderCount();
    {
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 500, 300), QRectF(0, 0, 500, 300));
    }
    QCOMPARE(LookCache::renderCount(), before + 1);
    // Every counter is there: red at each centre.
    for (const QGraphicsItem *piece : scene.items()) {
        // Sampled 4 pixels off the centre, well within the radius. The white ground has red at 255
        // too, so it is the green below 160 that proves a counter is there.
        const QPoint centre = piece->pos().toPoint() + QPoint(4, 4);
        QCOMPARE(qRed(image.pixel(centre)), 255);
        QVERIFY(qGreen(image.pixel(centre)) < 160);
    }
}

void LookCacheTest::aNewScaleOrLookIsDrawnOnce()
{
    Subject drawn = pieceOf(QStringLiteral("circle"), 0xFF0000);
    auto *piece = static_cast<Piece *>(drawn.item.get());
    const int before = LookCache::renderCount();
    throughScene(piece, 2, 1);
    throughScene(piece, 2, 1);
    QCOMPARE(LookCache::renderCount(), before + 1);
    throughScene(piece, 2.5, 1);
    throughScene(piece, 2.5, 1);
    QCOMPARE(LookCache::renderCount(), before + 2);
    piece->render(QStringLiteral("circle"), 0x0000FF, RADIUS);
    throughScene(piece, 2.5, 1);
    throughScene(piece, 2.5, 1);
    QCOMPARE(LookCache::renderCount(), before + 3);
    // Both earlier looks are still kept.
    throughScene(piece, 2, 1);
    piece->render(QStringLiteral("circle"), 0xFF0000, RADIUS);
    throughScene(piece, 2, 1);
    // Two showings but one rendering: blue at scale 2 had not been shown yet, while red at scale 2
    // is still kept from the start of the test.
    QCOMPARE(LookCache::renderCount(), before + 4);
}

void LookCacheTest::markersOnATurnedBoardAreKeptUpright_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("vertical") << "vertical";
    QTest::newRow("right") << "right";
    QTest::newRow("left") << "left";
}

// Pieces and labels are turned against the board, so they reach the screen upright and their
// pictures serve every layout: the second repaint draws nothing.
void LookCacheTest::markersOnATurnedBoardAreKeptUpright()
{
    QFETCH(QString, layout);
    pitchnote::testing::BoardFixture fixture(QStringLiteral("football1"), layout,
                                             QStringLiteral("full"), 1156, 1156);
    for (const QPointF &at : { QPointF(200, 300), QPointF(400, 500), QPointF(300, 800) }) {
        auto *marker = fixture.placeMarker(at);
        QVERIFY(marker);
        marker->setProperty(QStringLiteral("number"), QStringLiteral("5"));
        marker->setProperty(QStringLiteral("playerName"), QStringLiteral("Name"));
    }
    fixture.board().validateNow();
    QWidget *viewport = fixture.board().viewport();
    QImage screen(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    const int before = LookCache::renderCount();
    viewport->render(&screen);
    // Guards the last check: if the markers bypassed the cache, the second repaint would add no
    // rendering either.
    QVERIFY(LookCache::renderCount() > before);
    const int drawn = LookCache::renderCount();
    viewport->render(&screen);
    QCOMPARE(LookCache::renderCount(), drawn);
}

// A slanted or turned painter gets the vector drawing, which turns with it.
void LookCacheTest::turnedPainterGetsTheVectorDrawing()
{
    Subject drawn = pieceOf(QStringLiteral("bar"), 0xFF0000);
    QImage image = blank(200, 1);
    const int before = LookCache::renderCount();
    {
        QPainter painter(&image);
        painter.translate(100, 100);
        painter.rotate(90);
        painter.scale(3, 3);
        drawn.item->paint(&painter, nullptr, nullptr);
    }
    QCOMPARE(LookCache::renderCount(), before);
    // Turned a quarter, the two upright bars lie across: ink above the centre, none beside it.
    QVERIFY(qAlpha(image.pixel(100, 100 - int(0.36 * RADIUS * 3))) > 200);
    // The offset is int(0.36 * 16 * 3) = 17, so this is pixel (83, 100), where an unturned bar
    // would lie; the one checked above is (100, 83).
    QCOMPARE(qAlpha(image.pixel(100 - int(0.36 * RADIUS * 3), 100)), 0);
}

// QPicture records paint commands instead of pixels. A kept picture would fix the drawing at one
// resolution, so the item has to draw its vectors and leave the count unchanged.
void LookCacheTest::vectorDeviceGetsTheVectorDrawing()
{
    Subject drawn = pieceOf(QStringLiteral("piece"), 0xFF0000);
    QPicture recording;
    const int before = LookCache::renderCount();
    {
        QPainter painter(&recording);
        painter.scale(2, 2);
        drawn.item->paint(&painter, nullptr, nullptr);
    }
    QCOMPARE(LookCache::renderCount(), before);
    QVERIFY(recording.size() > 0);
}

// Looks of 4 MB each: the least recently used go once the budget is full.
void LookCacheTest::keptPicturesStayWithinTheirBudget()
{
    constexpr int SIDE = 1000;
    // Each block takes 1000 * 1000 * 4 = 4,000,000 bytes, and the division rounds down to the
    // number that fit whole.
    const int fit = int(LookCache::MAX_BYTES / (qsizetype(SIDE) * SIDE * 4));
    QImage image(SIDE, SIDE, QImage::Format_ARGB32_Premultiplied);
    auto paintLook = [&image](int look) {
        QPainter painter(&image);
        LookCache::paint(painter, QStringLiteral("block %1").arg(look), QRectF(0, 0, SIDE, SIDE),
                         [](QPainter &onto) { onto.fillRect(QRectF(0, 0, SIDE, SIDE), Qt::red); });
    };
    // The bound is inclusive, so fit + 1 looks are painted, one too many, and look 0 has then gone
    // unused the longest.
    for (int look = 0; look <= fit; ++look)
        paintLook(look);
    const int before = LookCache::renderCount();
    // The newest look must still be kept. Look 0, painted after it, must have been dropped and
    // costs a rendering again.
    paintLook(fit);
    QCOMPARE(LookCache::renderCount(), before);
    paintLook(0);
    QCOMPARE(LookCache::renderCount(), before + 1);
}

// Names come from documents and typing: one of thousands of characters is drawn as it is, never
// made into a picture of hundreds of megabytes.
void LookCacheTest::aHugeNameIsDrawnWithoutBeingKept()
{
    Subject drawn = labelOf(QStringLiteral("9"), QString(20000, QLatin1Char('W')), false);
    const int before = LookCache::renderCount();
    const QImage picture = throughScene(drawn.item.get(), 3, 1);
    QCOMPARE(LookCache::renderCount(), before);
    // The number shows, and the start of the name below it.
    QVERIFY(inkedPixels(picture) > 100);
    // Equal to the pixel, without the tolerance: both sides are the vector drawing with the origin
    // on the same whole pixel.
    QCOMPARE(picture, drawnDirectly(drawn.direct, 3, 1, 1.0));
}

QTEST_MAIN(LookCacheTest)
#include "tst_lookcache.moc"
