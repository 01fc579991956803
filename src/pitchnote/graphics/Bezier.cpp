/*
 * Samples a quadratic curve at even distances. Each getCurvePoints() call rebuilds the table of
 * positions at even parameter steps, then walks its chords and carries the leftover length from
 * one to the next.
 */
#include "pitchnote/graphics/Bezier.h"

#include <QLineF>

#include <cmath>

namespace pitchnote::graphics {

Bezier::Bezier()
    : _table(SEGMENTS + 1)
{
}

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

void Bezier::evaluateTable()
{
    for (int index = 0; index <= SEGMENTS; ++index) {
        const double s = double(index) / SEGMENTS;
        // Two interpolations along the control legs, then one between their results, give the
        // curve's point at s.
        const QPointF a = _start + (_control - _start) * s;
        const QPointF b = _control + (_end - _control) * s;
        _table[size_t(index)] = a + (b - a) * s;
    }
}

double Bezier::walkSegment(const QPointF &a, const QPointF &b, double walked)
{
    const double length = QLineF(a, b).length();
    const double first = SPACING - walked;
    // Written so that a NaN length places nothing.
    if (!(length >= first))
        return walked + length;
    const double room = double(MAX_POINTS + 1 - int(_points.size()));
    double further = std::floor((length - first) / SPACING);
    // An infinite quotient also lands here, before the cast to int. The caller stops above
    // MAX_POINTS, so room is at least 1.
    if (!(further < room))
        further = room - 1;
    const int count = int(further);
    for (int index = 0; index <= count; ++index)
        _points.push_back(a + (b - a) * ((first + index * SPACING) / length));
    // With walked 0.4 and length 2.1, points fall at 0.6 and 1.6, and 0.5 is carried on.
    return length - (first + count * SPACING);
}

const std::vector<QPointF> &Bezier::getCurvePoints()
{
    evaluateTable();
    _points.clear();
    _points.push_back(_table.front());
    double walked = 0;
    for (size_t index = 1; index < _table.size(); ++index) {
        if (int(_points.size()) > MAX_POINTS)
            break;
        walked = walkSegment(_table[index - 1], _table[index], walked);
    }
    return _points;
}

} // namespace pitchnote::graphics
