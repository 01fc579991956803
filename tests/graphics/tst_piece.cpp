/*
 * Draws pieces into small pictures and checks the colour and alpha of single points, so a change
 * in a shape, its shadow or its highlight shows up as a wrong pixel. A test renders a Piece with a
 * type, a colour and a radius, paints it through ItemPicture and samples points measured from the
 * piece's centre. The blur test depends on a cache and a counter shared by the whole process, so
 * it clears the one and compares differences of the other. The last test goes through a real
 * window and view, because there the painter starts at an offset.
 */
#include "graphics/ItemPicture.h"

#include "pitchnote/graphics/Blur.h"
#include "pitchnote/graphics/Piece.h"
#include "pitchnote/graphics/PieceShading.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointF>
#include <QWidget>
#include <QtTest>

using pitchnote::graphics::Blur;
using pitchnote::graphics::Piece;
using pitchnote::graphics::PieceShading;

namespace {

// The sample points below are worked out for this radius, so changing it means working them out
// again.
constexpr double RADIUS = 16;
constexpr double ZOOM = 4;
constexpr double HALF_SIDE = 40;
constexpr quint32 RED = 0xFF0000;

// Fits pieces drawn in RED only. The limit of 140 on green and blue leaves room for the counter's
// highlight, which lightens the red, while the dark shadow fails on its red value.
bool isStroke(const QColor &colour)
{
    return colour.alpha() > 200 && colour.red() > 200 && colour.green() < 140
        && colour.blue() < 140;
}

// The piece lives only during this call; the image is returned by value and outlives it.
QImage pictureOf(const QString &pieceType, quint32 colour = RED)
{
    Piece piece;
    piece.render(pieceType, colour, RADIUS);
    return ItemPicture(&piece, HALF_SIDE, ZOOM).image();
}

} // namespace

class PieceTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the _data method first and then runs the test of the same name once for each
    // row it added.
    void strokesWhereTheShapeIs_data();
    void strokesWhereTheShapeIs();
    void synonymsDrawTheSameShape_data();
    void synonymsDrawTheSameShape();
    void outlineTakesTheColourOpaque();
    void renderKeepsRadiusColourAndThickness();
    void counterShadowFallsToTheLowerRight();
    void counterHighlightIsLighterTowardsTheUpperLeft();
    void dotHasAHairlineOutline();
    void touchDiscCoversTheWholeRadius_data();
    void touchDiscCoversTheWholeRadius();
    void renderingAgainReplacesTheShape();
    void shadowIsBlurredOncePerZoom();
    void takesNoMousePresses();
    void shadowStaysUnderThePieceInAViewBelowAHeader();
};

