/*
 * Checks how an item travels between two places, using plain points and no application object.
 * PathWalk turns a curve or a polyline into positions at even speed, MovePath picks which of the
 * drawn lines, if any, belongs to a move, and ItemMove carries the item along such a walk or
 * straight across. The tests take these in that order, and feed each of them numbers that are not
 * numbers.
 */
#include "pitchnote/motion/ItemMove.h"
#include "pitchnote/motion/MovePath.h"
#include "pitchnote/motion/PathWalk.h"

#include <QPainterPath>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using pitchnote::motion::ItemMove;
using pitchnote::motion::MovePath;
using pitchnote::motion::PathWalk;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The point of a quadratic Bézier curve at parameter t, the same curve QPainterPath::quadTo draws,
// so the expected points do not come from the code under test.
QPointF quadratic(QPointF a, QPointF control, QPointF b, double t)
{
    return (1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b;
}

} // namespace

class MotionPathsTest : public QObject
{
    Q_OBJECT

private slots:
    void constantSpeedAlongACurve_data();
    void constantSpeedAlongACurve();
    void walksPolylines_data();
    void walksPolylines();
    void choosesThePathOfAMove_data();
    void choosesThePathOfAMove();
    void itemMoveLeavesAndReachesItsPlaces();
};

// The test's ends are (0, 0) and (300, 10). With the lopsided control point the curve's parameter
// speed is about 761 at the start and 161 at the end, twice the distance from each end to the
// control point.
void MotionPathsTest::constantSpeedAlongACurve_data()
{
    QTest::addColumn<QPointF>("control");
    // A curve's parameter runs several times faster on the long side of a lopsided control
    // point; the walk must not.
    QTest::newRow("lopsided") << QPointF(380, 20);
    QTest::newRow("tight bend") << QPointF(0, 400);
    QTest::newRow("gentle") << QPointF(150, 100);
}

void MotionPathsTest::constantSpeedAlongACurve()
{
    QFETCH(QPointF, control);
    const QPointF start(0, 0);
    const QPointF end(300, 10);
    QPainterPath curve(start);
    curve.quadTo(control, end);
    const PathWalk walk(curve);

    // The curve's own arc length, finely tabled against its parameter.
    constexpr int FINE = 20000;
    std::vector<QPointF> points;
    // Starts with 0 for the first point, so that walked[i] is the distance covered on reaching
    // points[i].
    std::vector<double> walked { 0 };
    for (int i = 0; i <= FINE; ++i) {
        points.push_back(quadratic(start, control, end, double(i) / FINE));
        if (i > 0)
            walked.push_back(walked.back() + distance(points[i - 1], points[i]));
    }
    const double arcLength = walked.back();
    QVERIFY(std::abs(walk.length() - arcLength) < 0.02 * arcLength);

    // Equal steps of time are equal steps along the curve: each point lies where the arc
    // length puts it, within 2 % of a step.
    constexpr int STEPS = 40;
    const double step = arcLength / STEPS;
    for (int i = 0; i <= STEPS; ++i) {
        // The first table entry at or beyond the wanted distance. At the last step rounding can
        // put i * step just above the table's end, where the search returns an index one past the
        // points; the cap at FINE prevents reading there.
        const auto at = std::lower_bound(walked.begin(), walked.end(), i * step);
        const QPointF expected
            = points[std::size_t(std::min<std::ptrdiff_t>(at - walked.begin(), FINE))];
        const QPointF point = walk.pointAt(double(i) / STEPS);
        QVERIFY2(
            distance(point, expected) < 0.02 * step,
            qPrintable(QStringLiteral("point %1 is %2 off").arg(i).arg(distance(point, expected))));
    }
}

void MotionPathsTest::walksPolylines_data()
{
    QTest::addColumn<QPolygonF>("points");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QPointF>("expected");
    QTest::addColumn<double>("length");
    const QPolygonF zigzag { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 20, 10 } };
    // The three legs are 10 long each, so a third of the way is the first corner and half is the
    // middle of the second leg.
    QTest::newRow("zigzag corner") << zigzag << 1.0 / 3 << QPointF(10, 0) << 30.0;
    QTest::newRow("zigzag middle") << zigzag << 0.5 << QPointF(10, 5) << 30.0;
    // Fractions outside 0 to 1 stop at the nearer end, and one that is no number counts as the
    // start.
    QTest::newRow("before the start") << zigzag << -1.0 << QPointF(0, 0) << 30.0;
    QTest::newRow("past the end") << zigzag << 2.0 << QPointF(20, 10) << 30.0;
    QTest::newRow("fraction not a number") << zigzag << NOT_A_NUMBER << QPointF(0, 0) << 30.0;
    // Repeated points add no length: of the 20 in all, three quarters is 15, which is 5 up the
    // second leg.
    QTest::newRow("repeated points")
        << QPolygonF { { 0, 0 }, { 0, 0 }, { 10, 0 }, { 10, 0 }, { 10, 0 }, { 10, 10 } } << 0.75
        << QPointF(10, 5) << 20.0;
    // A point with one bad coordinate is left out whole, which leaves a straight line from (0, 0)
    // to (10, 0).
    QTest::newRow("points not a number")
        << QPolygonF { { NOT_A_NUMBER, 0 }, { 0, 0 }, { 5, NOT_A_NUMBER }, { 10, 0 } } << 0.5
        << QPointF(5, 0) << 10.0;
    // No length to divide by, yet the walk must still answer with the one place it has.
    QTest::newRow("zero length") << QPolygonF { { 4, 7 }, { 4, 7 } } << 0.5 << QPointF(4, 7) << 0.0;
    QTest::newRow("nothing") << QPolygonF {} << 0.5 << QPointF() << 0.0;
}

