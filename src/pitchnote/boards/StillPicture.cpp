/*
 * Paints a run of graphics items into square tiles and copies those to a painter. paint() turns
 * the exposed area into device pixels, finds the cells it touches and asks tile() for each; a tile
 * not yet drawn is filled by draw(), which walks the item trees through paintTree() and
 * paintChildren(). A drawn tile is kept, so later changes to the items don't reach it. The item
 * pointers in the run must stay valid while tiles may still be drawn.
 */
#include "pitchnote/boards/StillPicture.h"

#include <QGraphicsItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <utility>

namespace pitchnote::boards {

namespace {

// What antialiasing may draw beyond an item's bounding box, as the scene allows for it.
constexpr int BLEED = 2;

bool shown(const QGraphicsItem *item)
{
    return item->isVisible() && item->opacity() > 0;
}

// Declared ahead because paintChildren() and paintTree() call each other.
void paintTree(QPainter &painter, QGraphicsItem *item, const QTransform &sceneToTile,
               double opacity, const QRect &tile);

void paintChildren(QPainter &painter, QGraphicsItem *item, const QTransform &sceneToTile,
                   double opacity, const QRect &tile, bool behind)
{
    for (QGraphicsItem *child : item->childItems()) {
        const bool stacksBehind = child->flags() & QGraphicsItem::ItemStacksBehindParent;
        // The device box covers the descendants too, so a child outside the tile is skipped with
        // its whole subtree.
        if (stacksBehind != behind || !shown(child)
            || !StillPicture::deviceBox(child, sceneToTile).intersects(tile))
            continue;
        // Opacity multiplies on the way down: a child at 0.5 under a parent at 0.5 is painted at
        // 0.25.
        paintTree(painter, child, sceneToTile, opacity * child->opacity(), tile);
    }
}

// The scene's own order: children stacked behind, the item, the other children.
void paintTree(QPainter &painter, QGraphicsItem *item, const QTransform &sceneToTile,
               double opacity, const QRect &tile)
{
    paintChildren(painter, item, sceneToTile, opacity, tile, true);
    if (!(item->flags() & QGraphicsItem::ItemHasNoContents)) {
        QStyleOptionGraphicsItem option;
        option.exposedRect = item->boundingRect();
        option.rect = option.exposedRect.toAlignedRect();
        option.state = item->isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
        // An item may leave its own pen, brush or transform on the painter; restoring keeps them
        // from the next item.
        painter.save();
        painter.setTransform(item->sceneTransform() * sceneToTile);
        painter.setOpacity(opacity);
        item->paint(&painter, &option, nullptr);
        painter.restore();
    }
    paintChildren(painter, item, sceneToTile, opacity, tile, false);
}

} // namespace

StillPicture::StillPicture(QList<Entry> run, const QTransform &sceneToDevice, const QRect &area,
                           bool opaque, int renderHints)
    : _run(std::move(run))
    , _sceneToDevice(sceneToDevice)
    , _area(area)
    , _opaque(opaque)
    , _renderHints(renderHints)
{
    if (_area.isEmpty())
        return;
    // Rounds up so a partial tile gets a cell: a width of 600 gives (600 + 255) / 256 = 3 columns,
    // the last 88 pixels wide.
    _columns = (_area.width() + TILE - 1) / TILE;
    const int rows = (_area.height() + TILE - 1) / TILE;
    _tiles.resize(size_t(_columns) * size_t(rows));
}

QRect StillPicture::deviceBox(const QGraphicsItem *item, const QTransform &sceneToDevice)
{
    // The mapped box is rounded outward, then widened by BLEED: x from 10.4 to 20.2 becomes pixels
    // 10 to 20, then 8 to 22.
    const QRectF local = item->boundingRect() | item->childrenBoundingRect();
    return (item->sceneTransform() * sceneToDevice)
        .mapRect(local)
        .toAlignedRect()
        .adjusted(-BLEED, -BLEED, BLEED, BLEED);
}

const QImage &StillPicture::tile(int column, int row)
{
    // A null image marks a tile not drawn yet. The index is row by row, so column and row must lie
    // within the grid.
    QImage &image = _tiles[size_t(row) * size_t(_columns) + size_t(column)];
    if (!image.isNull())
        return image;
    const QRect pixels
        = QRect(_area.topLeft() + QPoint(column, row) * TILE, QSize(TILE, TILE)) & _area;
    image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is filled before anything is drawn on it.
    image.fill(_opaque ? Qt::white : Qt::transparent);
    draw(image, pixels);
    return image;
}

void StillPicture::draw(QImage &image, const QRect &pixels) const
{
    // Moves the tile's corner to the image's origin, so items keep their device position whichever
    // tile they fall in.
    const QTransform sceneToTile
        = _sceneToDevice * QTransform::fromTranslate(-pixels.x(), -pixels.y());
    const QRect whole(QPoint(0, 0), pixels.size());
    QPainter painter(&image);
    painter.setRenderHints(QPainter::RenderHints(_renderHints));
    painter.setClipRect(whole);
    for (const Entry &entry : _run) {
        if (entry.box.intersects(pixels))
            paintTree(painter, entry.item, sceneToTile, entry.opacity, whole);
    }
}

void StillPicture::paint(QPainter *painter, const QRectF &exposed)
{
    if (isNull())
        return;
    // Cutting to the area keeps the cell indexes below from going negative or past the last tile.
    const QRect device = painter->deviceTransform().mapRect(exposed).toAlignedRect() & _area;
    if (device.isEmpty())
        return;
    const double ratio = painter->device()->devicePixelRatioF();
    painter->save();
    // World units become device pixels: the tiles land one to one.
    painter->setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Counted from the area's corner, as the tiles are. With the area starting at x 100 and device
    // pixels 400 to 700, cells run from 300 to 600, so columns 1 and 2 are visited. Column 1
    // starts at pixel 356, and its copy begins 44 pixels into the tile.
    const QRect cells = device.translated(-_area.topLeft());
    for (int row = cells.top() / TILE; row <= cells.bottom() / TILE; ++row) {
        for (int column = cells.left() / TILE; column <= cells.right() / TILE; ++column) {
            const QRect pixels
                = QRect(_area.topLeft() + QPoint(column, row) * TILE, QSize(TILE, TILE)) & device;
            if (pixels.isEmpty())
                continue;
            const QPoint corner = _area.topLeft() + QPoint(column, row) * TILE;
            painter->drawImage(QRectF(pixels), tile(column, row),
                               QRectF(pixels.translated(-corner)));
        }
    }
    painter->restore();
}

} // namespace pitchnote::boards
