#include "graphics/ItemPicture.h"

#include "pitchnote/balls/AmericanBall.h"
#include "pitchnote/balls/SoccerBall.h"
#include "pitchnote/balls/TennisBall.h"
#include "pitchnote/graphics/Blur.h"

#include <QTransform>
#include <QtTest>

#include <functional>
#include <memory>

using namespace pitchnote::balls;
using pitchnote::graphics::Blur;

namespace {

constexpr double R = 16;
constexpr double ZOOM = 8;
constexpr double HALF_SIDE = 40;

using BallMaker = std::function<std::unique_ptr<BallBase>()>;

template<class Ball> BallMaker maker()
{
    return [] { return std::make_unique<Ball>(); };
}

bool isBrownish(const QColor &colour)
{
    return colour.alpha() == 255 && colour.red() > 80 && colour.red() > colour.green() + 40
        && colour.green() > colour.blue() && colour.blue() < 100;
}

} // namespace

Q_DECLARE_METATYPE(BallMaker)

class BallsTest : public QObject
{
    Q_OBJECT

private slots:
    void renderingAgainGivesTheSamePicture_data();
    void renderingAgainGivesTheSamePicture();
    void ballsTakeNoMousePresses_data();
    void ballsTakeNoMousePresses();
    void visibleAndScaleReachTheDisplay();
    void soccerRimPatchesGrowWithTheRadius_data();
    void soccerRimPatchesGrowWithTheRadius();
    void soccerPatchesEndAtTheEdgeAndTheShadowGoesBeyond();
    void soccerBaseIsLightGrey();
    void tennisSeamsBendTowardsTheLargerAngle_data();
    void tennisSeamsBendTowardsTheLargerAngle();
    void americanBallIsTiltedBy30Degrees();
    void americanBodyIsBrownAndLighterTowardsTheUpperLeft();
    void americanLacesAreWhite();
    void americanBallRepaintsFromItsKeptPictures();
};

void BallsTest::renderingAgainGivesTheSamePicture_data()
{
    QTest::addColumn<BallMaker>("make");
    QTest::newRow("soccer") << maker<SoccerBall>();
    QTest::newRow("tennis") << maker<TennisBall>();
    QTest::newRow("american") << maker<AmericanBall>();
}

void BallsTest::renderingAgainGivesTheSamePicture()
{
    QFETCH(BallMaker, make);
    const std::unique_ptr<BallBase> ball = make();
    ball->render(R);
    const QImage once = ItemPicture(ball.get(), HALF_SIDE, 4).image();
    QVERIFY(ItemPicture(ball.get(), HALF_SIDE, 4).inkIn(QRectF(-2, -2, 4, 4)));
    ball->render(R);
    QCOMPARE(ItemPicture(ball.get(), HALF_SIDE, 4).image(), once);
    // Every render starts afresh, so a detour through another radius leaves nothing behind.
    ball->render(2 * R);
    QVERIFY(ItemPicture(ball.get(), HALF_SIDE, 4).image() != once);
    ball->render(R);
    QCOMPARE(ItemPicture(ball.get(), HALF_SIDE, 4).image(), once);
}

void BallsTest::ballsTakeNoMousePresses_data()
{
    renderingAgainGivesTheSamePicture_data();
}

void BallsTest::ballsTakeNoMousePresses()
{
    QFETCH(BallMaker, make);
    const std::unique_ptr<BallBase> ball = make();
    ball->render(R);
    QCOMPARE(ball->acceptedMouseButtons(), Qt::NoButton);
    for (const QGraphicsItem *child : ball->childItems())
        QCOMPARE(child->acceptedMouseButtons(), Qt::NoButton);
}

void BallsTest::visibleAndScaleReachTheDisplay()
{
    SoccerBall ball;
    IBall &contract = ball;
    contract.render(R);
    contract.setScaleX(2);
    contract.setScaleY(3);
    QCOMPARE(ball.transform(), QTransform::fromScale(2, 3));
    contract.setVisible(false);
    QVERIFY(!ball.isVisible());
    QCOMPARE(contract.graphicsItem(), &ball);
}

void BallsTest::soccerRimPatchesGrowWithTheRadius_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<int>("rimPatch");
    QTest::addColumn<int>("centrePatch");
    // R / 3 and 1.3 R / 3, cut to whole numbers.
    QTest::newRow("16") << 16.0 << 5 << 6;
    QTest::newRow("32") << 32.0 << 10 << 13;
}

