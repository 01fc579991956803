#include "pitchnote/balls/TennisBall.h"

#include "pitchnote/graphics/PieceShading.h"

#include <QPainter>
#include <QPen>
#include <QtMath>

#include <cmath>

namespace pitchnote::balls {

namespace {

using graphics::PieceShading;

QPointF polar(double radius, double degrees)
{
    const double angle = qDegreesToRadians(degrees);
    return QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

} // namespace

TennisBall::TennisBall(QGraphicsItem *parent)
    : BallBase(parent)
{
}

void TennisBall::render(double radius)
{
    prepareGeometryChange();
    _radius = radius;
    _disc = QPainterPath();
    _seams = QPainterPath();
    if (radius <= 0) {
        update();
        return;
    }
    _disc.addEllipse(QPointF(0, 0), radius, radius);
    for (int k = 1; k <= SEAMS; ++k) {
        const double end = SEAM_TURN * k;
        _seams.moveTo(0, 0);
        _seams.quadTo(polar(SEAM_CONTROL * radius, end + SEAM_BEND), polar(radius, end));
    }
    update();
}

QRectF TennisBall::boundingRect() const
{
    const double half = PieceShading::extent(_radius);
    return QRectF(-half, -half, 2 * half, 2 * half);
}

QPainterPath TennisBall::shape() const
{
    return _disc;
}

void TennisBall::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (_radius <= 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    PieceShading::paintShadow(*painter, _radius);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgb(QRgb(0xFF000000u | BASE_COLOR)));
    painter->drawPath(_disc);
    // Width 0 is a cosmetic hairline: one device pixel at every zoom.
    painter->setPen(QPen(Qt::black, 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(_seams);
    PieceShading::paintHighlight(*painter, _radius);
    painter->restore();
}

} // namespace pitchnote::balls
