#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QTransform>

#include <memory>
#include <vector>

class QGraphicsItem;
class QGraphicsView;
class QPainter;
class QRectF;

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::boards {

class Layer;
class SlabItem;

// Keeps a drag's repaint independent of the number of items on the board. When an item starts to
// move, everything that does not move with it is drawn once into still pictures, one for each run
// of items between the moving ones in drawing order. The moving items and the pictures between
// them go into one lift container in that order, the first picture under everything, the last
// over everything, and every sublayer of the layer stack turns fully transparent, which the scene
// skips at once: the board looks exactly as before while a step visits a handful of items. The
// board drops the lift before any operation, so nothing else ever sees an item out of its layer.
class DragBackdrop
{
public:
    // Taking the pictures costs a few full repaints; it pays on boards with many items and for
    // drags of more than a couple of steps.
    static constexpr int WORTH_ITEMS = 60;
    static constexpr int WORTH_STEPS = 3;

    DragBackdrop(QGraphicsView &view, Layer &layer);
    ~DragBackdrop();

    // Nothing happens when the item does not lie in the layer stack's item layers.
    void lift(frames::FrameBase *frame);
    // Gives every item its drawing back; the pictures go.
    void drop();
    frames::FrameBase *liftedFrame() const { return _frame; }

    // For the view's background and foreground passes, in scene coordinates.
    void paintBelow(QPainter *painter, const QRectF &exposed) const;
    void paintAbove(QPainter *painter, const QRectF &exposed) const;

    // Blits the part of a device-pixel picture at origin that the painter's exposed area covers.
    static void blit(QPainter *painter, const QRectF &exposed, const QImage &picture,
                     const QPoint &origin);

private:
    struct Still
    {
        QImage picture;
        QPoint origin;
    };

    struct Place
    {
        QGraphicsItem *item;
        QGraphicsItem *parent;
        double z;
        // The sibling it lay just below: equal stacking values keep their order only so.
        QGraphicsItem *next;
    };

    Still take(const QList<QGraphicsItem *> &run, const QList<QGraphicsItem *> &all, bool opaque);
    void fade(QGraphicsItem *item);
    // Scene units to the viewport's device pixels, where the pictures live.
    QTransform sceneToDevice() const;

    QGraphicsView &_view;
    Layer &_layer;
    frames::FrameBase *_frame = nullptr;
    Still _below;
    Still _above;
    std::vector<std::unique_ptr<SlabItem>> _slabs;
    std::unique_ptr<QGraphicsItem> _lift;
    QList<Place> _places;
    QList<QPair<QGraphicsItem *, double>> _faded;
};

} // namespace pitchnote::boards