void BallsTest::soccerRimPatchesGrowWithTheRadius()
{
    QFETCH(double, radius);
    QFETCH(int, rimPatch);
    QFETCH(int, centrePatch);
    SoccerBall ball;
    ball.render(16);
    ball.render(radius);
    QCOMPARE(ball.rimPatchRadius(), rimPatch);
    QCOMPARE(ball.centrePatchRadius(), centrePatch);

    const ItemPicture picture(&ball, 2 * radius, ZOOM);
    auto isPatch = [&](double x, double y) {
        const QColor colour = picture.at(x, y);
        // Black under the translucent white highlight.
        return colour.alpha() == 255 && colour.lightness() < 128;
    };
    // Each rim patch points one corner at the centre, rimPatch short of the rim.
    for (int k = 0; k < 5; ++k) {
        const QTransform turn = QTransform().rotate(72.0 * k);
        const QPointF tip = turn.map(QPointF(radius - rimPatch + 0.4, 0));
        const QPointF beforeTip = turn.map(QPointF(radius - rimPatch - 0.6, 0));
        QVERIFY2(isPatch(tip.x(), tip.y()), qPrintable(QString::number(k)));
        QVERIFY2(!isPatch(beforeTip.x(), beforeTip.y()), qPrintable(QString::number(k)));
        // The centre patch points its corners at the rim patches.
        const QPointF corner = turn.map(QPointF(centrePatch - 0.4, 0));
        const QPointF beyondCorner = turn.map(QPointF(centrePatch + 0.6, 0));
        QVERIFY(isPatch(corner.x(), corner.y()));
        QVERIFY(!isPatch(beyondCorner.x(), beyondCorner.y()));
    }
}

void BallsTest::soccerPatchesEndAtTheEdgeAndTheShadowGoesBeyond()
{
    SoccerBall ball;
    ball.render(R);
    const ItemPicture picture(&ball, HALF_SIDE, ZOOM);
    // The rim patch at 216 degrees reaches 5 units past the edge: inside it is opaque black,
    // outside the ball (and away from the shadow) nothing is left.
    const QTransform upperLeft = QTransform().rotate(216);
    const QPointF inside = upperLeft.map(QPointF(R - 1, 0));
    const QPointF outside = upperLeft.map(QPointF(R + 1.5, 0));
    QCOMPARE(picture.at(inside.x(), inside.y()).alpha(), 255);
    QVERIFY(picture.at(inside.x(), inside.y()).lightness() < 128);
    QCOMPARE(picture.at(outside.x(), outside.y()).alpha(), 0);
    // The rim patch at 0 degrees also ends at the edge; beyond it lies only translucent shadow.
    QVERIFY(picture.at(R + 1, 0).alpha() < 220);
    QCOMPARE(picture.at(R - 1, 0).alpha(), 255);
    // The shadow reaches beyond the ball towards the lower right only.
    QVERIFY(picture.at(13, 13).alpha() > 100);
    QVERIFY(picture.at(13, 13).lightness() < 30);
    QCOMPARE(picture.at(-13, -13).alpha(), 0);
}

void BallsTest::soccerBaseIsLightGrey()
{
    SoccerBall ball;
    ball.render(R);
    const ItemPicture picture(&ball, HALF_SIDE, ZOOM);
    // Between the highlight's rim (0.94 R) and the edge the bare base shows.
    const QPointF bare = QTransform().rotate(36).map(QPointF(15.5, 0));
    QCOMPARE(picture.at(bare.x(), bare.y()).rgb() & 0xFFFFFFu, 0xEEEEEEu);
}

void BallsTest::tennisSeamsBendTowardsTheLargerAngle_data()
{
    QTest::addColumn<double>("end");
    QTest::newRow("120") << 120.0;
    QTest::newRow("240") << 240.0;
    QTest::newRow("360") << 360.0;
}

void BallsTest::tennisSeamsBendTowardsTheLargerAngle()
{
    QFETCH(double, end);
    TennisBall ball;
    ball.render(R);
    const ItemPicture picture(&ball, HALF_SIDE, ZOOM);
    // A seam from the centre to the rim at `end`, its control point R / 2 out at end + 30:
    // in the frame turned by `end`, half way along it lies at (7.46, 2); bent the other way it
    // would pass (7.46, -2).
    const QTransform turn = QTransform().rotate(end);
    const QPointF bend = turn.map(QPointF(7.46, 2));
    const QPointF otherBend = turn.map(QPointF(7.46, -2));
    const QPointF onRim = turn.map(QPointF(R - 0.5, 0));
    QVERIFY(picture.darkestNear(bend.x(), bend.y(), 0.3).lightness() < 215);
    QVERIFY(picture.darkestNear(otherBend.x(), otherBend.y(), 0.3).lightness() > 250);
    QVERIFY(picture.darkestNear(onRim.x(), onRim.y(), 0.5).lightness() < 215);
    // A hairline: a little off the seam the ball is white again.
    const QPointF beside = turn.map(QPointF(7.46, 3));
    QVERIFY(picture.at(beside.x(), beside.y()).lightness() > 250);
}

