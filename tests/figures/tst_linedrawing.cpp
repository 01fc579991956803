#include "graphics/ItemPicture.h"

#include "pitchnote/figures/CurveFigure.h"
#include "pitchnote/figures/LineFigure.h"
#include "pitchnote/graphics/Bezier.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

using pitchnote::figures::CurveFigure;
using pitchnote::figures::LineBase;
using pitchnote::figures::LineFigure;
using pitchnote::graphics::Bezier;

using Points = QList<QPointF>;

namespace {

constexpr quint32 INK = 0x2050C0;
// The picture spans -130 to 130 units both ways, four pixels to the unit.
constexpr double HALF_SIDE = 130;
constexpr double ZOOM = 4;

// What the user picks for a line or curve: its style, its heads and the frame scale.
void dress(LineBase &figure, const QString &lineStyle, const QString &arrowType,
           const QString &arrowStyle, double scale, const QPointF &end)
{
    figure.setColor(INK);
    figure.setScale(scale);
    figure.setWidth(end.x());
    figure.setHeight(end.y());
    figure.setLineStyle(lineStyle);
    figure.setArrowType(arrowType);
    figure.setArrowStyle(arrowStyle);
}

// The points that break the expectation, one line each; empty when the picture is right.
QString misses(LineBase &figure, const Points &ink, const Points &clear)
{
    figure.redrawNow();
    const ItemPicture picture(&figure, HALF_SIDE, ZOOM);
    QString found;
    for (const QPointF &point : ink) {
        if (picture.at(point.x(), point.y()).alpha() < 128)
            found += QStringLiteral("no ink at (%1, %2)\n").arg(point.x()).arg(point.y());
    }
    for (const QPointF &point : clear) {
        if (picture.at(point.x(), point.y()).alpha() != 0)
            found += QStringLiteral("ink at (%1, %2)\n").arg(point.x()).arg(point.y());
    }
    return found;
}

// A curve from (0, 0) to (100, 0) bent through the handle (50, 40): its control point is
// (50, 80), so it leaves the start at atan2(80, 50) and meets the end at atan2(80, -50).
void bend(CurveFigure &curve)
{
    curve.setControl(50, 40);
}

// A bend point, or NaN where there is none.
QPointF bendPoint(const LineFigure &line, int index)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return line.getControlPoint(index).value_or(QPointF(nan, nan));
}

// How far the ink reaches to each side of an axis, near the tip where the axis starts: `along`
// points from the tip into the line; only ink between `behind` units before the tip and `ahead`
// units into the line counts.
struct Reach
{
    double left = 0;
    double right = 0;
};

Reach inkReach(const ItemPicture &picture, double halfSide, double zoom, const QPointF &tip,
               const QPointF &along, double behind, double ahead)
{
    const QPointF across(-along.y(), along.x());
    Reach reach;
    const QImage &image = picture.image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) < 128)
                continue;
            const QPointF offset
                = QPointF((x + 0.5) / zoom - halfSide, (y + 0.5) / zoom - halfSide) - tip;
            const double forward = QPointF::dotProduct(offset, along);
            if (forward < -behind || forward > ahead)
                continue;
            const double side = QPointF::dotProduct(offset, across);
            reach.left = std::max(reach.left, side);
            reach.right = std::max(reach.right, -side);
        }
    }
    return reach;
}

int pathElements(const LineBase &figure)
{
    int elements = 0;
    for (const auto &piece : figure.drawing().pieces())
        elements += piece.path.elementCount();
    return elements;
}

} // namespace

class LineDrawingTest : public QObject
{
    Q_OBJECT

private slots:
    void dashes_data();
    void dashes();
    void zigzag_data();
    void zigzag();
    void lineHeads_data();
    void lineHeads();
    void curveHeadsFollowTheTangent_data();
    void curveHeadsFollowTheTangent();
    void curveBody_data();
    void curveBody();
    void solidHeadIsSymmetricAboutTheLine_data();
    void solidHeadIsSymmetricAboutTheLine();
    void lineWithoutAKnownStyleIsStraight_data();
    void lineWithoutAKnownStyleIsStraight();
    void lineBendsAtItsBendPoints();
    void bendPointsDefaultUntilPlaced();
    void pieceShorterThanAUnitDrawsNothing_data();
    void pieceShorterThanAUnitDrawsNothing();
    void badSizesStayBounded_data();
    void badSizesStayBounded();
};

