#pragma once

#include <QGraphicsItem>
#include <QImage>

class QGraphicsItemGroup;

namespace pitchnote::graphics {

// A group composited as one picture: its children lie in a hidden inner container that the
// scene never paints; this item paints them into an offscreen picture at device resolution,
// lets the subclass work on that picture (erase, mask, blur), keeps it and blits it on repaint.
class CompositeItem : public QGraphicsItem
{
public:
    explicit CompositeItem(QGraphicsItem *parent = nullptr);
    ~CompositeItem() override;

    // Where the children of the composite go.
    QGraphicsItem *inner() const;

    // Drops the kept picture of this composite and of every composite that holds it.
    void invalidate();

    QRectF boundingRect() const final;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) final;

    // Paints an item and its shown descendants through the painter, the item's own visibility
    // aside, as the scene would paint them.
    static void paintTree(QPainter &painter, QGraphicsItem *item);

protected:
    // The area the picture covers, in item units; empty when there is nothing to show.
    virtual QRectF pictureRect() const = 0;
    // Fills the transparent picture; `toPicture` maps item units onto its pixels.
    virtual void compose(QImage &picture, const QTransform &toPicture, double deviceScale) = 0;

    void paintInner(QPainter &painter) const;

private:
    void dropPicture();

    QGraphicsItemGroup *_inner;
    QImage _picture;
    QRectF _pictureArea;
    double _pictureScale = 0.0;
};

} // namespace pitchnote::graphics
