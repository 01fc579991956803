/*
 * Builds the board's root container and reports its shape as exactly the rectangle of its bounding
 * box.
 */
#include "pitchnote/boards/BoardRoot.h"

#include <QPainterPath>

namespace pitchnote::boards {

BoardRoot::BoardRoot(QGraphicsItem *parent)
    : Container(parent)
{
    setFlag(ItemClipsChildrenToShape);
}

QPainterPath BoardRoot::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

} // namespace pitchnote::boards
