/*
 * Tests NamePlacement::place(), which turns a place number, a text size and a piece radius into
 * the name's top left corner and alignment, relative to the piece's centre with y growing
 * downwards. One table lists expected results for places 1 to 9, the other lists numbers outside
 * that range, for which the returned optional must be empty.
 */
#include "pitchnote/graphics/NamePlacement.h"

#include <QtTest>

#include <limits>

using pitchnote::graphics::NamePlacement;

class NamePlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void places_data();
    void places();
    void placesOutsideOneToNineGiveNothing_data();
    void placesOutsideOneToNineGiveNothing();
};

void NamePlacementTest::places_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QPointF>("topLeft");
    QTest::addColumn<int>("alignment");

    // r = 16, a name 40 wide and 20 high: rows above and below keep 1.1r = 17.6 from the
    // centre, a name beside keeps 1.2r = 19.2 to the side and is centred on the middle row.
    const QSizeF name(40, 20);
    // The right edge is on the centre line, so x = -40, and the bottom is at -17.6, so y = -17.6 -
    // 20 = -37.6.
    QTest::newRow("1 above left") << 1 << 16.0 << name << QPointF(-40, -37.6)
                                  << int(Qt::AlignRight);
    QTest::newRow("2 above") << 2 << 16.0 << name << QPointF(-20, -37.6) << int(Qt::AlignHCenter);
    QTest::newRow("3 above right") << 3 << 16.0 << name << QPointF(0, -37.6) << int(Qt::AlignLeft);
    // x = -19.2 - 40 = -59.2, and half the height above the centre gives y = -10.
    QTest::newRow("4 left") << 4 << 16.0 << name << QPointF(-59.2, -10) << int(Qt::AlignRight);
    QTest::newRow("5 on the piece")
        << 5 << 16.0 << name << QPointF(-20, -10) << int(Qt::AlignHCenter);
    QTest::newRow("6 right") << 6 << 16.0 << name << QPointF(19.2, -10) << int(Qt::AlignLeft);
    QTest::newRow("7 below left") << 7 << 16.0 << name << QPointF(-40, 17.6) << int(Qt::AlignRight);
    QTest::newRow("8 below") << 8 << 16.0 << name << QPointF(-20, 17.6) << int(Qt::AlignHCenter);
    QTest::newRow("9 below right") << 9 << 16.0 << name << QPointF(0, 17.6) << int(Qt::AlignLeft);

    // r = 10, a name 30 by 12: gaps of 11 above and below, 12 beside.
    const QSizeF shorter(30, 12);
    QTest::newRow("r 10, 1") << 1 << 10.0 << shorter << QPointF(-30, -23) << int(Qt::AlignRight);
    // x = -12 - 30 = -42 and y = -12 / 2 = -6, which shows that the gap follows the radius.
    QTest::newRow("r 10, 4") << 4 << 10.0 << shorter << QPointF(-42, -6) << int(Qt::AlignRight);
    QTest::newRow("r 10, 9") << 9 << 10.0 << shorter << QPointF(0, 11) << int(Qt::AlignLeft);
    // An empty name still keeps the gaps.
    QTest::newRow("empty, 2") << 2 << 16.0 << QSizeF(0, 0) << QPointF(0, -17.6)
                              << int(Qt::AlignHCenter);
    QTest::newRow("empty, 6") << 6 << 16.0 << QSizeF(0, 0) << QPointF(19.2, 0)
                              << int(Qt::AlignLeft);
}

void NamePlacementTest::places()
{
    QFETCH(int, place);
    QFETCH(double, radius);
    QFETCH(QSizeF, size);
    QFETCH(QPointF, topLeft);
    QFETCH(int, alignment);
    const auto placed = NamePlacement::place(place, size, radius);
    // QVERIFY leaves the function when it fails, so the empty optional is never dereferenced
    // below.
    QVERIFY(placed.has_value());
    // Products such as 1.1 * 16 are not exact in binary, hence the small margin.
    QVERIFY2(
        qAbs(placed->topLeft.x() - topLeft.x()) < 1e-9
            && qAbs(placed->topLeft.y() - topLeft.y()) < 1e-9,
        qPrintable(QStringLiteral("at %1, %2").arg(placed->topLeft.x()).arg(placed->topLeft.y())));
    QCOMPARE(int(placed->alignment), alignment);
}

void NamePlacementTest::placesOutsideOneToNineGiveNothing_data()
{
    QTest::addColumn<int>("place");
    QTest::newRow("0, the initial place") << 0;
    QTest::newRow("10") << 10;
    QTest::newRow("-1") << -1;
    // Arithmetic such as place - 1 would overflow on this value, so the range has to be checked
    // before any calculation.
    QTest::newRow("lowest integer") << std::numeric_limits<int>::min();
}

void NamePlacementTest::placesOutsideOneToNineGiveNothing()
{
    QFETCH(int, place);
    // Size and radius are ordinary values, so only the place can be the cause of an empty result.
    QVERIFY(!NamePlacement::place(place, QSizeF(40, 20), 16).has_value());
}

QTEST_MAIN(NamePlacementTest)
#include "tst_nameplacement.moc"
