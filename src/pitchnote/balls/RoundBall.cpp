/*
 * Paints a round ball in layers: shadow, base disc, marks, highlight. A render builds the disc,
 * lets the subclass build its marks and composes the text key of the look; paint then hands that
 * key and paintBall to the picture cache. The key holds the radius to 17 significant digits,
 * enough to tell any two doubles apart.
 */
#include "pitchnote/balls/RoundBall.h"

#include "pitchnote/graphics/LookCache.h"
#include "pitchnote/graphics/PieceShading.h"

#include <QPainter>

#include <algorithm>

namespace pitchnote::balls {

using graphics::LookCache;
using graphics::PieceShading;

RoundBall::RoundBall(quint32 baseColor, QGraphicsItem *parent)
    : BallBase(parent)
    , _baseColor(baseColor)
{
}

void RoundBall::render(double radius)
{
    prepareGeometryChange();
    // A negative radius counts as zero, which leaves the disc empty and paints nothing.
    _radius = std::max(radius, 0.0);
    _disc = QPainterPath();
    if (_radius > 0)
        _disc.addEllipse(QPointF(0, 0), _radius, _radius);
    // Runs after the disc is built, because a subclass may cut its marks to disc().
    renderMarks(_radius);
    // Each kind of ball draws its own marks, so its class is part of the look.
    _look = QStringLiteral("ball %1 %2")
                .arg(QLatin1String(metaObject()->className()))
                .arg(_radius, 0, 'g', 17);
    update();
}

QRectF RoundBall::boundingRect() const
{
    const double half = PieceShading::extent(_radius);
    return QRectF(-half, -half, 2 * half, 2 * half);
}

void RoundBall::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (_radius <= 0)
        return;
    LookCache::paint(*painter, _look, boundingRect(), [this](QPainter &onto) { paintBall(onto); });
}

void RoundBall::paintBall(QPainter &painter) const
{
    if (_radius <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PieceShading::paintShadow(painter, _radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(QRgb(0xFF000000u | _baseColor)));
    painter.drawPath(_disc);
    paintMarks(painter);
    PieceShading::paintHighlight(painter, _radius);
    painter.restore();
}

} // namespace pitchnote::balls
