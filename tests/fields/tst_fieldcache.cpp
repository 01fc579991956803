#include "FieldFactory.h"
#include "FieldPicture.h"
#include "support/PictureDifference.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/fields/FieldCache.h"
#include "support/BoardFixture.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWidget>

#include "pitchnote/fields/FootballField1.h"
#include "pitchnote/fields/FootballField3.h"
#include <QPicture>
#include <QtTest>

using namespace pitchnote::fields;
using fieldtest::blend;

using pitchnote::testing::largestDifference;

namespace {

const QRectF BOUNDS(0, 0, 400, 400);
const QRgb BACKDROP = 0xFF00FF;

// A drawing with sharp, recognisable parts: a blue square, a red block and a green hairline,
// all inside the bounds.
void drawSample(QPainter &painter)
{
    painter.fillRect(BOUNDS, QColor(0x0000FF));
    painter.fillRect(QRectF(100, 100, 50, 50), QColor(0xFF0000));
    painter.setPen(QPen(QColor(0x00FF00), 0));
    painter.drawLine(QPointF(10, 300), QPointF(390, 300));
}

QImage blankImage(QSize size = QSize(500, 500))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(BACKDROP));
    return image;
}

// Paints through the cache into a fresh image with the given transform.
QImage paintCached(FieldCache &cache, const QTransform &transform, QSize size = QSize(500, 500),
                   const QRectF &exposed = QRectF())
{
    QImage image = blankImage(size);
    QPainter painter(&image);
    painter.setTransform(transform);
    cache.paint(painter, BOUNDS, exposed, drawSample);
    return image;
}

// The same drawing made straight onto the image.
QImage paintDirect(const QTransform &transform, QSize size = QSize(500, 500))
{
    QImage image = blankImage(size);
    QPainter painter(&image);
    painter.setTransform(transform);
    drawSample(painter);
    return image;
}

QTransform scaled(double scale, double dx = 0, double dy = 0)
{
    return QTransform::fromTranslate(dx, dy).scale(scale, scale);
}

// Paints a field through a scene into an image of `size` showing `source` (scene units).
QImage renderScene(FieldBase &field, const QRectF &source, QSize size)
{
    QGraphicsScene scene;
    scene.addItem(&field);
    QImage image = blankImage(size);
    {
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0, 0), size), source);
    }
    scene.removeItem(&field);
    return image;
}

// The render hints of the board's view, read from a board.
QPainter::RenderHints boardHints()
{
    const pitchnote::boards::Board board;
    return board.renderHints();
}

// A view of `scene` inside a window, below a header as the board is, so that its paint reaches
// the backing store at an offset.
struct WindowedView
{
    static constexpr int HEADER = 122;

    WindowedView(QGraphicsScene &scene, const QTransform &transform, QPainter::RenderHints hints,
                 QSize size)
        : view(new QGraphicsView(&scene, &window))
    {
        window.resize(size.width(), HEADER + size.height());
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view->setRenderHints(hints);
        view->setTransform(transform);
        view->setGeometry(0, HEADER, size.width(), size.height());
        window.show();
    }

    QImage shown() { return window.grab().toImage().copy(view->geometry()); }

    QWidget window;
    QGraphicsView *view;
};

pitchnote::fields::FieldBase &fieldOf(pitchnote::boards::Board &board)
{
    return *dynamic_cast<pitchnote::fields::FieldBase *>(board.field());
}

// What the board shows, and then the idle moment after that frame, where the screen's picture
// of a field seen for the first time is made.
QImage shownOn(pitchnote::boards::Board &board)
{
    const QImage shown = board.viewport()->grab().toImage();
    QCoreApplication::processEvents();
    return shown;
}

} // namespace

