/*
 * Renders almond sprites and checks their shape, fill, clipped content, clearing and blur by
 * reading pixels back. Each test draws first and then takes an ItemPicture, probing it at points
 * given as fractions of R. A picture is a snapshot, so any later change to a sprite needs a new
 * one.
 */
#include "graphics/ItemPicture.h"

#include "pitchnote/graphics/AlmondSprite.h"
#include "pitchnote/graphics/BlurGroup.h"

#include <QGraphicsRectItem>
#include <QTransform>
#include <QtTest>

using pitchnote::graphics::AlmondSprite;
using pitchnote::graphics::BlurGroup;

namespace {

constexpr double R = 20;

} // namespace

class AlmondSpriteTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test matches this to the test of the same name without the suffix and runs that test once
    // per row.
    void almondIsTheBluntedLens_data();
    void almondIsTheBluntedLens();
    void fillTakesColourAndAlpha();
    void contentShowsCutToTheAlmond();
    void clearRemovesTheAlmond();
    void blurGroupSoftensItsChildren();
};

void AlmondSpriteTest::almondIsTheBluntedLens_data()
{
    QTest::addColumn<int>("angle");
    QTest::newRow("level") << 0;
    QTest::newRow("30 degrees") << 30;
    QTest::newRow("upright") << 90;
}

void AlmondSpriteTest::almondIsTheBluntedLens()
{
    QFETCH(int, angle);
    AlmondSprite almond;
    almond.draw(0xFF0000, 1, R, angle);
    const ItemPicture picture(&almond, 40, 4);
    // Along the long axis: solid to near 0.9r, where the mask blunts the lens tips at r.
    // Across it: the lens is r / sqrt(3) thick on each side.
    const QTransform turn = QTransform().rotate(angle);
    // Takes a point in the almond's own axes and turns it into picture coordinates, so the same
    // checks serve every angle. At 30 degrees (16, 0) maps to about (13.86, 8).
    auto alphaAt = [&](double along, double across) {
        const QPointF point = turn.map(QPointF(along, across));
        return picture.at(point.x(), point.y()).alpha();
    };
    QCOMPARE(alphaAt(0, 0), 255);
    QCOMPARE(alphaAt(0.8 * R, 0), 255);
    QCOMPARE(alphaAt(-0.8 * R, 0), 255);
    QCOMPARE(alphaAt(0.93 * R, 0), 0);
    // The half thickness is 20 / sqrt(3) = 11.55, so 10.6 is inside and 12.4 outside. The margins
    // keep antialiased edge pixels out of these exact comparisons.
    QCOMPARE(alphaAt(0, 0.53 * R), 255);
    QCOMPARE(alphaAt(0, -0.53 * R), 255);
    QCOMPARE(alphaAt(0, 0.62 * R), 0);
    // The disc that was erased around the lens.
    QCOMPARE(alphaAt(0.5 * R, 0.6 * R), 0);
    QCOMPARE(picture.at(0, 0).rgb() & 0xFFFFFFu, 0xFF0000u);
}

void AlmondSpriteTest::fillTakesColourAndAlpha()
{
    AlmondSprite almond;
    almond.draw(0x0000FF, 0.5, R, 0);
    const QColor colour = ItemPicture(&almond, 40, 4).at(0, 0);
    // Half of 255 is 127.5, hence the tolerance. The colour is read back unpremultiplied, so blue
    // is still the full 255.
    QVERIFY(qAbs(colour.alpha() - 128) <= 2);
    QCOMPARE(colour.blue(), 255);
    QCOMPARE(colour.red(), 0);
}

void AlmondSpriteTest::contentShowsCutToTheAlmond()
{
    // Larger than the 80-unit picture, so any empty pixel comes from the cut and not from the
    // content's own edge.
    auto *content = new QGraphicsRectItem(-100, -100, 200, 200);
    content->setBrush(Qt::green);
    content->setPen(Qt::NoPen);
    AlmondSprite almond(content);
    // The content hangs under an item in between, not directly under the sprite.
    QCOMPARE(content->parentItem()->parentItem(), &almond);
    almond.draw(0xFF0000, 1, R, 0);
    const ItemPicture picture(&almond, 40, 4);
    // The content's colour, not the almond's, and only inside the almond.
    QCOMPARE(picture.at(0, 0).rgb() & 0xFFFFFFu, 0x00FF00u);
    QCOMPARE(picture.at(0.93 * R, 0).alpha(), 0);
    QCOMPARE(picture.at(0, 0.62 * R).alpha(), 0);
    QCOMPARE(picture.at(-30, -30).alpha(), 0);
}

void AlmondSpriteTest::clearRemovesTheAlmond()
{
    AlmondSprite almond;
    almond.draw(0xFF0000, 1, R, 0);
    QCOMPARE(ItemPicture(&almond, 40, 4).at(0, 0).alpha(), 255);
    almond.clear();
    // The area spans the whole picture, so a single leftover pixel fails the test.
    QVERIFY(!ItemPicture(&almond, 40, 4).inkIn(QRectF(-40, -40, 80, 80)));
    QVERIFY(almond.maskPath().isEmpty());
    QVERIFY(almond.erasePath().isEmpty());
}

void AlmondSpriteTest::blurGroupSoftensItsChildren()
{
    BlurGroup group;
    auto *almond = new AlmondSprite(nullptr, group.inner());
    almond->draw(0x000000, 1, R, 0);
    group.setBlur(8, 8);
    const ItemPicture picture(&group, 40, 4);
    // Softened edges: ink beyond the almond's tip, faded inside it.
    QVERIFY(picture.at(0.95 * R, 0).alpha() > 10);
    // 17 units along is just inside the blunted tip, where an unblurred almond would be solid.
    QVERIFY(picture.at(0.85 * R, 0).alpha() < 250);
    QVERIFY(picture.at(0, 0).alpha() > 200);
    // Redrawing a child refreshes the kept picture.
    almond->draw(0x000000, 1, R, 90);
    const ItemPicture turned(&group, 40, 4);
    // 17 units down is outside the level almond, which is 11.55 thick there, but on the long axis
    // of the upright one.
    QVERIFY(turned.at(0, 0.85 * R).alpha() > picture.at(0, 0.85 * R).alpha() + 50);
}

QTEST_MAIN(AlmondSpriteTest)
#include "tst_almondsprite.moc"