// Each row gives points that must be covered by the stroke and points that must be almost empty.
// The gaps matter as much as the ink: without them a filled blob would pass for most shapes.
void PieceTest::strokesWhereTheShapeIs_data()
{
    QTest::addColumn<QString>("pieceType");
    QTest::addColumn<QList<QPointF>>("ink");
    QTest::addColumn<QList<QPointF>>("gaps");

    // Radius 16, stroke 16/3 wide: points on the stroke's centre line, and points well clear.
    const QList<QPointF> counterInk = { { 0, 0 }, { 15, 0 }, { 0, -15 } };
    // The gaps lie to the left of and above the disc because the counter's shadow falls to the
    // lower right, where the picture isn't empty.
    const QList<QPointF> counterGaps = { { -15, -15 }, { -18, 0 }, { 0, -18 } };
    // The points fit an equilateral triangle whose sides run 8.53 from the centre. The base is at
    // y = 8.53, and the middle of the right side is at 8.53 * cos 30° = 7.39 and -8.53 * sin 30° =
    // -4.27. Y grows downwards, so the tip at the top is negative.
    const QList<QPointF> upInk = { { 0, -16 }, { 0, 8.53 }, { 7.39, -4.27 } };
    // (0, 4) is 4.53 from the base line, more than half a stroke (2.67). (0, 16) is where the tip
    // of the downward triangle would be, so it tells the two apart.
    const QList<QPointF> upGaps = { { 0, 0 }, { 0, 4 }, { 0, 16 } };

    QTest::newRow("piece") << "piece" << counterInk << counterGaps;
    QTest::newRow("empty name draws the counter") << "" << counterInk << counterGaps;
    QTest::newRow("unknown name draws the counter") << "hexagon" << counterInk << counterGaps;
    // The ring's centre line is at 0.9r = 14.4, and on the diagonal at 14.4 / √2 = 10.18. Half a
    // stroke to either side it covers 11.73 to 17.07, so 8 is inside the hole and 18.5 is outside.
    QTest::newRow("circle") << "circle"
                            << QList<QPointF> { { 14.4, 0 }, { 0, -14.4 }, { -10.18, 10.18 } }
                            << QList<QPointF> { { 0, 0 }, { 8, 0 }, { 0, 18.5 } };
    // The sides run at 0.8r = 12.8 and the stroke reaches 15.47, which leaves 17 clear.
    QTest::newRow("square") << "square"
                            << QList<QPointF> { { 12.8, 0 }, { 0, -12.8 }, { -12.8, 12.8 } }
                            << QList<QPointF> { { 0, 0 }, { 6, 6 }, { 17, 0 } };
    QTest::newRow("triangle") << "triangle" << upInk << upGaps;
    QTest::newRow("triangle1") << "triangle1" << upInk << upGaps;
    // The upward triangle mirrored in y: its ink point at the tip is a gap of the other, and the
    // other way round.
    QTest::newRow("triangle2") << "triangle2"
                               << QList<QPointF> { { 0, 16 }, { 0, -8.53 }, { 7.39, 4.27 } }
                               << QList<QPointF> { { 0, 0 }, { 0, -4 }, { 0, -16 } };
    // (0, 8) is 8 / √2 = 5.66 from both diagonals, well beyond half a stroke, and (16, 16) lies
    // past the end of an arm.
    QTest::newRow("cross") << "cross"
                           << QList<QPointF> { { 0, 0 }, { 10, 10 }, { -10, 10 }, { 12, -12 } }
                           << QList<QPointF> { { 0, 8 }, { 8, 0 }, { 0, -8 }, { 16, 16 } };
    // Two upright strokes at 0.36r = 5.76 from the middle. Their inner edges are at 3.09, so the
    // centre stays empty; (5.76, 18) checks that they end.
    QTest::newRow("bar") << "bar" << QList<QPointF> { { -5.76, 0 }, { 5.76, 0 }, { 5.76, -14 } }
                         << QList<QPointF> { { 0, 0 }, { -12, 0 }, { 5.76, 18 } };
    QTest::newRow("bar1") << "bar1" << QList<QPointF> { { -5.76, 0 }, { 5.76, 0 }, { 5.76, -14 } }
                          << QList<QPointF> { { 0, 0 }, { -12, 0 }, { 5.76, 18 } };
    // The same two strokes turned by a quarter, so x and y change places.
    QTest::newRow("bar2") << "bar2" << QList<QPointF> { { 0, -5.76 }, { 0, 5.76 }, { -14, 5.76 } }
                          << QList<QPointF> { { 0, 0 }, { 0, -12 }, { 18, 5.76 } };
    // Outer points at 1.1r, inner ones at about 0.42r, halfway between in angle.
    QTest::newRow("star") << "star"
                          << QList<QPointF> { { 0, -17 }, { 3.95, -5.44 }, { 16.74, -5.44 } }
                          << QList<QPointF> { { 0, 0 }, { 8.23, -11.33 }, { 0, 12 } };
    // The corners are at 12.8 across and 16 down; (6.4, 8) is the middle of the side between them.
    QTest::newRow("lozenge") << "lozenge" << QList<QPointF> { { 0, -15 }, { 12.8, 0 }, { 6.4, 8 } }
                             << QList<QPointF> { { 0, 0 }, { 11, -11 }, { -11, 11 } };
    // The dot is filled out to half the radius, 8. The gap at 14.4 is where the circle would have
    // its ring.
    QTest::newRow("dot") << "dot" << QList<QPointF> { { 0, 0 }, { 5, 0 }, { 0, -6 } }
                         << QList<QPointF> { { 10, 0 }, { 0, 12 }, { 14.4, 0 } };
}