void BallsTest::americanBallIsTiltedBy30Degrees()
{
    AmericanBall ball;
    ball.render(R);
    const ItemPicture picture(&ball, HALF_SIDE, ZOOM);
    // About 49 units long (1.8 * 1.7R) and 31 thick, its long axis turned 30 degrees.
    const QTransform axis = QTransform().rotate(30);
    auto colourAt = [&](double along, double across) {
        const QPointF point = axis.map(QPointF(along, across));
        return picture.at(point.x(), point.y());
    };
    QVERIFY(isBrownish(colourAt(20, 0)));
    QVERIFY(isBrownish(colourAt(-20, 0)));
    QVERIFY(isBrownish(colourAt(0, 13)));
    QVERIFY(isBrownish(colourAt(0, -13)));
    // Turned the other way the same distances fall outside the body.
    const QTransform mirrored = QTransform().rotate(-30);
    const QPointF wrong = mirrored.map(QPointF(20, 0));
    QVERIFY(!isBrownish(picture.at(wrong.x(), wrong.y())));
    QVERIFY(!isBrownish(colourAt(26, 0)));
    QVERIFY(!isBrownish(colourAt(0, 17)));
}

void BallsTest::americanBodyIsBrownAndLighterTowardsTheUpperLeft()
{
    AmericanBall ball;
    ball.render(R);
    const ItemPicture picture(&ball, HALF_SIDE, ZOOM);
    const QTransform axis = QTransform().rotate(30);
    auto colourAt = [&](double along, double across) {
        const QPointF point = axis.map(QPointF(along, across));
        return picture.at(point.x(), point.y());
    };
    auto near = [](const QColor &colour, quint32 rgb) {
        const QColor wanted = QColor::fromRgb(QRgb(rgb));
        return qAbs(colour.red() - wanted.red()) <= 4 && qAbs(colour.green() - wanted.green()) <= 4
            && qAbs(colour.blue() - wanted.blue()) <= 4;
    };
    // The lighter centre almond is shifted up and left, so the dark edge almond shows at the
    // lower right end and along the lower side; the two are softly merged.
    QVERIFY(near(colourAt(-21, 0), AmericanBall::CENTRE_COLOR));
    QVERIFY(near(colourAt(24, 0), AmericanBall::EDGE_COLOR));
    const QColor merging = colourAt(21.5, 0);
    QVERIFY(merging.lightness() < colourAt(-21, 0).lightness() - 10);
    QVERIFY(merging.lightness() > colourAt(24, 0).lightness() + 10);
    QVERIFY(colourAt(0, 14).lightness() < colourAt(0, -14).lightness() - 10);
    // The sheen lies to the upper left of the centre.
    QVERIFY(colourAt(-9, 0).lightness() > colourAt(12, 0).lightness() + 30);
    QVERIFY(isBrownish(colourAt(-9, 0)));
    // The soft shadow lies beyond the lower right edge, not the upper left.
    QVERIFY(colourAt(0, 17).alpha() > 60);
    QVERIFY(colourAt(0, 17).lightness() < 40);
    QVERIFY(colourAt(0, -17).alpha() < colourAt(0, 17).alpha() / 2);
}

void BallsTest::americanLacesAreWhite()
{
    AmericanBall ball;
    ball.render(R);
    const ItemPicture picture(&ball, HALF_SIDE, ZOOM);
    // The laces lie 1.6 units above the centre along the tilted axis, 20 units long with
    // stitches across at 0 and 6 units either side.
    const QTransform laces = QTransform::fromTranslate(0, -1.6).rotate(30);
    auto isWhite = [&](double x, double y) {
        const QPointF point = laces.map(QPointF(x, y));
        const QColor colour = picture.at(point.x(), point.y());
        return colour.red() > 220 && colour.green() > 220 && colour.blue() > 200;
    };
    QVERIFY(isWhite(0, 0));
    QVERIFY(isWhite(9.5, 0));
    QVERIFY(isWhite(-9.5, 0));
    QVERIFY(!isWhite(12, 0));
    QVERIFY(isWhite(6, 3.5));
    QVERIFY(isWhite(-6, -3.5));
    QVERIFY(!isWhite(3, 3.5));
}

void BallsTest::americanBallRepaintsFromItsKeptPictures()
{
    AmericanBall ball;
    ball.render(R);
    const int before = Blur::count();
    const QImage first = ItemPicture(&ball, HALF_SIDE, 3).image();
    // Shadow, body and sheen are blurred once each.
    QCOMPARE(Blur::count(), before + 3);
    QCOMPARE(ItemPicture(&ball, HALF_SIDE, 3).image(), first);
    QCOMPARE(Blur::count(), before + 3);
    ball.render(R);
    QCOMPARE(ItemPicture(&ball, HALF_SIDE, 3).image(), first);
    QCOMPARE(Blur::count(), before + 6);
}

QTEST_MAIN(BallsTest)
#include "tst_balls.moc"
