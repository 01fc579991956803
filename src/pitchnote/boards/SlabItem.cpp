/*
 * Places a StillPicture in the scene, converting its scene box to local bounds and passing on the
 * exposed part to paint.
 */
#include "pitchnote/boards/SlabItem.h"

#include <QStyleOptionGraphicsItem>

#include <utility>

namespace pitchnote::boards {

SlabItem::SlabItem(StillPicture picture, const QRectF &sceneBox, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , _picture(std::move(picture))
{
    setAcceptedMouseButtons(Qt::NoButton);
    // Without this flag Qt reports the whole bounding rectangle as exposed, and a small repaint
    // would draw every tile.
    setFlag(ItemUsesExtendedStyleOption);
    _box = mapRectFromScene(sceneBox);
}

void SlabItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    _picture.paint(painter, option->exposedRect);
}

} // namespace pitchnote::boards