// One picture serves all points of a row. A failed check leaves the method at once, so the message
// names the first point that is wrong. Alpha below 8 rather than exactly 0 allows for a faint
// trace of smoothing.
void PieceTest::strokesWhereTheShapeIs()
{
    QFETCH(QString, pieceType);
    QFETCH(QList<QPointF>, ink);
    QFETCH(QList<QPointF>, gaps);

    Piece piece;
    piece.render(pieceType, RED, RADIUS);
    const ItemPicture picture(&piece, HALF_SIDE, ZOOM);
    for (const QPointF &point : ink)
        QVERIFY2(isStroke(picture.at(point.x(), point.y())),
                 qPrintable(QStringLiteral("no ink at %1, %2").arg(point.x()).arg(point.y())));
    for (const QPointF &point : gaps)
        QVERIFY2(picture.at(point.x(), point.y()).alpha() < 8,
                 qPrintable(QStringLiteral("ink at %1, %2").arg(point.x()).arg(point.y())));
}

// The third column names a shape that must look different. Without it the comparison would also
// pass if all names drew the same thing or nothing.
void PieceTest::synonymsDrawTheSameShape_data()
{
    QTest::addColumn<QString>("synonym");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("other");
    QTest::newRow("triangle1") << "triangle1"
                               << "triangle"
                               << "triangle2";
    QTest::newRow("bar1") << "bar1"
                          << "bar"
                          << "bar2";
    QTest::newRow("unlisted") << "ball"
                              << "piece"
                              << "circle";
}

void PieceTest::synonymsDrawTheSameShape()
{
    QFETCH(QString, synonym);
    QFETCH(QString, shape);
    QFETCH(QString, other);
    // Colour, radius and zoom are the same on both sides, so the shape alone can make the pictures
    // differ. They must match pixel for pixel.
    QCOMPARE(pictureOf(synonym), pictureOf(shape));
    QVERIFY(pictureOf(synonym) != pictureOf(other));
}

// The colour is passed as 0xRRGGBB without an alpha part, so the piece itself must make it opaque.
// The point sampled is in the middle of the ring, away from smoothed edges.
void PieceTest::outlineTakesTheColourOpaque()
{
    Piece piece;
    piece.render(QStringLiteral("circle"), 0x336699, RADIUS);
    const QColor colour = ItemPicture(&piece, HALF_SIDE, ZOOM).at(14.4, 0);
    QCOMPARE(colour.alpha(), 255);
    // rgb() carries the alpha in its top byte, here 0xFF336699; the mask leaves 0x336699 to
    // compare.
    QCOMPARE(colour.rgb() & 0xFFFFFFu, 0x336699u);
}

// The thickness follows from the radius as a third of it: 12 / 3 = 4.
void PieceTest::renderKeepsRadiusColourAndThickness()
{
    Piece piece;
    piece.render(QStringLiteral("cross"), 0x123456, 12);
    QCOMPARE(piece.radius(), 12.0);
    QCOMPARE(piece.color(), 0x123456u);
    QCOMPARE(piece.thickness(), 4.0);
}