class FieldCacheTest : public QObject
{
    Q_OBJECT

private slots:
    void sameTransformReusesPicture();
    void wholePixelShiftReusesPicture();
    void subPixelShiftRendersAgain();
    void keepsTwoScales();
    void scrollingToUndrawnPartRendersIt();
    void exposedRectLimitsWhatIsPainted();
    void clipLimitsWhatIsPainted();
    void turnedTransformsAreCached_data();
    void turnedTransformsAreCached();
    void slantedTransformDrawsDirectly();
    void pictureDeviceDrawsDirectly();
    void devicePixelRatio();
    void smoothHintCopiesPixelForPixel_data();
    void smoothHintCopiesPixelForPixel();
    void boardHintsShowTheSamePixels_data();
    void boardHintsShowTheSamePixels();
    void firstSightIsDrawnStraightThenKept();
    void hiddenFieldDropsItsPictures();
    void newLayoutReplacesTheScreenPicture_data();
    void newLayoutReplacesTheScreenPicture();
    void exportPictureGoesWhenTheExportEnds();

    void fieldMatchesFreshFieldWhenScrolled();
    void fieldPaintsCorrectlyAfterAnotherScale();
    void fieldTurnedByBoard();
    void viewBelowOtherWidgetsShowsTheWholeField();
};

void FieldCacheTest::sameTransformReusesPicture()
{
    FieldCache cache;
    const QTransform transform = scaled(1.1, 10, 20);
    const QImage first = paintCached(cache, transform);
    const QImage second = paintCached(cache, transform);
    QCOMPARE(cache.renderCount(), 1);
    QCOMPARE(largestDifference(first, second), 0);
    QVERIFY(largestDifference(first, paintDirect(transform)) <= 2);
}

void FieldCacheTest::wholePixelShiftReusesPicture()
{
    FieldCache cache;
    paintCached(cache, scaled(1.2, 0.25, 0.5));
    const QTransform shifted = scaled(1.2, 37.25, -112.5);
    const QImage moved = paintCached(cache, shifted);
    QCOMPARE(cache.renderCount(), 1);
    QVERIFY(largestDifference(moved, paintDirect(shifted)) <= 2);
}

void FieldCacheTest::subPixelShiftRendersAgain()
{
    FieldCache cache;
    paintCached(cache, scaled(1, 0, 0));
    const QTransform shifted = scaled(1, 0.5, 0);
    const QImage moved = paintCached(cache, shifted);
    QCOMPARE(cache.renderCount(), 2);
    QVERIFY(largestDifference(moved, paintDirect(shifted)) <= 2);
}

void FieldCacheTest::keepsTwoScales()
{
    FieldCache cache;
    const QTransform screen = scaled(0.8);
    const QTransform picture = scaled(1.2);
    const QTransform third = scaled(0.5);
    paintCached(cache, screen);
    paintCached(cache, picture);
    paintCached(cache, screen);
    paintCached(cache, picture);
    QCOMPARE(cache.renderCount(), 2);

    // A third scale replaces the one used least recently.
    paintCached(cache, third);
    QCOMPARE(cache.renderCount(), 3);
    QVERIFY(largestDifference(paintCached(cache, picture), paintDirect(picture)) <= 2);
    QCOMPARE(cache.renderCount(), 3);
    QVERIFY(largestDifference(paintCached(cache, screen), paintDirect(screen)) <= 2);
    QCOMPARE(cache.renderCount(), 4);
}

void FieldCacheTest::scrollingToUndrawnPartRendersIt()
{
    FieldCache cache;
    const QSize window(120, 120);
    paintCached(cache, scaled(1), window);
    paintCached(cache, scaled(2), window);
    QCOMPARE(cache.renderCount(), 2);

    const QTransform scrolled = scaled(1, -10, -250);
    const QImage shown = paintCached(cache, scrolled, window);
    QCOMPARE(cache.renderCount(), 3);
    QVERIFY(largestDifference(shown, paintDirect(scrolled, window)) <= 2);
    // The green line at y = 300 lies 50 pixels down the scrolled window.
    QCOMPARE(shown.pixel(60, 50) & 0xFFFFFF, 0x00FF00u);

    // The other scale was kept.
    paintCached(cache, scaled(2), window);
    QCOMPARE(cache.renderCount(), 3);
}

