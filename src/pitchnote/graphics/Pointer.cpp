/*
 * Draws four translucent black triangles around a marker, tips inward, with a light edge outside
 * them. The constructor builds the triangles from the radius; paint() goes through LookCache, and
 * paintShape() does the vector drawing, making the edge on its first call. The cache key holds the
 * radius alone because the other measures are constants, so a new variable that alters the look
 * must join the key.
 */
#include "pitchnote/graphics/Pointer.h"

#include "pitchnote/graphics/LookCache.h"

#include <QColor>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

namespace pitchnote::graphics {

namespace {

constexpr int ARROWS = 4;

} // namespace

Pointer::Pointer(int radius, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , _radius(radius)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setZValue(STACKING);
    QPainterPath arrow(QPointF(radius + TIP_GAP, 0));
    arrow.lineTo(radius + BASE_DEPTH, -HALF_BASE);
    arrow.lineTo(radius + BASE_DEPTH, HALF_BASE);
    arrow.closeSubpath();
    for (int k = 0; k < ARROWS; ++k)
        _arrows.addPath(QTransform().rotate(90.0 * k).map(arrow));
}

QRectF Pointer::boundingRect() const
{
    // The edge reaches EDGE_WIDTH beyond the triangles; the further 1 leaves room for antialiased
    // pixels.
    return _arrows.boundingRect().adjusted(-EDGE_WIDTH - 1, -EDGE_WIDTH - 1, EDGE_WIDTH + 1,
                                           EDGE_WIDTH + 1);
}

void Pointer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The selected marker's pointer repaints at every step of its drag: keep it as a picture.
    LookCache::paint(*painter, QStringLiteral("pointer/%1").arg(_radius), boundingRect(),
                     [this](QPainter &target) { paintShape(target); });
}

void Pointer::paintShape(QPainter &painter) const
{
    // The edge costs path arithmetic: made when a picture is first drawn, not for every marker.
    if (_edge.isEmpty()) {
        QPainterPathStroker stroker;
        // A stroke is centred on the outline, so only half its width falls outside; doubling it
        // leaves a band EDGE_WIDTH wide once the arrows are subtracted.
        stroker.setWidth(2 * EDGE_WIDTH);
        stroker.setJoinStyle(Qt::RoundJoin);
        _edge = stroker.createStroke(_arrows).united(_arrows).subtracted(_arrows);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, EDGE_ALPHA));
    painter.drawPath(_edge);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, ALPHA));
    painter.drawPath(_arrows);
    painter.restore();
}

} // namespace pitchnote::graphics
