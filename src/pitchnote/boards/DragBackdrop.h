#pragma once

#include "pitchnote/boards/StillPicture.h"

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
// The pictures are drawn tile by tile where a paint first needs them (StillPicture), and neither
// the lift nor a drop that changed nothing repaints the board, which looks the same before and
// after: no step pays for a whole board.
class DragBackdrop
{
public:
    // Lifting walks every item; it pays on boards with many items and for drags of more than a
    // couple of steps.
    static constexpr int WORTH_ITEMS = 60;
    static constexpr int WORTH_STEPS = 3;

    // A drop after the board changed repaints the whole board; one at the end of the gesture,
    // when nothing but the moving items changed and they show where they are, repaints nothing.
    enum class Drop { Changed, Unchanged };

    DragBackdrop(QGraphicsView &view, Layer &layer);
    ~DragBackdrop();

    // Nothing happens when the item does not lie in the layer stack's item layers.
    void lift(frames::FrameBase *frame);
    // Gives every item its drawing back; the pictures go.
    void drop(Drop how = Drop::Changed);
    frames::FrameBase *liftedFrame() const { return _frame; }

    // For the view's background and foreground passes, in scene coordinates.
    void paintBelow(QPainter *painter, const QRectF &exposed);
    void paintAbove(QPainter *painter, const QRectF &exposed);

private:
    using Still = StillPicture;

    struct Place
    {
        QGraphicsItem *item;
        QGraphicsItem *parent;
        double z;
        // The sibling it lay just below: equal stacking values keep their order only so.
        QGraphicsItem *next;
    };

    Still take(const QList<QGraphicsItem *> &run, bool opaque) const;
    void fade(QGraphicsItem *item);
    // Hands the scene's pending changes to the view now; quietly, the view repaints none of them.
    void settleScene(bool quietly);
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