void FieldCacheTest::exposedRectLimitsWhatIsPainted()
{
    FieldCache cache;
    const QImage part = paintCached(cache, scaled(1), QSize(500, 500), QRectF(90, 90, 20, 20));
    QCOMPARE(part.pixel(100, 100) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(part.pixel(95, 95) & 0xFFFFFF, 0x0000FFu);
    QCOMPARE(part.pixel(50, 50) & 0xFFFFFF, BACKDROP);
    QCOMPARE(part.pixel(200, 300) & 0xFFFFFF, BACKDROP);

    // Exposing the rest of what the device shows needs no new picture.
    const QImage rest = paintCached(cache, scaled(1), QSize(500, 500), QRectF(0, 250, 400, 100));
    QCOMPARE(rest.pixel(200, 300) & 0xFFFFFF, 0x00FF00u);
    QCOMPARE(cache.renderCount(), 1);
}

void FieldCacheTest::clipLimitsWhatIsPainted()
{
    FieldCache cache;
    QImage image = blankImage();
    {
        QPainter painter(&image);
        painter.setClipRect(QRect(0, 280, 500, 40));
        cache.paint(painter, BOUNDS, QRectF(), drawSample);
    }
    QCOMPARE(image.pixel(200, 300) & 0xFFFFFF, 0x00FF00u);
    QCOMPARE(image.pixel(200, 290) & 0xFFFFFF, 0x0000FFu);
    QCOMPARE(image.pixel(120, 120) & 0xFFFFFF, BACKDROP);
    QCOMPARE(image.pixel(200, 330) & 0xFFFFFF, BACKDROP);
}

void FieldCacheTest::turnedTransformsAreCached_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::newRow("right") << QTransform::fromTranslate(480, 0).rotate(90).scale(1.1, 1.1);
    QTest::newRow("left") << QTransform::fromTranslate(0, 480.5).rotate(270).scale(0.9, 0.9);
    QTest::newRow("upside down") << QTransform::fromTranslate(450, 450).rotate(180);
}

void FieldCacheTest::turnedTransformsAreCached()
{
    QFETCH(QTransform, transform);
    FieldCache cache;
    const QImage image = paintCached(cache, transform);
    QCOMPARE(cache.renderCount(), 1);
    QVERIFY(largestDifference(image, paintDirect(transform)) <= 2);
}

void FieldCacheTest::slantedTransformDrawsDirectly()
{
    FieldCache cache;
    const QTransform slanted = QTransform::fromTranslate(250, 0).rotate(30).scale(0.8, 0.8);
    const QImage image = paintCached(cache, slanted);
    QCOMPARE(cache.renderCount(), 0);
    QCOMPARE(largestDifference(image, paintDirect(slanted)), 0);
}

void FieldCacheTest::pictureDeviceDrawsDirectly()
{
    FieldCache cache;
    QPicture recording;
    {
        QPainter painter(&recording);
        cache.paint(painter, BOUNDS, QRectF(), drawSample);
    }
    QCOMPARE(cache.renderCount(), 0);
    QImage image = blankImage();
    {
        QPainter painter(&image);
        recording.play(&painter);
    }
    QCOMPARE(image.pixel(120, 120) & 0xFFFFFF, 0xFF0000u);
}

void FieldCacheTest::devicePixelRatio()
{
    FieldCache cache;
    QImage image = blankImage(QSize(1000, 1000));
    image.setDevicePixelRatio(2);
    {
        QPainter painter(&image);
        cache.paint(painter, BOUNDS, QRectF(), drawSample);
    }
    QCOMPARE(cache.renderCount(), 1);
    // Logical (120, 120) is pixel (240, 240); the hairline at y = 300 is one pixel at row 600.
    QCOMPARE(image.pixel(240, 240) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(image.pixel(310, 310) & 0xFFFFFF, 0x0000FFu);
    QCOMPARE(image.pixel(500, 600) & 0xFFFFFF, 0x00FF00u);
    QCOMPARE(image.pixel(500, 599) & 0xFFFFFF, 0x0000FFu);
    QCOMPARE(image.pixel(500, 601) & 0xFFFFFF, 0x0000FFu);
    QCOMPARE(image.pixel(850, 850) & 0xFFFFFF, BACKDROP);
}

void FieldCacheTest::smoothHintCopiesPixelForPixel_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<double>("pixelRatio");
    QTest::newRow("phone, part-pixel shift") << scaled(1.45, 0.3, 0.6) << 1.0;
    QTest::newRow("reduced") << scaled(0.48, 10.25, -3.5) << 1.0;
    QTest::newRow("turned right")
        << QTransform::fromTranslate(480.5, 0.25).rotate(90).scale(1.1, 1.1) << 1.0;
    QTest::newRow("pixel ratio 1.5") << scaled(0.8, 0.5, 0) << 1.5;
}