void MotionPathsTest::walksPolylines()
{
    QFETCH(QPolygonF, points);
    QFETCH(double, fraction);
    QFETCH(QPointF, expected);
    QFETCH(double, length);
    const PathWalk walk(points);
    QCOMPARE(walk.length(), length);
    const QPointF point = walk.pointAt(fraction);
    QVERIFY2(distance(point, expected) < 1e-9,
             qPrintable(QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y())));
}

void MotionPathsTest::choosesThePathOfAMove_data()
{
    QTest::addColumn<QList<QPolygonF>>("candidates");
    QTest::addColumn<int>("chosen");
    // The item moves from (100, 100) to (300, 100) with a touch radius of 20.
    const QPolygonF fits { { 105, 95 }, { 200, 40 }, { 290, 110 } };
    const QPolygonF closer { { 101, 100 }, { 200, 160 }, { 299, 100 } };
    const QPolygonF reversed { { 300, 100 }, { 100, 100 } };
    const QPolygonF endsAway { { 100, 100 }, { 300, 130 } };
    const QPolygonF startsAway { { 70, 100 }, { 300, 100 } };
    QTest::newRow("none drawn") << QList<QPolygonF> {} << MovePath::NONE;
    // The result is an index into the list as given, so the rejected line in front still counts
    // and the fitting one is 1.
    QTest::newRow("one fits") << QList<QPolygonF> { endsAway, fits } << 1;
    QTest::newRow("drawn the other way") << QList<QPolygonF> { reversed } << MovePath::NONE;
    QTest::newRow("ends away") << QList<QPolygonF> { endsAway } << MovePath::NONE;
    QTest::newRow("starts away") << QList<QPolygonF> { startsAway } << MovePath::NONE;
    // The first line misses the ends by about 7 and 14, the second by 1 at each, so the later one
    // wins.
    QTest::newRow("the nearest of two") << QList<QPolygonF> { fits, closer } << 1;
    QTest::newRow("the first of equals") << QList<QPolygonF> { closer, closer } << 0;
    // Both ends lie exactly 20 away: the radius itself is still within reach.
    QTest::newRow("on the radius") << QList<QPolygonF> { { { 120, 100 }, { 300, 80 } } } << 0;
    QTest::newRow("broken points skipped") << QList<QPolygonF> {
        { { NOT_A_NUMBER, 0 }, { 100, 100 }, { 300, 100 }, { 0, NOT_A_NUMBER } },
        { { NOT_A_NUMBER, NOT_A_NUMBER } }
    } << 0;
}

void MotionPathsTest::choosesThePathOfAMove()
{
    QFETCH(QList<QPolygonF>, candidates);
    QFETCH(int, chosen);
    QCOMPARE(MovePath::choose({ 100, 100 }, { 300, 100 }, 20, candidates), chosen);
    // Every comparison with such a radius is false, so a check written as "farther than the
    // radius" would accept all lines; none may be chosen, even where a row has a fitting one.
    QCOMPARE(MovePath::choose({ 100, 100 }, { 300, 100 }, NOT_A_NUMBER, candidates),
             MovePath::NONE);
}

void MotionPathsTest::itemMoveLeavesAndReachesItsPlaces()
{
    const QPointF from(100, 100);
    const QPointF to(300, 100);
    // The bend begins and ends beside the item's places, by (-5, 5) and (5, 5). The item must
    // still start and finish exactly on its own places; halfway the two gaps average to (0, 5),
    // which moves the corner (200, 0) to (200, 5).
    const QPolygonF bend { { 105, 95 }, { 200, 0 }, { 295, 95 } };
    const ItemMove alongBend(from, to, PathWalk(bend));
    QVERIFY(alongBend.followsPath());
    QCOMPARE(alongBend.pointAt(0), from);
    QCOMPARE(alongBend.pointAt(1), to);
    // Halfway in time is halfway along the bend, at its corner, shifted by the ends' gaps.
    QCOMPARE(alongBend.pointAt(0.5), QPointF(200, 5));

    const ItemMove straight(from, to);
    QVERIFY(!straight.followsPath());
    // Time is eased: 0.25 gives 3 · 0.25² − 2 · 0.25³ = 0.15625 of the way, so the item is at x
    // 131.25. The opacities below follow the same easing, rising for true and falling for false.
    QCOMPARE(straight.pointAt(0.25), QPointF(100 + 200 * 0.15625, 100));
    QCOMPARE(straight.pointAt(NOT_A_NUMBER), from);

    QCOMPARE(ItemMove::opacityAt(0.25, true), 0.15625);
    QCOMPARE(ItemMove::opacityAt(0.25, false), 1 - 0.15625);
}

QTEST_APPLESS_MAIN(MotionPathsTest)
#include "tst_motionpaths.moc"
