#include "pitchnote/figures/LineBase.h"

#include "pitchnote/graphics/Bezier.h"

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pitchnote::figures {

namespace {

using graphics::Bezier;

constexpr double QUARTER_TURN = std::numbers::pi / 2;
constexpr double EIGHTH_TURN = std::numbers::pi / 4;
// Dashes and teeth go into pieces of a few each: the raster engine's cost for one stroked path
// grows much faster than its length (a dotted or zigzag curve of 800 units paints three to five
// times faster at three pixels to the unit this way), and round caps meeting at a cut look like
// the round joint they replace.
constexpr int MARKS_PER_PIECE = 2;

QPointF direction(double angle)
{
    return QPointF(std::cos(angle), std::sin(angle));
}

// One point per unit from p to q, the first at p and the last at q; none when the piece is
// shorter than a unit, so that no step divides by zero.
void unitPoints(const QPointF &p, const QPointF &q, std::vector<QPointF> &points)
{
    points.clear();
    const double distance = QLineF(p, q).length();
    if (!std::isfinite(distance) || distance < 1)
        return;
    const int steps = int(std::min(std::trunc(distance), double(Bezier::MAX_POINTS)));
    const QPointF span = q - p;
    for (int step = 0; step <= steps; ++step)
        points.push_back(p + span * (double(step) / steps));
}

} // namespace

LineBase::LineBase(QGraphicsItem *parent)
    : FigureBase(parent)
{
}

void LineBase::setLineStyle(const QString &style)
{
    _lineStyle = style;
    requestRedraw();
}

void LineBase::setArrowType(const QString &type)
{
    _arrowType = type;
    requestRedraw();
}

void LineBase::setArrowStyle(const QString &style)
{
    _arrowStyle = style;
    requestRedraw();
}

QPointF LineBase::finitePoint(double x, double y)
{
    return QPointF(std::isfinite(x) ? x : 0, std::isfinite(y) ? y : 0);
}

int LineBase::wholeUnits(double multiple) const
{
    const double units = std::trunc(multiple * thickness());
    if (!(units > 0))
        return 0;
    return int(std::min(units, double(Bezier::MAX_POINTS)));
}

void LineBase::beginStroke()
{
    const double width = _lineStyle == DOTTED ? DOTTED_WIDTH * thickness() : thickness();
    graphics().lineStyle(width, color());
}

void LineBase::drawSegment(const QPointF &p, const QPointF &q)
{
    if (_lineStyle != DOTTED && _lineStyle != JAGGED) {
        graphics().moveTo(p);
        graphics().lineTo(q);
        return;
    }
    unitPoints(p, q, _segmentPoints);
    if (_lineStyle == DOTTED)
        drawDotted(_segmentPoints);
    else
        drawJagged(_segmentPoints);
}

void LineBase::drawDotted(const std::vector<QPointF> &points)
{
    // At the thinnest scales the period would vanish; a period of one draws no dash instead.
    const size_t period = size_t(std::max(wholeUnits(DASH_PERIOD), 1));
    const size_t dash = size_t(wholeUnits(DASH_LENGTH));
    int dashes = 0;
    for (size_t index = 0; index < points.size(); ++index) {
        const size_t phase = index % period;
        if (phase == 0) {
            if (++dashes % MARKS_PER_PIECE == 0)
                beginStroke();
            graphics().moveTo(points[index]);
        } else if (phase == dash) {
            graphics().lineTo(points[index]);
        }
    }
}

void LineBase::drawJagged(const std::vector<QPointF> &points)
{
    if (points.size() < 2)
        return;
    const size_t cut = size_t(wholeUnits(ZIGZAG_CUT));
    size_t dropFirst = 0;
    size_t dropLast = 0;
    if (_arrowStyle == BOTH) {
        dropFirst = cut;
        dropLast = cut;
    } else if (_arrowStyle == START) {
        dropFirst = cut;
        dropLast = 1;
    } else if (_arrowStyle == END) {
        dropLast = cut;
    }

    graphics().moveTo(points.front());
    if (dropFirst + dropLast < points.size()) {
        const size_t first = dropFirst;
        const size_t count = points.size() - dropFirst - dropLast;
        const size_t step = size_t(std::max(wholeUnits(ZIGZAG_STEP), 1));
        int teeth = 0;
        QPointF a = points[first];
        graphics().lineTo(a);
        for (size_t index = step; index < count; index += step) {
            const QPointF b = points[first + index];
            const double halfChord = QLineF(a, b).length() / 2;
            const double chord = std::atan2(b.y() - a.y(), b.x() - a.x());
            // Teeth alternate sides, the first on the left of the way the line runs.
            const double side = index % (2 * step) == 0 ? QUARTER_TURN : -QUARTER_TURN;
            graphics().lineTo((a + b) / 2 + halfChord * direction(chord + side));
            graphics().lineTo(b);
            a = b;
            if (++teeth % MARKS_PER_PIECE == 0)
                beginStroke();
        }
    }
    graphics().lineTo(points.back());
}

void LineBase::drawArrow(double startAngle, double endAngle)
{
    if (_arrowStyle == START || _arrowStyle == BOTH)
        drawHead(QPointF(0, 0), startAngle);
    if (_arrowStyle == END || _arrowStyle == BOTH)
        drawHead(endPoint(), endAngle);
}

void LineBase::drawHead(const QPointF &end, double angle)
{
    const QPointF tip(std::trunc(end.x()), std::trunc(end.y()));
    const double t = thickness();
    if (_arrowType == NORMAL) {
        const double length = NORMAL_HEAD * t;
        graphics().lineStyle(t, color());
        graphics().moveTo(tip);
        graphics().lineTo(tip + length * direction(angle + EIGHTH_TURN));
        graphics().moveTo(tip);
        graphics().lineTo(tip + length * direction(angle - EIGHTH_TURN));
    } else if (_arrowType == SOLID) {
        const double length = SOLID_HEAD * t;
        graphics().lineStyle(t, color(), 1, Qt::FlatCap, Qt::MiterJoin);
        graphics().beginFill(color());
        // Closed, so that the outline runs round all three sides and the head is as wide on
        // one side of the line as on the other.
        graphics().drawPolygon(QPolygonF({ tip, tip + length * direction(angle + EIGHTH_TURN),
                                           tip + length * direction(angle - EIGHTH_TURN) }));
        graphics().endFill();
    } else if (_arrowType == BAR) {
        const double length = BAR_HEAD * t;
        beginStroke();
        graphics().moveTo(tip + length * direction(angle + QUARTER_TURN));
        graphics().lineTo(tip + length * direction(angle - QUARTER_TURN));
    }
}

} // namespace pitchnote::figures
