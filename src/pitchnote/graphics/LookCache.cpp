#include "pitchnote/graphics/LookCache.h"

#include "pitchnote/graphics/DevicePixels.h"

#include <QCache>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace pitchnote::graphics {

namespace {

// Scales closer than a 4096th of a device pixel per unit draw the same picture.
constexpr double SCALE_STEPS = 4096.0;
constexpr int OPAQUE = 255;
// Clear rows at least this high split a picture into separate tiles (a number and the name
// below it), so that the blank between them is not blended at every blit.
constexpr int TILE_GAP = 4;

struct Key
{
    QString look;
    qint64 scaleX;
    qint64 scaleY;
    int alpha;
    friend bool operator==(const Key &a, const Key &b)
    {
        return std::tie(a.look, a.scaleX, a.scaleY, a.alpha)
            == std::tie(b.look, b.scaleX, b.scaleY, b.alpha);
    }
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.look, key.scaleX, key.scaleY, key.alpha);
}

// The parts of a picture, each placed from the item's origin.
using Tile = DevicePixels::Tile;
using Picture = QList<Tile>;

QCache<Key, Picture> &pictures()
{
    static QCache<Key, Picture> cache(LookCache::MAX_BYTES);
    return cache;
}

int &renders()
{
    static int total = 0;
    return total;
}

void drawDirect(QPainter &painter, const LookCache::Renderer &render)
{
    painter.save();
    render(painter);
    painter.restore();
}

bool rowIsClear(const QImage &image, int y)
{
    const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    return std::all_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 0; });
}

// The rows top to bottom narrowed to the columns that hold ink, or an empty rectangle.
QRect inkOfBand(const QImage &image, int top, int bottom)
{
    int left = image.width();
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Cuts the rendered picture into bands of inked rows, each cropped to its ink.
Picture tilesOf(const QImage &image, const QPoint &corner)
{
    Picture tiles;
    int y = 0;
    while (y < image.height()) {
        while (y < image.height() && rowIsClear(image, y))
            ++y;
        if (y == image.height())
            break;
        const int top = y;
        int bottom = y;
        int clear = 0;
        for (; y < image.height() && clear < TILE_GAP; ++y) {
            if (rowIsClear(image, y)) {
                ++clear;
            } else {
                clear = 0;
                bottom = y;
            }
        }
        const QRect ink = inkOfBand(image, top, bottom);
        tiles.append(Tile { image.copy(ink), corner + ink.topLeft() });
    }
    return tiles;
}

Picture makePicture(const QRect &pixels, double scaleX, double scaleY, double opacity,
                    const LookCache::Renderer &render)
{
    QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(-pixels.left(), -pixels.top());
        painter.scale(scaleX, scaleY);
        // The opacity goes into the picture, so that overlapping parts of one look blend as
        // they would when drawn straight onto the device.
        painter.setOpacity(opacity);
        render(painter);
    }
    ++renders();
    return tilesOf(image, pixels.topLeft());
}

qsizetype bytesOf(const Picture &picture)
{
    qsizetype bytes = 1;
    for (const Tile &tile : picture)
        bytes += tile.image.sizeInBytes();
    return bytes;
}

} // namespace

void LookCache::paint(QPainter &painter, const QString &look, const QRectF &bounds,
                      const Renderer &render)
{
    if (!DevicePixels::isPixelDevice(painter) || !DevicePixels::isUpright(painter)) {
        drawDirect(painter, render);
        return;
    }
    const QTransform device = painter.deviceTransform();
    const double scaleX = device.m11();
    const double scaleY = device.m22();
    const QRect pixels = QRectF(QPointF(bounds.left() * scaleX, bounds.top() * scaleY),
                                QPointF(bounds.right() * scaleX, bounds.bottom() * scaleY))
                             .toAlignedRect();
    if (pixels.isEmpty())
        return;
    if (qint64(pixels.width()) * pixels.height() > MAX_PIXELS) {
        drawDirect(painter, render);
        return;
    }
    const int alpha = int(std::lround(painter.opacity() * OPAQUE));
    if (alpha <= 0)
        return;

    const Key key { look, std::llround(scaleX * SCALE_STEPS), std::llround(scaleY * SCALE_STEPS),
                    alpha };
    const Picture *picture = pictures().object(key);
    if (!picture) {
        auto *made
            = new Picture(makePicture(pixels, scaleX, scaleY, double(alpha) / OPAQUE, render));
        // Never larger than the cache: MAX_PIXELS keeps a picture well under MAX_BYTES.
        pictures().insert(key, made, bytesOf(*made));
        picture = made;
    }

    const QPointF origin = device.map(QPointF(0, 0));
    const QPoint at(int(std::lround(origin.x())), int(std::lround(origin.y())));
    const double opacity = painter.opacity();
    if (opacity != 1.0)
        painter.setOpacity(1.0);
    const bool blitted = DevicePixels::blit(painter, at, *picture);
    if (opacity != 1.0)
        painter.setOpacity(opacity);
    if (!blitted)
        drawDirect(painter, render);
}

void LookCache::clear()
{
    pictures().clear();
}

int LookCache::renderCount()
{
    return renders();
}

} // namespace pitchnote::graphics
