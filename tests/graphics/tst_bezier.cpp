/*
 * Checks how a Bezier curve is turned into points: the points must sit one unit apart, measured
 * along the curve from its start, and their number must stay bounded when coordinates are NaN,
 * infinite or huge. The tests reach the curve through one helper that sets start, control and end
 * before asking for the points. Straight and short curves are compared with lists worked out by
 * hand, while the bent one is judged by its length and the gaps between neighbours.
 */
#include "pitchnote/graphics/Bezier.h"

#include <QLineF>
#include <QtTest>

#include <cmath>
#include <limits>

using pitchnote::graphics::Bezier;

using Points = QList<QPointF>;

namespace {

// Returns the vector by value, so an earlier result stays intact when the same Bezier is sampled
// again.
std::vector<QPointF> sample(Bezier &bezier, const QPointF &start, const QPointF &control,
                            const QPointF &end)
{
    bezier.setStartPoint(start.x(), start.y());
    bezier.setControlPoint(control.x(), control.y());
    bezier.setEndPoint(end.x(), end.y());
    return bezier.getCurvePoints();
}

// Points a + step * k for k = 0, 1, ..., count - 1.
Points along(const QPointF &a, const QPointF &step, int count)
{
    Points points;
    // Multiplying by k instead of adding step repeatedly keeps rounding errors from piling up.
    for (int k = 0; k < count; ++k)
        points << a + step * k;
    return points;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake, which then runs once per row.
class BezierTest : public QObject
{
    Q_OBJECT

private slots:
    void pointsOneUnitApart_data();
    void pointsOneUnitApart();
    void bentCurveHasOnePointPerUnitOfLength();
    void samplingAgainGivesTheSamePoints();
    void badInputStaysBounded_data();
    void badInputStaysBounded();
};

void BezierTest::pointsOneUnitApart_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("control");
    QTest::addColumn<QPointF>("end");
    // In the turning row, index 6 is 6 units walked: 5.128205 out and 0.871795 back, which gives x
    // = 4.256410. Marks 0 to 9 fit into 9.756, hence 6 + 4 points.
    QTest::addColumn<Points>("expected");
    QTest::addColumn<double>("tolerance");

    // Straight controls: the points lie one unit apart along the line, and an end that falls
    // between two marks is left out.
    QTest::newRow("control halfway, 10.5 long")
        << QPointF(0, 0) << QPointF(5.25, 0) << QPointF(10.5, 0) << along({ 0, 0 }, { 1, 0 }, 11)
        << 1e-6;
    // Here x(s) = 4 s + 6.5 s^2, so s = 0.5 gives 3.625 and not the midpoint 5.25: equal steps in
    // s would bunch the points near the start.
    QTest::newRow("control off centre: spaced by length, not by parameter")
        << QPointF(0, 0) << QPointF(2, 0) << QPointF(10.5, 0) << along({ 0, 0 }, { 1, 0 }, 11)
        << 1e-6;
    QTest::newRow("slanted, 10.5 long") << QPointF(1, 2) << QPointF(2.8, 4.4) << QPointF(7.3, 10.4)
                                        << along({ 1, 2 }, { 0.6, 0.8 }, 11) << 1e-6;
    QTest::newRow("running backwards, 12.5 long")
        << QPointF(10, 0) << QPointF(0, 0) << QPointF(-2.5, 0) << along({ 10, 0 }, { -1, 0 }, 13)
        << 1e-6;
    // x(s) = 20 s (1 - s) + 0.5 s^2 turns back at s = 20/39, x = 7800/1521 = 5.128205: the
    // walk goes out to it and back, 9.756 in all.
    QTest::newRow("turning back on itself")
        << QPointF(0, 0) << QPointF(10, 0) << QPointF(0.5, 0)
        << (along({ 0, 0 }, { 1, 0 }, 6) + along({ 4.256410, 0 }, { -1, 0 }, 4)) << 1e-3;
    // The two control legs add up to about 0.72, and the curve can't be longer than they are, so
    // no mark after 0 fits.
    QTest::newRow("shorter than a unit: the start alone")
        << QPointF(3, 4) << QPointF(3.2, 4.3) << QPointF(3.5, 4.5) << Points { { 3, 4 } } << 1e-9;
}

void BezierTest::pointsOneUnitApart()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, control);
    QFETCH(QPointF, end);
    QFETCH(Points, expected);
    QFETCH(double, tolerance);

    Bezier bezier;
    const std::vector<QPointF> &points = sample(bezier, start, control, end);
    // A failed QCOMPARE leaves the test, so the loop below never indexes past the end of a shorter
    // result.
    QCOMPARE(int(points.size()), int(expected.size()));
    for (int index = 0; index < int(expected.size()); ++index) {
        const QPointF found = points[size_t(index)];
        QVERIFY2(
            QLineF(found, expected[index]).length() < tolerance,
            qPrintable(
                QStringLiteral("point %1 at (%2, %3)").arg(index).arg(found.x()).arg(found.y())));
    }
}