void LineDrawingTest::dashes_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<Points>("ink");
    QTest::addColumn<Points>("clear");

    // Dashes of trunc(t) units every trunc(3 t), 1.2 t wide with round caps; a line from (0, 0)
    // to (100, 0).
    QTest::newRow("t 5: 5-unit dashes every 15 units, 6 wide")
        << 1.0 << Points { { 2.5, 0 }, { 2.5, 2.5 }, { 2.5, -2.5 }, { -2.5, 0 },
                           { 7.5, 0 }, { 17.5, 0 },  { 47.5, 0 },   { 92.5, 0 } }
        << Points { { 2.5, 3.5 }, { 2.5, -3.5 }, { 8.5, 0 }, { 11.5, 0 }, { 40, 0 }, { 99, 0 } };
    QTest::newRow("t 10: 10-unit dashes every 30 units, 12 wide, the last one at the end")
        << 2.0 << Points { { 5, 0 }, { 5, 5.5 }, { 35, 0 }, { 65, 0 }, { 95, 0 }, { 105, 0 } }
        << Points { { 5, 6.5 }, { 17, 0 }, { 23, 0 }, { 50, 0 }, { 107, 0 } };
    // trunc(16.5) = 16: the sixth dash covers 80 to 85, its cap ends at 88.3.
    QTest::newRow("t 5.5: the period is truncated to 16")
        << 1.1 << Points { { 18.5, 0 }, { 82.5, 0 } }
        << Points { { 10.5, 0 }, { 89, 0 }, { 90.5, 0 } };
}

