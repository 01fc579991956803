#pragma once

#include <QGraphicsItem>
#include <QImage>
#include <QPoint>

namespace pitchnote::boards {

// A still picture of a run of items, standing in for them in the tree during a drag
// (see DragBackdrop). It draws its device pixels one to one, only where exposed.
class SlabItem : public QGraphicsItem
{
public:
    // Origin in device pixels of the view; sceneBox is what the picture covers on the board.
    SlabItem(QImage picture, QPoint origin, const QRectF &sceneBox, QGraphicsItem *parent);

    QRectF boundingRect() const override { return _box; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    QImage _picture;
    QPoint _origin;
    QRectF _box;
};

} // namespace pitchnote::boards
