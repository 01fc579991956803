/*
 * Provides an invisible grouping item that accepts no mouse buttons and has a settable box.
 */
#include "pitchnote/boards/Container.h"

namespace pitchnote::boards {

Container::Container(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
}

void Container::setSize(double width, double height)
{
    if (_width == width && _height == height)
        return;
    // Must run while boundingRect still returns the old box, so it comes before the assignments.
    prepareGeometryChange();
    _width = width;
    _height = height;
}

QRectF Container::boundingRect() const
{
    return QRectF(0, 0, _width, _height);
}

void Container::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

} // namespace pitchnote::boards