void PieceTest::counterShadowFallsToTheLowerRight()
{
    Piece piece;
    piece.render(QStringLiteral("piece"), RED, RADIUS);
    const ItemPicture picture(&piece, HALF_SIDE, ZOOM);
    // Both points lie outside the disc; only the lower right one is over the shifted shadow.
    const QColor lowerRight = picture.at(13, 13);
    // Both points are 13 * √2 = 18.4 from the centre, past the radius of 16, so any difference
    // between them comes from the shadow's shift.
    const QColor upperLeft = picture.at(-13, -13);
    QVERIFY(lowerRight.alpha() > 100);
    QVERIFY(lowerRight.alpha() < 230);
    // Pure red has a lightness of 127, so this proves that the point shows the shadow and not the
    // edge of the disc.
    QVERIFY(lowerRight.lightness() < 30);
    QCOMPARE(upperLeft.alpha(), 0);
    // Blurred: the shadow fades out gradually beyond its disc.
    const int near = picture.at(14.5, 14.5).alpha();
    // The two points are 20.5 and 24 from the centre. A shadow with a hard edge would give equal
    // alphas, or none at all at the farther one.
    const int far = picture.at(17, 17).alpha();
    QVERIFY(near > far);
    QVERIFY(far > 0);
}

// Blue has no red in it, so the red channel measures how much the highlight lightens the base at a
// point.
void PieceTest::counterHighlightIsLighterTowardsTheUpperLeft()
{
    Piece piece;
    piece.render(QStringLiteral("piece"), 0x0000FF, RADIUS);
    // The bare rim runs from 15.04 to 16, less than one unit; at zoom 8 it is more than seven
    // pixels wide, enough to sample without its smoothed edges.
    const ItemPicture picture(&piece, HALF_SIDE, 8);
    // Between 0.94r and r the base shows bare.
    const QColor rim = picture.at(15.5, 0);
    QCOMPARE(rim.rgb() & 0xFFFFFFu, 0x0000FFu);
    const QColor centre = picture.at(0, 0);
    QVERIFY(centre.red() > 40);
    // The highlight may only lighten: blue has to stay at its full value while red rises.
    QVERIFY(centre.blue() == 255);
    const QColor upperLeft = picture.at(-6, -6);
    const QColor lowerRight = picture.at(6, 6);
    QVERIFY(upperLeft.red() > lowerRight.red() + 10);
    // Even at its weaker end the highlight must still be there, not fade to the bare base.
    QVERIFY(lowerRight.red() > 20);
}

// The outline must keep its width on the screen. At zoom 2 the points beside the edge are 6.75 and
// 9.25, at zoom 8 they are 7.69 and 8.31. An outline that grew with the zoom would cover the inner
// one at zoom 8.
void PieceTest::dotHasAHairlineOutline()
{
    for (const double zoom : { 2.0, 8.0 }) {
        Piece piece;
        piece.render(QStringLiteral("dot"), RED, RADIUS);
        const ItemPicture picture(&piece, HALF_SIDE, zoom);
        // Where exactly the thin line falls on the pixel grid depends on the zoom, so the check
        // looks around the edge instead of at one point.
        QVERIFY(picture.darkestNear(8, 0, 0.5).lightness() < 80);
        // One device pixel whatever the zoom: two pixels inside the edge the fill shows again.
        QVERIFY(isStroke(picture.at(8 - 2.5 / zoom, 0)));
        QCOMPARE(picture.at(8 + 2.5 / zoom, 0).alpha(), 0);
    }
}

// Shapes that leave much of their disc empty, where an area that followed the ink would be hard to
// hit with a finger.
void PieceTest::touchDiscCoversTheWholeRadius_data()
{
    QTest::addColumn<QString>("pieceType");
    QTest::newRow("cross") << "cross";
    QTest::newRow("star") << "star";
    QTest::newRow("dot") << "dot";
}

// shape() is the area Qt uses to find the item under a point. (-11, 11) is 15.56 from the centre
// and so just inside, while 15.5 and 16.5 on the axis enclose the radius of 16.
void PieceTest::touchDiscCoversTheWholeRadius()
{
    QFETCH(QString, pieceType);
    Piece piece;
    piece.render(pieceType, RED, RADIUS);
    const QPainterPath area = piece.shape();
    QVERIFY(area.contains(QPointF(0, 8)));
    QVERIFY(area.contains(QPointF(-11, 11)));
    QVERIFY(area.contains(QPointF(15.5, 0)));
    QVERIFY(!area.contains(QPointF(16.5, 0)));
    // The disc itself is invisible.
    const ItemPicture picture(&piece, HALF_SIDE, ZOOM);
    // (0, 11) is inside the touch disc but clear of the ink of all three shapes, so any alpha here
    // would come from the disc.
    QCOMPARE(picture.at(0, 11).alpha(), 0);
}

