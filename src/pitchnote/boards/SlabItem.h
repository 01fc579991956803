#pragma once

#include "pitchnote/boards/StillPicture.h"

#include <QGraphicsItem>

namespace pitchnote::boards {

// A still picture of a run of items, standing in for them in the tree during a drag
// (see DragBackdrop). It draws its device pixels one to one, only where exposed.
class SlabItem : public QGraphicsItem
{
public:
    // sceneBox is what the picture covers on the board.
    SlabItem(StillPicture picture, const QRectF &sceneBox, QGraphicsItem *parent);

    QRectF boundingRect() const override { return _box; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    StillPicture _picture;
    QRectF _box;
};

} // namespace pitchnote::boards
