#include "graphics/ItemPicture.h"

#include "pitchnote/graphics/Pointer.h"

#include <QGraphicsRectItem>
#include <QTransform>
#include <QtTest>

using pitchnote::graphics::Pointer;

class PointerTest : public QObject
{
    Q_OBJECT

private slots:
    void arrowsPointAtTheCentre_data();
    void arrowsPointAtTheCentre();
    void arrowsAreTranslucentBlack();
    void aLightEdgeRunsJustOutsideTheArrows();
    void liesAboveTheLabelsBesideIt();
    void takesNoMousePresses();
};

void PointerTest::arrowsPointAtTheCentre_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("turn");
    for (const int turn : { 0, 90, 180, 270 }) {
        QTest::addRow("radius 16, turned %d", turn) << 16 << turn;
        QTest::addRow("radius 10, turned %d", turn) << 10 << turn;
    }
}

void PointerTest::arrowsPointAtTheCentre()
{
    QFETCH(int, radius);
    QFETCH(int, turn);
    Pointer pointer(radius);
    const ItemPicture picture(&pointer, 40, 8);
    // Tip 2 beyond the radius, base 18 beyond it and 16 wide, with a light edge one unit wide
    // around it; the points are for the right arrow, turned like the arrow under test.
    const QTransform toArrow = QTransform().rotate(turn);
    auto alphaAt = [&](double x, double y) {
        const QPointF point = toArrow.map(QPointF(radius + x, y));
        return picture.at(point.x(), point.y()).alpha();
    };
    QVERIFY(alphaAt(3, 0) > 100);
    QVERIFY(alphaAt(17.5, 0) > 100);
    QVERIFY(alphaAt(17.5, 7) > 100);
    QVERIFY(alphaAt(17.5, -7) > 100);
    QCOMPARE(alphaAt(-0.25, 0), 0);
    QCOMPARE(alphaAt(19.25, 0), 0);
    QCOMPARE(alphaAt(17.5, 9.5), 0);
    QCOMPARE(alphaAt(6, 4), 0);
    QCOMPARE(picture.at(0, 0).alpha(), 0);
}

void PointerTest::arrowsAreTranslucentBlack()
{
    Pointer pointer(16);
    const QColor inside = ItemPicture(&pointer, 40, 4).at(26, 0);
    QVERIFY(qAbs(inside.alpha() - 153) <= 2);
    QCOMPARE(inside.rgb() & 0xFFFFFFu, 0u);
}

void PointerTest::aLightEdgeRunsJustOutsideTheArrows()
{
    Pointer pointer(16);
    const ItemPicture picture(&pointer, 40, 8);
    // Half a unit beyond the tip, beyond the base and beside a slanted side: nearly opaque white.
    for (const QPointF &point : { QPointF(17.5, 0), QPointF(34.5, 0), QPointF(26, -4.6) }) {
        const QColor edge = picture.at(point.x(), point.y());
        QVERIFY2(edge.alpha() > 200 && edge.lightness() > 240,
                 qPrintable(QStringLiteral("no edge at %1, %2").arg(point.x()).arg(point.y())));
    }
    // The arrows' own translucent black is left as it was.
    const QColor inside = picture.at(26, 0);
    QVERIFY(qAbs(inside.alpha() - 153) <= 2);
}

void PointerTest::liesAboveTheLabelsBesideIt()
{
    QGraphicsRectItem layer;
    auto *label = new QGraphicsRectItem(-40, -40, 80, 80, &layer);
    auto *pointer = new Pointer(16, &layer);
    auto *later = new QGraphicsRectItem(-40, -40, 80, 80, &layer);
    // The label sublayer puts the pointer in first; it still stacks above every label.
    QVERIFY(pointer->zValue() > label->zValue());
    QCOMPARE(layer.childItems().last(), pointer);
    QVERIFY(pointer->zValue() > later->zValue());
}

void PointerTest::takesNoMousePresses()
{
    Pointer pointer(16);
    QCOMPARE(pointer.acceptedMouseButtons(), Qt::NoButton);
    QCOMPARE(pointer.radius(), 16);
}

QTEST_MAIN(PointerTest)
#include "tst_pointer.moc"