// The picture is at device resolution: smooth pixmap transforms on the painter must neither
// resample it nor stay switched off for what is painted after it.
void FieldCacheTest::smoothHintCopiesPixelForPixel()
{
    QFETCH(QTransform, transform);
    QFETCH(double, pixelRatio);
    const QPainter::RenderHints hints = boardHints();
    QVERIFY(hints.testFlag(QPainter::SmoothPixmapTransform));

    FieldCache cache;
    const auto paintWith = [&](QPainter::RenderHints painterHints) {
        QImage image = blankImage(QSize(750, 750));
        image.setDevicePixelRatio(pixelRatio);
        QPainter painter(&image);
        painter.setRenderHints(painterHints);
        painter.setTransform(transform);
        const QPainter::RenderHints before = painter.renderHints();
        cache.paint(painter, BOUNDS, QRectF(), drawSample);
        if (painter.renderHints() != before || painter.transform() != transform)
            return QImage();
        return image;
    };
    const QImage smooth = paintWith(hints);
    const QImage plain = paintWith({});
    QCOMPARE(cache.renderCount(), 1);
    QVERIFY2(!smooth.isNull() && !plain.isNull(), "the painter was left changed");
    QCOMPARE(largestDifference(smooth, plain), 0);
}

void FieldCacheTest::boardHintsShowTheSamePixels_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::newRow("phone") << QTransform::fromScale(1.45, 1.45);
    QTest::newRow("reduced") << QTransform::fromScale(0.48, 0.48);
    QTest::newRow("turned right") << QTransform().rotate(90).scale(0.9, 0.9);
}

// Two windows show one grass field, one view with the board's hints and one with none: the
// screens match to the pixel, grass blades and hairlines included.
void FieldCacheTest::boardHintsShowTheSamePixels()
{
    QFETCH(QTransform, transform);
    QGraphicsScene scene;
    auto *field = new FootballField1();
    field->ensureCreated();
    scene.addItem(field);
    const QSize size(420, 560);
    WindowedView board(scene, transform, boardHints(), size);
    WindowedView plain(scene, transform, {}, size);
    const QImage shown = board.shown();
    QCOMPARE(shown.size(), size);
    QCOMPARE(largestDifference(shown, plain.shown()), 0);
    // Grass fills the view, not an empty window: pure green along the middle row.
    int grass = 0;
    for (int x = 0; x < size.width(); ++x) {
        const QRgb pixel = shown.pixel(x, size.height() / 3);
        if (qRed(pixel) == 0 && qBlue(pixel) == 0 && qGreen(pixel) >= 0x88)
            ++grass;
    }
    QVERIFY(grass > size.width() * 9 / 10);
}

