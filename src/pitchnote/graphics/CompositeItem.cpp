/*
 * Paints a subtree into an image once and blits that image until the zoom changes or invalidate()
 * drops it. paint() takes the area from pictureRect() and hands a transparent picture to the
 * subclass's compose(), which can call paintInner() to walk the hidden container through
 * paintTree(). The picture does not notice changes among the children, so whoever makes them has
 * to call invalidate().
 */
#include "pitchnote/graphics/CompositeItem.h"

#include "pitchnote/graphics/DevicePixels.h"

#include <QGraphicsItemGroup>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace pitchnote::graphics {

namespace {

// A kept picture is reused while the zoom changes by less than this share.
constexpr double SCALE_TOLERANCE = 1e-6;

bool explicitlyHidden(const QGraphicsItem *child)
{
    // Asked relative to the parent because the inner container is hidden, which makes isVisible()
    // false for everything below it.
    return !child->isVisibleTo(child->parentItem());
}

void paintChildren(QPainter &painter, QGraphicsItem *item, bool behind)
{
    const QList<QGraphicsItem *> children = item->childItems();
    for (QGraphicsItem *child : children) {
        const bool stacksBehind = child->flags() & QGraphicsItem::ItemStacksBehindParent;
        if (stacksBehind != behind || explicitlyHidden(child))
            continue;
        painter.save();
        painter.setTransform(child->itemTransform(item), true);
        // Opacity multiplies down the tree: a child at 0.5 inside a parent at 0.5 is painted at
        // 0.25.
        painter.setOpacity(painter.opacity() * child->opacity());
        CompositeItem::paintTree(painter, child);
        painter.restore();
    }
}

} // namespace

CompositeItem::CompositeItem(QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , _inner(new QGraphicsItemGroup(this))
{
    setAcceptedMouseButtons(Qt::NoButton);
    _inner->setFlag(ItemHasNoContents);
    _inner->setAcceptedMouseButtons(Qt::NoButton);
    _inner->setVisible(false);
}

CompositeItem::~CompositeItem() = default;

QGraphicsItem *CompositeItem::inner() const
{
    return _inner;
}

void CompositeItem::invalidate()
{
    // Goes on past this item because an outer composite has these pixels baked into its own
    // picture; inner containers and plain items on the way are stepped over.
    for (QGraphicsItem *item = this; item; item = item->parentItem()) {
        if (auto *composite = dynamic_cast<CompositeItem *>(item))
            composite->dropPicture();
    }
}

void CompositeItem::dropPicture()
{
    prepareGeometryChange();
    _picture = QImage();
    _pictureScale = 0.0;
    update();
}

QRectF CompositeItem::boundingRect() const
{
    return pictureRect();
}

void CompositeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const double scale = DevicePixels::scale(*painter);
    const QRectF area = pictureRect();
    if (scale <= 0 || area.isEmpty())
        return;
    if (_picture.isNull() || std::abs(scale - _pictureScale) > SCALE_TOLERANCE * scale) {
        // Whole pixels, so the picture lands on the device grid one to one.
        const QRect pixels
            = QRectF(area.topLeft() * scale, area.bottomRight() * scale).toAlignedRect();
        _picture = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        _picture.fill(Qt::transparent);
        QTransform toPicture;
        toPicture.translate(-pixels.left(), -pixels.top());
        toPicture.scale(scale, scale);
        compose(_picture, toPicture, scale);
        // The area of the rounded-out pixels, not `area` itself: at scale 2, x from 0.3 to 10.2
        // maps to 0.6 to 20.4, is widened to 0 to 21 and kept as 0 to 10.5, so drawing needs no
        // resampling.
        _pictureArea = QRectF(QPointF(pixels.topLeft()) / scale, QSizeF(pixels.size()) / scale);
        _pictureScale = scale;
    }
    DevicePixels::drawImage(*painter, _pictureArea, _picture);
}

void CompositeItem::paintInner(QPainter &painter) const
{
    paintTree(painter, _inner);
}

void CompositeItem::paintTree(QPainter &painter, QGraphicsItem *item)
{
    // Children flagged to stack behind go down first, then the item, then the rest.
    paintChildren(painter, item, true);
    if (!(item->flags() & ItemHasNoContents)) {
        const QStyleOptionGraphicsItem option;
        painter.save();
        item->paint(&painter, &option, nullptr);
        painter.restore();
    }
    paintChildren(painter, item, false);
}

} // namespace pitchnote::graphics
