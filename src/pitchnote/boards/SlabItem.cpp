/*
 * Draws a ready-made picture in place of board items and takes no mouse buttons itself.
 */
#include "pitchnote/boards/SlabItem.h"

#include "pitchnote/boards/DragBackdrop.h"

#include <QStyleOptionGraphicsItem>

#include <utility>

namespace pitchnote::boards {

SlabItem::SlabItem(QImage picture, QPoint origin, const QRectF &sceneBox, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , _picture(std::move(picture))
    , _origin(origin)
{
    setAcceptedMouseButtons(Qt::NoButton);
    // Without this flag Qt reports the whole bounding rectangle as exposed, and each paint would
    // draw the full picture.
    setFlag(ItemUsesExtendedStyleOption);
    _box = mapRectFromScene(sceneBox);
}

void SlabItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    DragBackdrop::blit(painter, option->exposedRect, _picture, _origin);
}

} // namespace pitchnote::boards