void LineDrawingTest::dashes()
{
    QFETCH(double, scale);
    QFETCH(Points, ink);
    QFETCH(Points, clear);

    LineFigure line;
    line.setControlPoint(0);
    dress(line, LineBase::DOTTED, LineBase::NONE, LineBase::NONE, scale, { 100, 0 });
    const QString found = misses(line, ink, clear);
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

void LineDrawingTest::zigzag_data()
{
    QTest::addColumn<QString>("arrowStyle");
    QTest::addColumn<int>("bends");
    QTest::addColumn<Points>("ink");
    QTest::addColumn<Points>("clear");

    // A line from (0, 0) to (100, 0) at t 5, its heads of no known type so that only the body
    // shows. Teeth span 10 units with apexes 5 off the line, the first one above; with a head
    // the zigzag starts or stops trunc(12.5) = 12 points from that end.
    QTest::newRow("no head: teeth from end to end")
        << LineBase::NONE << 0 << Points { { 5, -5 }, { 15, 5 }, { 25, -5 }, { 95, 5 } }
        << Points { { 5, 5 }, { 15, -5 }, { 95, -5 } };
    QTest::newRow("both: straight pieces into both ends")
        << LineBase::BOTH << 0 << Points { { 6, 0 }, { 17, -5 }, { 27, 5 }, { 77, -5 }, { 91, 0 } }
        << Points { { 6, -4 }, { 6, 4 }, { 5, -5 }, { 17, 5 }, { 87, 5 }, { 91, -4 }, { 91, 4 } };
    QTest::newRow("start: straight into the start, last tooth ends at 92")
        << LineBase::START << 0 << Points { { 6, 0 }, { 17, -5 }, { 87, 5 }, { 96, 0 } }
        << Points { { 6, -4 }, { 5, -5 }, { 96, -4 }, { 96, 4 } };
    QTest::newRow("end: teeth from the start, straight into the end")
        << LineBase::END << 0 << Points { { 5, -5 }, { 75, 5 }, { 90, 0 } }
        << Points { { 5, 5 }, { 85, -5 }, { 90, -4 }, { 90, 4 } };
    // Each segment is laid out on its own: 32 to 62 runs straight through the bend at 50.
    QTest::newRow("both on a bent line: straight on each side of the bend")
        << LineBase::BOTH << 1
        << Points { { 6, 0 }, { 17, -5 }, { 27, 5 }, { 45, 0 }, { 55, 0 }, { 67, -5 }, { 91, 0 } }
        << Points { { 37, -5 }, { 47, 5 }, { 45, -4 }, { 55, 4 } };
}

void LineDrawingTest::zigzag()
{
    QFETCH(QString, arrowStyle);
    QFETCH(int, bends);
    QFETCH(Points, ink);
    QFETCH(Points, clear);

    LineFigure line;
    line.setControlPoint(bends);
    dress(line, LineBase::JAGGED, QString(), arrowStyle, 1, { 100, 0 });
    const QString found = misses(line, ink, clear);
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

void LineDrawingTest::lineHeads_data()
{
    QTest::addColumn<QString>("arrowType");
    QTest::addColumn<QString>("arrowStyle");
    QTest::addColumn<QString>("lineStyle");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<Points>("ink");
    QTest::addColumn<Points>("clear");

    // Open heads at t 5: arms of 17.5 at 45 degrees, their middles 6.19 across and along.
    const Points startArms { { 6.19, 6.19 }, { 6.19, -6.19 } };
    const Points endArms { { 93.81, 6.19 }, { 93.81, -6.19 } };
    const QPointF end(100, 0);
    QTest::newRow("normal at the end") << LineBase::NORMAL << LineBase::END << LineBase::SOLID
                                       << 1.0 << end << endArms << startArms;
    QTest::newRow("normal at the start") << LineBase::NORMAL << LineBase::START << LineBase::SOLID
                                         << 1.0 << end << startArms << endArms;
    QTest::newRow("normal at both ends") << LineBase::NORMAL << LineBase::BOTH << LineBase::SOLID
                                         << 1.0 << end << (startArms + endArms) << Points {};
    QTest::newRow("none") << LineBase::NORMAL << LineBase::NONE << LineBase::SOLID << 1.0 << end
                          << Points {} << (startArms + endArms);
    QTest::newRow("unknown type draws no head")
        << QStringLiteral("hook") << LineBase::BOTH << LineBase::SOLID << 1.0 << end << Points {}
        << (startArms + endArms);

    // At t 10 the filled head reaches 17.68 back and across. (92, 6) lies inside it, 1 beyond
    // the body's edge and 9.7 from the back of the head; (84, 8) lies 5.66 from the open head's
    // arm, outside its 5 half width.
    QTest::newRow("solid head is filled")
        << LineBase::SOLID << LineBase::END << LineBase::SOLID << 2.0 << end
        << Points { { 92, 6 }, { 92, -6 }, { 84, 8 }, { 84, -8 } } << Points {};
    QTest::newRow("normal head is open")
        << LineBase::NORMAL << LineBase::END << LineBase::SOLID << 2.0 << end
        << Points { { 87.63, 12.37 } } << Points { { 84, 8 }, { 84, -8 } };

    // The bar is 6 t long with round caps of half the pen.
    QTest::newRow("bar at t 5: 30 long, caps to 17.5")
        << LineBase::BAR << LineBase::END << LineBase::SOLID << 1.0 << end
        << Points { { 100, 14.5 }, { 100, -14.5 }, { 100, 17 }, { 100, -17 } }
        << Points { { 100, 18 }, { 100, -18 }, { 103, 10 } };
    QTest::newRow("bar at t 10: 60 long, caps to 35")
        << LineBase::BAR << LineBase::END << LineBase::SOLID << 2.0 << end
        << Points { { 100, 34 }, { 100, -34 } } << Points { { 100, 36 }, { 100, -36 } };
    QTest::newRow("bar with the dotted pen, 6 wide")
        << LineBase::BAR << LineBase::END << LineBase::DOTTED << 1.0 << end
        << Points { { 100, 17.5 }, { 100, -17.5 }, { 102.5, 10 } }
        << Points { { 100, 18.5 }, { 100, -18.5 } };
    QTest::newRow("bar at the start")
        << LineBase::BAR << LineBase::START << LineBase::SOLID << 1.0 << end
        << Points { { 0, 17 }, { 0, -17 } } << Points { { 100, 17 }, { 100, -17 } };

    // The tip is the end truncated toward zero: the bar centres on y 0, not on the end.
    QTest::newRow("tip of (100, 0.9) is (100, 0)")
        << LineBase::BAR << LineBase::END << LineBase::SOLID << 1.0 << QPointF(100, 0.9)
        << Points { { 100, 17 }, { 100, -17 } } << Points { { 100, 18 }, { 100, -18 } };
    QTest::newRow("tip of (-100, -0.9) is (-100, 0)")
        << LineBase::BAR << LineBase::END << LineBase::SOLID << 1.0 << QPointF(-100, -0.9)
        << Points { { -100, 17 }, { -100, -17 } } << Points { { -100, 18 }, { -100, -18 } };
}

void LineDrawingTest::lineHeads()
{
    QFETCH(QString, arrowType);
    QFETCH(QString, arrowStyle);
    QFETCH(QString, lineStyle);
    QFETCH(double, scale);
    QFETCH(QPointF, end);
    QFETCH(Points, ink);
    QFETCH(Points, clear);

    LineFigure line;
    line.setControlPoint(0);
    dress(line, lineStyle, arrowType, arrowStyle, scale, end);
    const QString found = misses(line, ink, clear);
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

void LineDrawingTest::curveHeadsFollowTheTangent_data()
{
    QTest::addColumn<QString>("arrowStyle");
    QTest::addColumn<Points>("ink");
    QTest::addColumn<Points>("clear");

    // Bars at t 5 across the tangent: at the end it runs along (0.848, 0.530) through
    // (100, 0), at the start along (-0.848, 0.530) through (0, 0). A bar across the chord
    // would stand upright at x 0 or 100.
    QTest::newRow("end") << LineBase::END << Points { { 110, 6.25 }, { 90, -6.25 } }
                         << Points { { 100, 15 }, { 100, -15 } };
    QTest::newRow("start") << LineBase::START << Points { { -10, 6.25 }, { 10, -6.25 } }
                           << Points { { 0, 15 }, { 0, -15 } };
}

void LineDrawingTest::curveHeadsFollowTheTangent()
{
    QFETCH(QString, arrowStyle);
    QFETCH(Points, ink);
    QFETCH(Points, clear);

    CurveFigure curve;
    dress(curve, LineBase::SOLID, LineBase::BAR, arrowStyle, 1, { 100, 0 });
    bend(curve);
    const QString found = misses(curve, ink, clear);
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

void LineDrawingTest::curveBody_data()
{
    QTest::addColumn<QString>("lineStyle");
    QTest::addColumn<bool>("bent");
    QTest::addColumn<QPointF>("handle");
    QTest::addColumn<QPointF>("control");
    QTest::addColumn<Points>("ink");
    QTest::addColumn<Points>("clear");

    // Bent through (50, 40), the curve also passes (25, 30) and (75, 30).
    QTest::newRow("solid, bent through its handle")
        << LineBase::SOLID << true << QPointF(50, 40) << QPointF(50, 80)
        << Points { { 50, 40 }, { 25, 30 }, { 75, 30 } }
        << Points { { 50, 0 }, { 50, 44 }, { 50, 36 } };
    QTest::newRow("new curve: straight, handle at the midpoint")
        << LineBase::SOLID << false << QPointF(50, 0) << QPointF(50, 0)
        << Points { { 10, 0 }, { 50, 0 }, { 90, 0 } } << Points { { 50, 40 } };
    // The curve is 133.37 long and the handle halfway, 66.69 along it: the dash from 60 to 65
    // reaches it with its round cap.
    QTest::newRow("dotted, bent through its handle")
        << LineBase::DOTTED << true << QPointF(50, 40) << QPointF(50, 80) << Points { { 50, 40 } }
        << Points { { 50, 0 }, { 25, 0 } };
    QTest::newRow("unknown style: no body")
        << QString() << true << QPointF(50, 40) << QPointF(50, 80) << Points {}
        << Points { { 50, 40 }, { 25, 30 }, { 75, 30 }, { 0, 0 }, { 100, 0 } };
}

void LineDrawingTest::curveBody()
{
    QFETCH(QString, lineStyle);
    QFETCH(bool, bent);
    QFETCH(QPointF, handle);
    QFETCH(QPointF, control);
    QFETCH(Points, ink);
    QFETCH(Points, clear);

    CurveFigure curve;
    dress(curve, lineStyle, LineBase::NONE, LineBase::NONE, 1, { 100, 0 });
    if (bent)
        bend(curve);
    const QString found = misses(curve, ink, clear);
    QVERIFY2(found.isEmpty(), qPrintable(found));
    QCOMPARE(QPointF(curve.controlX(), curve.controlY()), handle);
    QCOMPARE(curve.controlPoint(), control);
}

void LineDrawingTest::solidHeadIsSymmetricAboutTheLine_data()
{
    QTest::addColumn<bool>("curve");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("zoom");

    // Whole-numbered ends, so that the tip lies on the line itself. A curve bent through
    // (50, 40) meets its end along the tangent, not the chord.
    const QList<QPointF> ends { { 100, 0 }, { 80, 60 }, { 0, -100 }, { -70, 70 }, { -90, -40 } };
    for (const bool curve : { false, true }) {
        for (const QPointF &end : ends) {
            for (const auto &[scale, zoom] :
                 { std::pair { 1.0, 1.0 }, std::pair { 1.0, 3.0 }, std::pair { 3.0, 1.0 } }) {
                QTest::addRow("%s to (%g, %g), t %g, %g px a unit", curve ? "curve" : "line",
                              end.x(), end.y(), 5 * scale, zoom)
                    << curve << end << scale << zoom;
            }
        }
    }
}

// The filled head reaches as far to one side of the line as to the other: its outline goes all
// the way round, with no spike or tab on one side only.
void LineDrawingTest::solidHeadIsSymmetricAboutTheLine()
{
    QFETCH(bool, curve);
    QFETCH(QPointF, end);
    QFETCH(double, scale);
    QFETCH(double, zoom);

    std::unique_ptr<LineBase> figure;
    QPointF into;
    if (curve) {
        auto bent = std::make_unique<CurveFigure>();
        // The handle lies off the chord, on its left as the curve runs.
        bent->setControl(end.x() / 2 - end.y() * 0.25, end.y() / 2 + end.x() * 0.25);
        figure = std::move(bent);
    } else {
        figure = std::make_unique<LineFigure>();
        static_cast<LineFigure &>(*figure).setControlPoint(0);
    }
    dress(*figure, LineBase::SOLID, LineBase::SOLID, LineBase::END, scale, end);
    figure->redrawNow();
    if (curve)
        into = static_cast<CurveFigure &>(*figure).controlPoint() - end;
    else
        into = -end;
    into /= std::hypot(into.x(), into.y());

    const double t = figure->thickness();
    const double halfSide = 130 + 3 * t;
    const ItemPicture picture(figure.get(), halfSide, zoom);
    const Reach reach = inkReach(picture, halfSide, zoom, end, into, 2 * t, 2.5 * t);
    // The triangle alone reaches 2.5 t sin 45 = 1.77 t to each side.
    QVERIFY2(reach.left > 1.6 * t && reach.right > 1.6 * t,
             qPrintable(QStringLiteral("%1 and %2").arg(reach.left).arg(reach.right)));
    // Within a pixel and a half of each other.
    QVERIFY2(
        std::abs(reach.left - reach.right) <= 1.5 / zoom,
        qPrintable(
            QStringLiteral("%1 on the left, %2 on the right").arg(reach.left).arg(reach.right)));
}

void LineDrawingTest::lineWithoutAKnownStyleIsStraight_data()
{
    QTest::addColumn<QString>("lineStyle");
    QTest::newRow("empty") << QString();
    QTest::newRow("unknown") << QStringLiteral("wavy");
    QTest::newRow("solid") << LineBase::SOLID;
}

void LineDrawingTest::lineWithoutAKnownStyleIsStraight()
{
    QFETCH(QString, lineStyle);

    LineFigure line;
    line.setControlPoint(0);
    dress(line, lineStyle, LineBase::NONE, LineBase::NONE, 1, { 100, 0 });
    // A continuous stroke 5 wide.
    const QString found = misses(line, { { 1, 0 }, { 10, 2 }, { 50, -2 }, { 89, 0 }, { 99, 0 } },
                                 { { 10, 3 }, { 50, -3 }, { 104, 0 } });
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

void LineDrawingTest::lineBendsAtItsBendPoints()
{
    LineFigure line;
    line.setControlPoint(1);
    dress(line, LineBase::SOLID, LineBase::NONE, LineBase::NONE, 1, { 100, 0 });
    line.setControlPoint(0, 50, 40);
    const QString found
        = misses(line, { { 25, 20 }, { 50, 40 }, { 75, 20 }, { 100, 0 } }, { { 50, 0 } });
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

void LineDrawingTest::bendPointsDefaultUntilPlaced()
{
    LineFigure line;
    line.setControlPoint(2);
    dress(line, LineBase::SOLID, LineBase::NONE, LineBase::NONE, 1, { 90, 30 });
    line.redrawNow();
    QCOMPARE(bendPoint(line, 0), QPointF(30, 10));
    QCOMPARE(bendPoint(line, 1), QPointF(60, 20));

    // They follow the end until one is placed by hand.
    line.setWidth(150);
    line.setHeight(0);
    line.redrawNow();
    QCOMPARE(bendPoint(line, 0), QPointF(50, 0));
    QCOMPARE(bendPoint(line, 1), QPointF(100, 0));

    line.setControlPoint(0, 20, 40);
    line.setWidth(60);
    line.redrawNow();
    QCOMPARE(bendPoint(line, 0), QPointF(20, 40));
    QCOMPARE(bendPoint(line, 1), QPointF(100, 0));

    // A line read with one bend point, given a second: the new one takes its default once.
    LineFigure loaded;
    loaded.setControlPoint(1);
    dress(loaded, LineBase::SOLID, LineBase::NONE, LineBase::NONE, 1, { 90, 0 });
    loaded.setControlPoint(0, 20, 30);
    loaded.redrawNow();
    loaded.setControlPoint(2);
    loaded.redrawNow();
    QCOMPARE(bendPoint(loaded, 1), QPointF(60, 0));
    loaded.setWidth(150);
    loaded.redrawNow();
    QCOMPARE(bendPoint(loaded, 0), QPointF(20, 30));
    QCOMPARE(bendPoint(loaded, 1), QPointF(60, 0));
}

void LineDrawingTest::pieceShorterThanAUnitDrawsNothing_data()
{
    QTest::addColumn<QString>("lineStyle");
    QTest::newRow("dotted") << LineBase::DOTTED;
    QTest::newRow("jagged") << LineBase::JAGGED;
}

void LineDrawingTest::pieceShorterThanAUnitDrawsNothing()
{
    QFETCH(QString, lineStyle);

    LineFigure line;
    line.setControlPoint(0);
    dress(line, lineStyle, LineBase::NORMAL, LineBase::NONE, 1, { 0.6, 0.7 });
    line.redrawNow();
    QVERIFY(line.drawing().isEmpty());

    // A bend 0.5 from the start: the first piece draws nothing, the second its body.
    LineFigure bent;
    bent.setControlPoint(1);
    dress(bent, lineStyle, LineBase::NORMAL, LineBase::NONE, 1, { 100, 0 });
    bent.setControlPoint(0, 0.5, 0);
    const QString found = misses(bent, { { 2.5, 0 } }, { { -4, 0 } });
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

void LineDrawingTest::badSizesStayBounded_data()
{
    QTest::addColumn<bool>("curve");
    QTest::addColumn<QString>("lineStyle");
    QTest::addColumn<double>("size");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const bool curve : { false, true }) {
        for (const QString &style : { LineBase::DOTTED, LineBase::JAGGED, LineBase::SOLID }) {
            const QString kind = curve ? QStringLiteral("curve") : QStringLiteral("line");
            QTest::addRow("%s %s, NaN", qPrintable(kind), qPrintable(style))
                << curve << style << nan;
            QTest::addRow("%s %s, infinite", qPrintable(kind), qPrintable(style))
                << curve << style << infinity;
            QTest::addRow("%s %s, 1e12", qPrintable(kind), qPrintable(style))
                << curve << style << 1e12;
        }
    }
}

void LineDrawingTest::badSizesStayBounded()
{
    QFETCH(bool, curve);
    QFETCH(QString, lineStyle);
    QFETCH(double, size);

    std::unique_ptr<LineBase> figure;
    if (curve) {
        auto bentCurve = std::make_unique<CurveFigure>();
        bentCurve->setControl(size, -size);
        figure = std::move(bentCurve);
    } else {
        auto line = std::make_unique<LineFigure>();
        line->setControlPoint(1);
        line->setControlPoint(0, -size, size);
        figure = std::move(line);
    }
    dress(*figure, lineStyle, LineBase::SOLID, LineBase::BOTH, 1, { size, size });
    figure->redrawNow();
    // Two pieces of at most a bounded number of points each, plus the heads.
    QVERIFY(pathElements(*figure) < 4 * (Bezier::MAX_POINTS + 1));
    const ItemPicture picture(figure.get(), 20, 1);
    QVERIFY(!picture.image().isNull());
}

QTEST_MAIN(LineDrawingTest)
#include "tst_linedrawing.moc"
