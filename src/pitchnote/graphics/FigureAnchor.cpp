/*
 * Draws one round handle of a selected shape and reports a left press on it to the AnchorPoints
 * that is its parent item. The press itself leaves the handle's colour alone; red comes from
 * setSelected or from hovering. Disc, rim, bounds and hit area all follow from _scale, the last
 * two on a touch screen also from the touch radius.
 */
#include "pitchnote/graphics/FigureAnchor.h"

#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/graphics/AnchorPoints.h"
#include "pitchnote/graphics/DevicePixels.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace pitchnote::graphics {

FigureAnchor::FigureAnchor(int index, AnchorPoints *anchors)
    : QGraphicsObject(anchors)
    , _index(index)
    , _anchors(anchors)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(!Config::isMobile());
}

void FigureAnchor::setScale(double scale)
{
    // Must come before the new scale is stored: the scene still needs the old bounds, which
    // boundingRect derives from _scale.
    prepareGeometryChange();
    _scale = scale;
    setAcceptHoverEvents(!Config::isMobile());
}

void FigureAnchor::setSelected(bool selected)
{
    if (_selected == selected)
        return;
    _selected = selected;
    update();
}

double FigureAnchor::reach() const
{
    return Config::isMobile() ? std::max(Util::touchValue(), discRadius()) : discRadius();
}

QRectF FigureAnchor::boundingRect() const
{
    // The rim may reach past the area that takes the pointer, so the bounds cover the wider of the
    // two.
    const double radius = std::max(reach(), drawnRadius());
    return QRectF(-radius, -radius, 2 * radius, 2 * radius);
}

QPainterPath FigureAnchor::shape() const
{
    QPainterPath path;
    const double radius = reach();
    path.addEllipse(QPointF(0, 0), radius, radius);
    return path;
}

void FigureAnchor::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(Qt::NoPen);
    if (Config::isMobile() && Config::touchAlpha() > 0) {
        QColor touch(Qt::black);
        touch.setAlphaF(float(Config::touchAlpha()));
        painter->setBrush(touch);
        painter->drawEllipse(QPointF(0, 0), Util::touchValue(), Util::touchValue());
    }
    const double radius = discRadius();
    painter->setBrush(QColor::fromRgb(_selected || _overed ? SELECTED_COLOR : COLOR));
    painter->drawEllipse(QPointF(0, 0), radius, radius);
    // The width is capped at the disc's radius, and the ring's middle lies half a width outside
    // the disc, so at scale 1 its outer edge stops at 14 at most, inside boundingRect.
    const double rim
        = std::min(DevicePixels::lineWidth(RIM_WIDTH * _scale, DevicePixels::scale(*painter),
                                           DevicePixels::MIN_RIM_PIXELS),
                   drawnRadius() - radius);
    painter->setPen(QPen(QColor::fromRgb(DevicePixels::EDGE_COLOR), rim));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(QPointF(0, 0), radius + rim / 2, radius + rim / 2);
}

void FigureAnchor::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The board must not see this press: it would start a new shape or drop the selection.
    event->accept();
    _anchors->handlePressed(this);
}

void FigureAnchor::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    if (Config::isMobile())
        return;
    _overed = true;
    update();
}

void FigureAnchor::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    _overed = false;
    update();
}

} // namespace pitchnote::graphics
