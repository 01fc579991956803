#include "pitchnote/boards/DragBackdrop.h"

#include "pitchnote/DeferredPass.h"
#include "pitchnote/boards/Container.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/boards/SlabItem.h"
#include "pitchnote/frames/FrameBase.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

namespace pitchnote::boards {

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
    QList<QList<QGraphicsItem *>> runs(1);
    for (QGraphicsItem *item : std::as_const(order)) {
        if (moving.contains(item)) {
            movers.append(item);
            runs.append(QList<QGraphicsItem *>());
        } else {
            runs.last().append(item);
        }
    }
    if (movers.size() != moving.size())
        return;

    // Pending draw passes belong in the pictures, and what the step itself changed reaches the
    // screen as it is; every picture is planned before anything moves.
    DeferredPass::validateNow();
    settleScene(false);
    _frame = frame;
    _below = take(runs.first(), true);
    _above = take(runs.last(), false);
    std::vector<Still> middles;
    for (int index = 1; index + 1 < runs.size(); ++index)
        middles.push_back(take(runs[index], false));

    _lift = std::make_unique<Container>(&_layer);
    for (int index = 0; index < movers.size(); ++index) {
        QGraphicsItem *item = movers[index];
        const QList<QGraphicsItem *> siblings = item->parentItem()->childItems();
        QGraphicsItem *next = nullptr;
        for (qsizetype at = siblings.indexOf(item) + 1; at < siblings.size() && !next; ++at) {
            if (!moving.contains(siblings[at]) && siblings[at]->zValue() == item->zValue())
                next = siblings[at];
        }
        _places.append({ item, item->parentItem(), item->zValue(), next });
        item->setParentItem(_lift.get());
        item->setZValue(2 * index);
    }
    const QTransform toScene = sceneToDevice().inverted();
    for (int index = 1; index < movers.size(); ++index) {
        Still &still = middles[size_t(index - 1)];
        if (still.isNull())
            continue;
        const QRectF box = toScene.mapRect(QRectF(still.area()));
        auto slab = std::make_unique<SlabItem>(std::move(still), box, _lift.get());
        slab->setZValue(2 * index - 1);
        _slabs.push_back(std::move(slab));
    }
    for (QGraphicsItem *sublayer : _layer.childItems()) {
        if (sublayer != _lift.get())
            fade(sublayer);
    }
    // The board looks as it did.
    settleScene(true);
}

void DragBackdrop::drop(Drop how)
{
    const bool lifted = _frame != nullptr;
    if (lifted && how == Drop::Unchanged)
        settleScene(false);
    _slabs.clear();
    for (const Place &place : std::as_const(_places)) {
        // An item that left the lift meanwhile stays where it went.
        if (place.item->parentItem() != _lift.get())
            continue;
        place.item->setParentItem(place.parent);
        place.item->setZValue(place.z);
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
    if (!lifted)
        return;
    if (how == Drop::Unchanged) {
        settleScene(true);
        return;
    }
    // The scene is unsure where it last drew the items it gets back (see settleScene): the
    // whole board shows the change.
    _view.viewport()->update();
}

void DragBackdrop::settleScene(bool quietly)
{
    QGraphicsScene *scene = _view.scene();
    if (!quietly) {
        QCoreApplication::sendPostedEvents(scene, QEvent::MetaCall);
        return;
    }
    const QGraphicsView::ViewportUpdateMode mode = _view.viewportUpdateMode();
    _view.setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    QCoreApplication::sendPostedEvents(scene, QEvent::MetaCall);
    _view.setViewportUpdateMode(mode);
    // A quiet pass makes the scene forget where it last drew each item it touched, and it
    // repaints a changed item only there: a paint of one pixel walks the tree and records it.
    _view.viewport()->repaint(QRect(0, 0, 1, 1));
}

void DragBackdrop::fade(QGraphicsItem *item)
{
    _faded.append({ item, item->opacity() });
    item->setOpacity(0);
}

DragBackdrop::Still DragBackdrop::take(const QList<QGraphicsItem *> &run, bool opaque) const
{
    const QTransform toDevice = sceneToDevice();
    const QRect device(QPoint(0, 0),
                       _view.viewport()->size() * _view.viewport()->devicePixelRatioF());
    // Each item as it shows now, before the sublayers turn transparent.
    QList<Still::Entry> entries;
    QRect box;
    for (QGraphicsItem *item : run) {
        if (!item->isVisible() || item->opacity() <= 0)
            continue;
        const QRect itemBox = Still::deviceBox(item, toDevice) & device;
        if (itemBox.isEmpty())
            continue;
        entries.append({ item, item->effectiveOpacity(), itemBox });
        box |= itemBox;
    }
    if (opaque)
        box = device;
    if (box.isEmpty())
        return {};
    return Still(std::move(entries), toDevice, box, opaque, int(_view.renderHints()));
}

QTransform DragBackdrop::sceneToDevice() const
{
    const double ratio = _view.viewport()->devicePixelRatioF();
    // The view maps to logical pixels and the ratio turns them into device pixels: at a ratio of
    // 2, logical 100 becomes 200.
    return _view.viewportTransform() * QTransform::fromScale(ratio, ratio);
}

void DragBackdrop::paintBelow(QPainter *painter, const QRectF &exposed)
{
    _below.paint(painter, exposed);
}

void DragBackdrop::paintAbove(QPainter *painter, const QRectF &exposed)
{
    _above.paint(painter, exposed);
}

} // namespace pitchnote::boards
