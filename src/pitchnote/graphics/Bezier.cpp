/*
 * Replaces the curve by a chain of short chords and walks along them, dropping a point at each
 * unit of length. The length left over at the end of one chord is carried into the next, so the
 * spacing runs on across the joints.
 */
#include "pitchnote/graphics/Bezier.h"

#include <QLineF>

#include <cmath>

namespace pitchnote::graphics {

Bezier::Bezier() = default;

void Bezier::setStartPoint(double x, double y)
{
    _start = QPointF(x, y);
}

void Bezier::setEndPoint(double x, double y)
{
    _end = QPointF(x, y);
}

void Bezier::setControlPoint(double x, double y)
{
    _control = QPointF(x, y);
}

// Interpolates twice between the three points: index 0 gives the start, SEGMENTS the end.
QPointF Bezier::tablePoint(int index) const
{
    const double s = double(index) / SEGMENTS;
    const QPointF a = _start + (_control - _start) * s;
    const QPointF b = _control + (_end - _control) * s;
    return a + (b - a) * s;
}

double Bezier::walkSegment(std::vector<QPointF> &points, const QPointF &a, const QPointF &b,
                           double walked)
{
    const double length = QLineF(a, b).length();
    // Distance from a to the next point due. With 0.4 walked and a chord of 2.7, points fall at
    // 0.6, 1.6 and 2.6, and 0.1 is returned.
    const double first = SPACING - walked;
    // Written so that a NaN length places nothing.
    if (!(length >= first))
        return walked + length;
    const double room = double(MAX_POINTS + 1 - int(points.size()));
    double further = std::floor((length - first) / SPACING);
    // Caps the count before the cast, as a huge or infinite value would not fit an int.
    if (!(further < room))
        further = room - 1;
    const int count = int(further);
    for (int index = 0; index <= count; ++index)
        points.push_back(a + (b - a) * ((first + index * SPACING) / length));
    return length - (first + count * SPACING);
}

std::vector<QPointF> Bezier::getCurvePoints() const
{
    std::vector<QPointF> points;
    QPointF previous = tablePoint(0);
    points.push_back(previous);
    double walked = 0;
    for (int index = 1; index <= SEGMENTS; ++index) {
        if (int(points.size()) > MAX_POINTS)
            break;
        const QPointF next = tablePoint(index);
        walked = walkSegment(points, previous, next, walked);
        previous = next;
    }
    return points;
}

} // namespace pitchnote::graphics
