/*
 * Draws the seams as curves from the ball's centre to its rim, rebuilt on each render.
 */
#include "pitchnote/balls/TennisBall.h"

#include <QPainter>
#include <QPen>
#include <QtMath>

#include <cmath>

namespace pitchnote::balls {

namespace {

QPointF polar(double radius, double degrees)
{
    const double angle = qDegreesToRadians(degrees);
    return QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

} // namespace

TennisBall::TennisBall(QGraphicsItem *parent)
    : RoundBall(BASE_COLOR, parent)
{
}

void TennisBall::renderMarks(double radius)
{
    _seams = QPainterPath();
    if (radius <= 0)
        return;
    for (int k = 1; k <= SEAMS; ++k) {
        const double end = SEAM_TURN * k;
        _seams.moveTo(0, 0);
        // The control point lies at a different angle from the end point, which is what bends the
        // seam.
        _seams.quadTo(polar(SEAM_CONTROL * radius, end + SEAM_BEND), polar(radius, end));
    }
}

void TennisBall::paintMarks(QPainter &painter) const
{
    // Width 0 is a cosmetic hairline: one device pixel at every zoom.
    painter.setPen(QPen(Qt::black, 0));
    // The base class leaves its disc colour as the brush, which would fill the area between each
    // curve and its chord.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(_seams);
}

} // namespace pitchnote::balls
