/*
 * Speeds up dragging by replacing everything that does not move with still pictures. lift splits
 * the drawing order at the moving items, renders each stretch between them, moves the items into a
 * temporary container and fades the real sublayers; the view then paints the lowest and highest
 * pictures as its background and foreground. drop undoes all of this and must run before anyone
 * relies on the items' usual parents, z values or opacities.
 */
#include "pitchnote/boards/DragBackdrop.h"

#include "pitchnote/DeferredPass.h"
#include "pitchnote/boards/Container.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/boards/SlabItem.h"
#include "pitchnote/frames/FrameBase.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

namespace pitchnote::boards {

namespace {

bool anyVisible(const QList<QGraphicsItem *> &run)
{
    for (const QGraphicsItem *item : run) {
        if (item->isVisible() && item->opacity() > 0)
            return true;
    }
    return false;
}

// Includes the children's boxes, as they may reach beyond the item's own; hidden items add
// nothing.
QRectF sceneBoxOf(const QList<QGraphicsItem *> &run)
{
    QRectF box;
    for (const QGraphicsItem *item : run) {
        if (item->isVisible())
            box |= item->mapRectToScene(item->boundingRect() | item->childrenBoundingRect());
    }
    return box;
}

} // namespace

DragBackdrop::DragBackdrop(QGraphicsView &view, Layer &layer)
    : _view(view)
    , _layer(layer)
{
}

DragBackdrop::~DragBackdrop()
{
    drop();
}

void DragBackdrop::lift(frames::FrameBase *frame)
{
    drop();
    if (!frame || !_view.scene())
        return;
    QList<QGraphicsItem *> moving { frame };
    moving += frame->companions();
    QList<QGraphicsItem *> holders;
    // Each moving item must sit in a direct child of the layer. Otherwise nothing is lifted, and
    // nothing has been altered yet.
    for (QGraphicsItem *item : std::as_const(moving)) {
        QGraphicsItem *holder = item->parentItem();
        if (!holder || holder->parentItem() != &_layer)
            return;
        if (!holders.contains(holder))
            holders.append(holder);
    }

    // The drawing order: the layer stack's sublayers, those holding moving items opened up.
    QList<QGraphicsItem *> order;
    for (QGraphicsItem *sublayer : _layer.childItems()) {
        if (holders.contains(sublayer))
            order += sublayer->childItems();
        else
            order.append(sublayer);
    }
    QList<QGraphicsItem *> movers;
    // There is one run more than there are movers. The order A, M, B, N, C gives movers M and N
    // and the runs A, B and C; neighbouring movers leave an empty run between them.
    QList<QList<QGraphicsItem *>> runs(1);
    for (QGraphicsItem *item : std::as_const(order)) {
        if (moving.contains(item)) {
            movers.append(item);
            runs.append(QList<QGraphicsItem *>());
        } else {
            runs.last().append(item);
        }
    }
    // The counts differ if a moving item was listed twice or not found in the drawing order.
    if (movers.size() != moving.size())
        return;

    // Pending draw passes belong in the pictures; every picture is taken before anything moves.
    DeferredPass::validateNow();
    _frame = frame;
    // Only the lowest picture is opaque, as it replaces the whole viewport background; the others
    // must let what lies beneath show through.
    _below = take(runs.first(), order, true);
    _above = take(runs.last(), order, false);
    std::vector<Still> middles;
    for (int index = 1; index + 1 < runs.size(); ++index)
        middles.push_back(take(runs[index], order, false));

    _lift = std::make_unique<Container>(&_layer);
    for (int index = 0; index < movers.size(); ++index) {
        QGraphicsItem *item = movers[index];
        // Read afresh for each mover, since earlier ones have already left this parent. The next
        // unmoved sibling of equal z marks the place to return to; null means the item was the
        // last of its z.
        const QList<QGraphicsItem *> siblings = item->parentItem()->childItems();
        QGraphicsItem *next = nullptr;
        for (qsizetype at = siblings.indexOf(item) + 1; at < siblings.size() && !next; ++at) {
            if (!moving.contains(siblings[at]) && siblings[at]->zValue() == item->zValue())
                next = siblings[at];
        }
        _places.append({ item, item->parentItem(), item->zValue(), next });
        item->setParentItem(_lift.get());
        // Movers get even z values and slabs the odd ones between: the slab from the run between
        // movers 0 and 1 gets 2 * 1 - 1 = 1.
        item->setZValue(2 * index);
    }
    const QTransform toScene = sceneToDevice().inverted();
    for (int index = 1; index < movers.size(); ++index) {
        Still &still = middles[size_t(index - 1)];
        if (still.picture.isNull())
            continue;
        // Worked out before the picture is moved into the slab, as its size is needed here.
        const QRectF box
            = toScene.mapRect(QRectF(QPointF(still.origin), QSizeF(still.picture.size())));
        auto slab
            = std::make_unique<SlabItem>(std::move(still.picture), still.origin, box, _lift.get());
        slab->setZValue(2 * index - 1);
        _slabs.push_back(std::move(slab));
    }
    // The movers now hang under the lift, so fading their former sublayers does not touch them.
    for (QGraphicsItem *sublayer : _layer.childItems()) {
        if (sublayer != _lift.get())
            fade(sublayer);
    }
}

// Slabs go first because they are children of the lift, which would otherwise delete them as well;
// for the same reason the items leave before the lift is reset. With nothing lifted the loops are
// empty, so it can be called at any time.
void DragBackdrop::drop()
{
    _slabs.clear();
    for (const Place &place : std::as_const(_places)) {
        // An item that left the lift meanwhile stays where it went.
        if (place.item->parentItem() != _lift.get())
            continue;
        place.item->setParentItem(place.parent);
        place.item->setZValue(place.z);
        // stackBefore works only between siblings of equal z, so parent and z are restored first.
        // Going in drawing order, two movers with the same next sibling keep their order.
        if (place.next && place.next->parentItem() == place.parent)
            place.item->stackBefore(place.next);
    }
    _places.clear();
    _lift.reset();
    for (const auto &[item, opacity] : std::as_const(_faded))
        item->setOpacity(opacity);
    _faded.clear();
    _below = {};
    _above = {};
    _frame = nullptr;
}

void DragBackdrop::fade(QGraphicsItem *item)
{
    _faded.append({ item, item->opacity() });
    item->setOpacity(0);
}

// Renders the scene with every item of the order outside the run at opacity 0, then restores the
// opacities. A see-through picture with nothing to show comes back null, which lift and blit skip.
DragBackdrop::Still DragBackdrop::take(const QList<QGraphicsItem *> &run,
                                       const QList<QGraphicsItem *> &all, bool opaque)
{
    if (!opaque && !anyVisible(run))
        return {};
    const QTransform toDevice = sceneToDevice();
    QRect device(QPoint(0, 0), _view.viewport()->size() * _view.viewport()->devicePixelRatioF());
    // Cuts the picture to the run's box, two device pixels wider on each side, within the
    // viewport.
    if (!opaque)
        device &= toDevice.mapRect(sceneBoxOf(run)).toAlignedRect().adjusted(-2, -2, 2, 2);
    if (device.isEmpty())
        return {};

    QList<QPair<QGraphicsItem *, double>> hidden;
    for (QGraphicsItem *item : all) {
        if (!run.contains(item)) {
            hidden.append({ item, item->opacity() });
            item->setOpacity(0);
        }
    }
    QImage picture(device.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(opaque ? Qt::white : Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(_view.renderHints());
    // Moves the cut-out's corner to the picture's origin: with a corner at (100, 40), device point
    // (120, 50) lands on (20, 10).
    painter.setTransform(toDevice * QTransform::fromTranslate(-device.x(), -device.y()));
    const QRectF box = _view.sceneRect();
    // Source and target are the same rectangle, so render adds no scaling to the painter's
    // transform.
    _view.scene()->render(&painter, box, box, Qt::IgnoreAspectRatio);
    painter.end();
    for (const auto &[item, opacity] : std::as_const(hidden))
        item->setOpacity(opacity);
    return { picture, device.topLeft() };
}

QTransform DragBackdrop::sceneToDevice() const
{
    const double ratio = _view.viewport()->devicePixelRatioF();
    // The view maps to logical pixels and the ratio turns them into device pixels: at a ratio of
    // 2, logical 100 becomes 200.
    return _view.viewportTransform() * QTransform::fromScale(ratio, ratio);
}

void DragBackdrop::paintBelow(QPainter *painter, const QRectF &exposed) const
{
    blit(painter, exposed, _below.picture, _below.origin);
}

void DragBackdrop::paintAbove(QPainter *painter, const QRectF &exposed) const
{
    blit(painter, exposed, _above.picture, _above.origin);
}

void DragBackdrop::blit(QPainter *painter, const QRectF &exposed, const QImage &picture,
                        const QPoint &origin)
{
    if (picture.isNull())
        return;
    // Limits the copy to the exposed part that the picture covers.
    const QRect device = painter->deviceTransform().mapRect(exposed).toAlignedRect()
        & QRect(origin, picture.size());
    if (device.isEmpty())
        return;
    const double ratio = painter->device()->devicePixelRatioF();
    painter->save();
    // World units become device pixels: the picture lands one to one.
    painter->setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The source is the target moved back by the origin, so both have the same size and no pixel
    // is rescaled.
    painter->drawImage(QRectF(device), picture, QRectF(device.translated(-origin)));
    painter->restore();
}

} // namespace pitchnote::boards