// The screen's first frame of a field waits for no picture: the field is drawn straight onto it
// and its picture made in the idle moment after, from which the next frames show the same.
void FieldCacheTest::firstSightIsDrawnStraightThenKept()
{
    pitchnote::testing::BoardFixture fixture(QStringLiteral("football1"));
    pitchnote::boards::Board &board = fixture.board();
    FieldBase &field = fieldOf(board);
    const auto turn = [&board](const char *layout) {
        board.changeField(QStringLiteral("football1"), QString::fromLatin1(layout),
                          QStringLiteral("full"));
        board.validateNow();
    };
    turn("horizontal");
    const QImage straight = board.viewport()->grab().toImage();
    QCOMPARE(field.keptPictureCount(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(field.keptPictureCount(), 1);
    QVERIFY(largestDifference(board.viewport()->grab().toImage(), straight) <= 2);
    QCoreApplication::processEvents();
    QCOMPARE(field.keptPictureCount(), 1);

    // A second frame before the idle moment does not draw straight again: it makes the picture.
    turn("vertical");
    board.viewport()->grab();
    QCOMPARE(field.keptPictureCount(), 0);
    board.viewport()->grab();
    QCOMPARE(field.keptPictureCount(), 1);

    // Hidden before its idle moment, a field makes no picture.
    turn("horizontal");
    board.viewport()->grab();
    board.changeField(QStringLiteral("futsal"), QStringLiteral("vertical"), QStringLiteral("full"));
    board.validateNow();
    QCoreApplication::processEvents();
    QCOMPARE(field.keptPictureCount(), 0);
}

// Each screen picture is megabytes: a field the user left keeps none, and comes back with the
// same grass.
void FieldCacheTest::hiddenFieldDropsItsPictures()
{
    pitchnote::testing::BoardFixture fixture(QStringLiteral("football1"));
    pitchnote::boards::Board &board = fixture.board();
    FieldBase &football = fieldOf(board);
    const QImage first = shownOn(board);
    QCOMPARE(football.keptPictureCount(), 1);

    board.changeField(QStringLiteral("futsal"), QStringLiteral("vertical"), QStringLiteral("full"));
    board.validateNow();
    shownOn(board);
    QCOMPARE(football.keptPictureCount(), 0);
    QCOMPARE(fieldOf(board).keptPictureCount(), 1);

    board.changeField(QStringLiteral("football1"), QStringLiteral("vertical"),
                      QStringLiteral("full"));
    board.validateNow();
    QCOMPARE(largestDifference(shownOn(board), first), 0);
    QCOMPARE(fieldOf(board).keptPictureCount(), 1);
}

void FieldCacheTest::newLayoutReplacesTheScreenPicture_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("size");
    QTest::newRow("turned") << QStringLiteral("horizontal") << QStringLiteral("full");
    QTest::newRow("half") << QStringLiteral("vertical") << QStringLiteral("half");
}

// The screen shows one scale at a time: the picture for the old layout goes before the one for
// the new layout is drawn, so the two screenfuls never live at once.
void FieldCacheTest::newLayoutReplacesTheScreenPicture()
{
    QFETCH(QString, layout);
    QFETCH(QString, size);
    // "football2" has no grass, so a fresh board on the new layout draws the same pixels.
    const QString name = QStringLiteral("football2");
    pitchnote::testing::BoardFixture fixture(name);
    pitchnote::boards::Board &board = fixture.board();
    FieldBase &field = fieldOf(board);
    board.viewport()->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(field.keptPictureCount(), 1);

    board.changeField(name, layout, size);
    board.validateNow();
    board.viewport()->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(field.keptPictureCount(), 1);

    // The fresh board's second frame, from its picture too.
    pitchnote::testing::BoardFixture fresh(name, layout, size);
    shownOn(fresh.board());
    QCOMPARE(largestDifference(shownOn(board), shownOn(fresh.board())), 0);
}

// An export draws the field at its own scale beside the screen's picture; by the time it
// returns, only the screen's picture stays and the screen still shows the same pixels.
void FieldCacheTest::exportPictureGoesWhenTheExportEnds()
{
    pitchnote::testing::BoardFixture fixture(QStringLiteral("football1"));
    pitchnote::boards::Board &board = fixture.board();
    FieldBase &field = fieldOf(board);
    board.viewport()->repaint();
    const QImage before = shownOn(board);
    QCOMPARE(field.keptPictureCount(), 1);

    const QImage picture
        = board.getBitmapData(board.imageWidth() * 2, board.imageHeight() * 2, 2, QString());
    QVERIFY(!picture.isNull());
    QCOMPARE(field.keptPictureCount(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(largestDifference(shownOn(board), before), 0);
    QCOMPARE(field.keptPictureCount(), 1);
}

void FieldCacheTest::fieldMatchesFreshFieldWhenScrolled()
{
    // "football2" has no grass, so two of them draw the same pixels.
    const auto field = fieldtest::makeField("football2");
    field->ensureCreated();
    const QSize window(300, 260);
    const double scale = 0.75;
    for (double top : { 0.0, 400.0, 860.0, 400.0 }) {
        const QRectF source(100, top, window.width() / scale, window.height() / scale);
        const QImage shown = renderScene(*field, source, window);
        const auto fresh = fieldtest::makeField("football2");
        fresh->ensureCreated();
        QVERIFY2(largestDifference(shown, renderScene(*fresh, source, window)) <= 2,
                 qPrintable(QString("window at %1").arg(top)));
    }
}

void FieldCacheTest::fieldPaintsCorrectlyAfterAnotherScale()
{
    const auto field = fieldtest::makeField("futsal");
    const QRgb line = blend(0xFFFFFF, 0x000000, 0.5);
    for (double scale : { 1.0, 2.0, 1.0, 0.5, 2.0 }) {
        const fieldtest::FieldPicture shown(*field, scale);
        QCOMPARE(shown.image().size(),
                 QSize(int(std::ceil(606 * scale)), int(std::ceil(1106 * scale))));
        // The halfway line, 20 m down the court, and open court beside it.
        QVERIFY(shown.strength(QPointF(5, 20), 0xFFFFFF, line) > 0.9);
        QCOMPARE(shown.at(QPointF(5, 21)), 0xFFFFFFu);
        QCOMPARE(shown.pixel(QPoint(shown.image().width() - 1, shown.image().height() - 1)),
                 0xFFFFFFu);
    }
}

void FieldCacheTest::fieldTurnedByBoard()
{
    // Turned to the right, the end at y = 0 faces the right edge: the volleyball centre line
    // becomes a column halfway across, the top end line a column near the right edge.
    const auto field = fieldtest::makeField("Volleyball");
    field->ensureCreated();
    QImage image = blankImage(QSize(1006, 656));
    {
        QPainter painter(&image);
        painter.translate(1006, 0);
        painter.rotate(90);
        field->paint(&painter, nullptr, nullptr);
    }
    const int centreColumn = 1006 - 503;
    int whiteColumns = 0;
    for (int x = centreColumn - 3; x <= centreColumn + 3; ++x) {
        if ((image.pixel(x, 80) & 0xFFFFFF) == 0xFFFFFF)
            ++whiteColumns;
    }
    QCOMPARE(whiteColumns, 1);
    QCOMPARE(image.pixel(800, 80) & 0xFFFFFF, 0x569FB0u);
    QCOMPARE(image.pixel(800, 300) & 0xFFFFFF, 0xE7B75Au);
    int endLine = 0;
    for (int x = 1006 - 56; x <= 1006 - 50; ++x) {
        if ((image.pixel(x, 300) & 0xFFFFFF) == 0xFFFFFF)
            ++endLine;
    }
    QCOMPARE(endLine, 1);
}

// A view painted into its window below a header: the window's offset must not cut the field off.
void FieldCacheTest::viewBelowOtherWidgetsShowsTheWholeField()
{
    QWidget window;
    window.resize(420, 860);
    QGraphicsScene scene;
    auto *field = new FootballField3();
    field->ensureCreated();
    scene.addItem(field);
    auto *view = new QGraphicsView(&scene, &window);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setTransform(QTransform::fromScale(0.5, 0.5));
    view->setGeometry(0, 122, 403, 578);
    window.show();
    const QImage shot = window.grab().toImage();
    // Plain green just inside the bottom edge of the view, past the bottom goal line's margin.
    const QColor bottom = shot.pixelColor(20, 122 + 570);
    QCOMPARE(bottom.name(), QStringLiteral("#1e951d"));
}

QTEST_MAIN(FieldCacheTest)
#include "tst_fieldcache.moc"
