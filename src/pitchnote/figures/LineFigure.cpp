/*
 * Draws a line from the item's origin to its end point through the bend points in use, then hands
 * both end directions to drawArrow(). The setters store values and request a redraw; render()
 * fills in missing bend points before it strokes anything, so dereferencing them there holds.
 */
#include "pitchnote/figures/LineFigure.h"

#include <algorithm>
#include <cmath>

namespace pitchnote::figures {

LineFigure::LineFigure(QGraphicsItem *parent)
    : LineBase(parent)
{
}

void LineFigure::setControlPoint(int count)
{
    _controlPoint = std::clamp(count, 0, MAX_CONTROL_POINTS);
    requestRedraw();
}

std::optional<QPointF> LineFigure::getControlPoint(int index) const
{
    if (index < 0 || index >= MAX_CONTROL_POINTS)
        return std::nullopt;
    return _controlPoints[size_t(index)];
}

void LineFigure::setControlPoint(int index, double x, double y)
{
    if (index < 0 || index >= MAX_CONTROL_POINTS)
        return;
    _controlPoints[size_t(index)] = finitePoint(x, y);
    _controled = true;
    requestRedraw();
}

void LineFigure::render()
{
    const int count = std::max(_controlPoint, 0);
    const QPointF end = endPoint();
    // Until one is placed by hand the bend points divide the line evenly and follow its end.
    const double fraction = 1.0 / (count + 1);
    // With two bends the fraction is 1/3, so the points fall at 1/3 and 2/3 of the way to the end.
    for (int index = 0; index < count; ++index) {
        std::optional<QPointF> &point = _controlPoints[size_t(index)];
        if (!_controled || !point)
            point = end * ((index + 1) * fraction);
    }

    beginStroke();
    QPointF from(0, 0);
    for (int index = 0; index < count; ++index) {
        drawSegment(from, *_controlPoints[size_t(index)]);
        from = *_controlPoints[size_t(index)];
    }
    drawSegment(from, end);

    const QPointF first = count > 0 ? *_controlPoints[0] : end;
    const double startAngle = std::atan2(first.y(), first.x());
    // Both angles point from a line end into the line. With no bends and an end at (100, 0), the
    // start angle is 0 and this one is pi.
    const double endAngle = std::atan2(from.y() - end.y(), from.x() - end.x());
    drawArrow(startAngle, endAngle);
}

} // namespace pitchnote::figures