// The counter fills its centre and throws a shadow at (13, 13); the circle does neither. Whatever
// is left at those points must have survived from the first render.
void PieceTest::renderingAgainReplacesTheShape()
{
    Piece piece;
    piece.render(QStringLiteral("piece"), RED, RADIUS);
    piece.render(QStringLiteral("circle"), RED, RADIUS);
    const ItemPicture picture(&piece, HALF_SIDE, ZOOM);
    QCOMPARE(picture.at(0, 0).alpha(), 0);
    QCOMPARE(picture.at(13, 13).alpha(), 0);
    QVERIFY(isStroke(picture.at(14.4, 0)));
}

void PieceTest::shadowIsBlurredOncePerZoom()
{
    PieceShading::clearCache();
    Piece piece;
    piece.render(QStringLiteral("piece"), RED, RADIUS);
    // Read after render() and before painting: the blur is expected while the piece is painted,
    // and the counter is never reset, so only the difference counts.
    const int before = Blur::count();
    // Made only for the painting it does; the picture is thrown away.
    ItemPicture(&piece, HALF_SIDE, 3);
    QCOMPARE(Blur::count(), before + 1);
    // A repaint, another counter of the same size, a new colour: the same shadow.
    ItemPicture(&piece, HALF_SIDE, 3);
    Piece other;
    other.render(QStringLiteral("piece"), 0x0000FF, RADIUS);
    ItemPicture(&other, HALF_SIDE, 3);
    QCOMPARE(Blur::count(), before + 1);
    // Zoomed, the shadow is blurred anew at the finer resolution.
    ItemPicture(&piece, HALF_SIDE, 5);
    QCOMPARE(Blur::count(), before + 2);
}

// With no accepted buttons Qt doesn't deliver presses to the piece but offers them to what lies
// beneath it.
void PieceTest::takesNoMousePresses()
{
    Piece piece;
    QCOMPARE(piece.acceptedMouseButtons(), Qt::NoButton);
}

// A view painted into its window at an offset: the kept shadow picture must land under the piece,
// not shifted by the view's place in the window.
void PieceTest::shadowStaysUnderThePieceInAViewBelowAHeader()
{
    QWidget window;
    window.resize(400, 400);
    QGraphicsScene scene(0, 0, 200, 200);
    scene.setBackgroundBrush(Qt::white);
    // The scene takes ownership in addItem, and the view belongs to the window as its child, so
    // neither is deleted here.
    auto *piece = new Piece;
    piece->render(QStringLiteral("piece"), RED, RADIUS);
    piece->setPos(100, 100);
    scene.addItem(piece);
    auto *view = new QGraphicsView(&scene, &window);
    // Frame, scroll bars and centring would all move the scene inside the view. Without them scene
    // point (0, 0) is the view's top left pixel and one unit is one pixel.
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QPoint offset(40, 60);
    view->setGeometry(QRect(offset, QSize(200, 200)));
    window.show();
    const QImage shot = window.grab().toImage();
    // This is (140, 160) in the window. A shadow shifted once more by the offset would be centred
    // near (180, 220), still inside the view and far from the piece, so it could not go unnoticed.
    const QPoint centre = offset + QPoint(100, 100);
    // Just beyond the rim towards the lower right lies the shadow.
    QVERIFY(qGray(shot.pixel(centre + QPoint(13, 13))) < 200);
    // Where a shadow shifted by the view's offset would fall, the scene is clear.
    QCOMPARE(shot.pixelColor(centre + offset + QPoint(3, 3)), QColor(Qt::white));
}

QTEST_MAIN(PieceTest)
#include "tst_piece.moc"