void BezierTest::bentCurveHasOnePointPerUnitOfLength()
{
    // (0, 0) to (100, 0) with control (50, 80): the length is
    // 160 * integral from 0 to 1 of sqrt(u^2 + 0.625^2) du = 133.37.
    Bezier bezier;
    const std::vector<QPointF> &points = sample(bezier, { 0, 0 }, { 50, 80 }, { 100, 0 });
    // Marks 0 to 133 fit into 133.37, which makes 134 points and leaves 0.37 of the curve after
    // the last.
    QCOMPARE(int(points.size()), 134);
    QCOMPARE(points.front(), QPointF(0, 0));
    // Neighbours are a unit apart along the curve, a hair less in a straight line.
    for (size_t index = 1; index < points.size(); ++index) {
        const double gap = QLineF(points[index - 1], points[index]).length();
        // A chord can't exceed its arc, so the upper limit only allows for rounding. The bend is
        // sharpest at the top, with curvature 0.032, where a unit arc has a chord of about
        // 0.99996.
        QVERIFY2(gap > 0.999 && gap < 1 + 1e-9, qPrintable(QString::number(gap)));
    }
    QVERIFY(QLineF(points.back(), QPointF(100, 0)).length() < 1);
}

// A curve keeps nothing between samplings: another curve between them changes nothing.
void BezierTest::samplingAgainGivesTheSamePoints()
{
    Bezier bezier;
    const std::vector<QPointF> first = sample(bezier, { 0, 0 }, { 50, 80 }, { 100, 0 });
    sample(bezier, { 0, 0 }, { 40, 60 }, { 80, 0 });
    QCOMPARE(sample(bezier, { 0, 0 }, { 50, 80 }, { 100, 0 }), first);
}

void BezierTest::badInputStaysBounded_data()
{
    QTest::addColumn<QPointF>("control");
    QTest::addColumn<QPointF>("end");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN control") << QPointF(nan, 0) << QPointF(100, 0);
    QTest::newRow("infinite end") << QPointF(10, 0) << QPointF(infinity, 0);
    // One point per unit would mean about 1e12 points here, though every coordinate is finite.
    QTest::newRow("end 1e12 away") << QPointF(0, 5e11) << QPointF(1e12, 0);
    // Squaring 1e300 overflows a double, so a length taken from squares becomes infinite even with
    // finite input.
    QTest::newRow("end 1e300 away") << QPointF(0, 0) << QPointF(1e300, -1e300);
}

void BezierTest::badInputStaysBounded()
{
    QFETCH(QPointF, control);
    QFETCH(QPointF, end);

    Bezier bezier;
    const std::vector<QPointF> &points = sample(bezier, { 0, 0 }, control, end);
    QVERIFY(!points.empty());
    QVERIFY(points.size() <= size_t(Bezier::MAX_POINTS) + 1);
}

QTEST_MAIN(BezierTest)
#include "tst_bezier.moc"
