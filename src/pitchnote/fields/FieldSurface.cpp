#include "pitchnote/fields/FieldSurface.h"

#include "pitchnote/fields/FieldBase.h"

#include <QBrush>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pitchnote::fields {

namespace {

// Qt's raster engine hands a resampled fill of more than about a hundred rows to a pool of
// worker threads. The grass is drawn once per field picture, where starting them costs more
// than the fill; bands this high stay on the painting thread.
constexpr int BAND_ROWS = 64;

bool onPixels(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    if (!device)
        return false;
    const int type = device->devType();
    return type == QInternal::Image || type == QInternal::Pixmap || type == QInternal::Widget;
}

// Fills `area` as one fill would, in bands of device rows, the brush held to the same pixels.
void fillInBands(QPainter &painter, const QRect &pixels, const QBrush &banded)
{
    for (int top = pixels.top(); top <= pixels.bottom(); top += BAND_ROWS) {
        const int rows = std::min(BAND_ROWS, pixels.bottom() + 1 - top);
        painter.fillRect(QRect(pixels.left(), top, pixels.width(), rows), banded);
    }
}

// Where a pixel's centre samples a tile `size` long that repeats, `scale` pixels to a tile
// pixel and `offset` the tile's place: the two tile pixels it lies between and how far along.
struct Sample
{
    int before;
    int after;
    int weight; // of `after`, 0 to 256
};

Sample sampleAt(int pixel, double scale, double offset, int size)
{
    const double along = (pixel + 0.5 - offset) / scale - 0.5;
    const double floor = std::floor(along);
    const int before = int(std::fmod(floor, double(size)) + size) % size;
    return { before, (before + 1) % size, int(std::lround((along - floor) * 256)) };
}

QRgb mix(QRgb a, QRgb b, int weight)
{
    const auto channel = [weight](int x, int y) { return (x * (256 - weight) + y * weight) >> 8; };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
                channel(qBlue(a), qBlue(b)));
}

// The grass of pixel columns [left, left + width) and the given rows, resampled from the tile
// through `toPixels` (tile to device pixels, upright): every pixel from its own place alone, so
// that any part of the field drawn on its own has the same pixels as the whole.
QImage resampledColumn(const QImage &tile, const QTransform &toPixels, int left, int width, int top,
                       int height)
{
    QImage column(width, height, QImage::Format_RGB32);
    if (column.isNull())
        return column;
    std::vector<Sample> across(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        across[size_t(x)] = sampleAt(left + x, toPixels.m11(), toPixels.dx(), tile.width());
    // Each row mixes its two tile rows once, then along the row from that mix.
    std::vector<QRgb> between(static_cast<size_t>(tile.width()));
    for (int y = 0; y < height; ++y) {
        const Sample down = sampleAt(top + y, toPixels.m22(), toPixels.dy(), tile.height());
        const auto *above = reinterpret_cast<const QRgb *>(tile.constScanLine(down.before));
        const auto *below = reinterpret_cast<const QRgb *>(tile.constScanLine(down.after));
        for (int x = 0; x < tile.width(); ++x)
            between[size_t(x)] = mix(above[x], below[x], down.weight);
        auto *line = reinterpret_cast<QRgb *>(column.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const Sample &side = across[size_t(x)];
            line[x] = mix(between[size_t(side.before)], between[size_t(side.after)], side.weight);
        }
    }
    return column;
}

// The grass repeats across every `period` pixels: one column of tiles is resampled into a
// picture of its own and copied along the rows, each copy on the whole pixel nearest its place.
// The copies keep their places however much of the area the device shows, so that a part drawn
// alone (a tile of a still picture) matches the whole.
bool repeatAcross(QPainter &painter, const QRect &pixels, const QRect &reach, const QImage &tile,
                  const QTransform &tileToPixels)
{
    const double period = tile.width() * tileToPixels.m11();
    if (period < 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QRect rows = pixels & QRect(pixels.left(), reach.top(), pixels.width(), reach.height());
    if (rows.isEmpty() || !rows.intersects(reach))
        return true;
    const int first = std::min(pixels.width(), int(std::ceil(period)));
    const QImage column
        = resampledColumn(tile, tileToPixels, rows.left(), first, rows.top(), rows.height());
    if (column.isNull())
        return false;
    // Whole-pixel copies: the smooth hint would send them down Qt's resampling path.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int copy = 0;; ++copy) {
        const int from = int(std::lround(copy * period));
        if (from >= pixels.width() || pixels.left() + from > reach.right())
            break;
        const int to = std::min(pixels.width(), int(std::lround((copy + 1) * period)));
        const QRect placed(pixels.left() + from, rows.top(), std::min(to - from, first),
                           rows.height());
        if (placed.intersects(reach))
            painter.drawImage(placed.topLeft(), column, QRect(QPoint(0, 0), placed.size()));
    }
    return true;
}

void fillGrass(QPainter &painter, const QRectF &area, const QBrush &brush, const QImage &tile)
{
    const QTransform toPixels = painter.deviceTransform();
    const bool axisAligned = (qFuzzyIsNull(toPixels.m12()) && qFuzzyIsNull(toPixels.m21()))
        || (qFuzzyIsNull(toPixels.m11()) && qFuzzyIsNull(toPixels.m22()));
    if (toPixels.type() == QTransform::TxProject || !axisAligned || !toPixels.isInvertible()) {
        painter.fillRect(area, brush);
        return;
    }
    // The corners round to pixels as Qt rounds a scaled rectangle's.
    const QRectF mapped = toPixels.mapRect(area);
    const QRect pixels(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                       QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
    QBrush banded(brush);
    banded.setTransform(brush.transform() * toPixels);
    painter.save();
    painter.resetTransform();
    const QTransform devicePart = painter.deviceTransform();
    const QPaintDevice *device = painter.device();
    const QRect reach
        = devicePart.mapRect(QRectF(0, 0, device->width(), device->height())).toAlignedRect();
    painter.setWorldTransform(devicePart.inverted());
    // Upright, a tile's width runs along the rows.
    const bool upright = toPixels.type() <= QTransform::TxScale && toPixels.m11() > 0;
    if (!upright || !repeatAcross(painter, pixels, reach, tile, banded.transform()))
        fillInBands(painter, pixels, banded);
    painter.restore();
}

} // namespace

FieldSurface::FieldSurface(QRgb colour, int block)
    : _colour(colour)
    , _block(block)
{
}

FieldSurface FieldSurface::plain(QRgb colour)
{
    // Block 0 marks the surface as plain, because isGrass() tests for a block above 0.
    return FieldSurface(colour, 0);
}

FieldSurface FieldSurface::grass(int block)
{
    return FieldSurface(0, block);
}

void FieldSurface::create()
{
    if (!isGrass() || !_tile.isNull())
        return;
    _tile = FieldBase::drawPattern(_block, QColor(GRASS_A_TOP), QColor(GRASS_A_BOTTOM),
                                   QColor(GRASS_B_TOP), QColor(GRASS_B_BOTTOM));
}

void FieldSurface::paint(QPainter &painter, const QRectF &area, int marginY) const
{
    if (!isGrass() || _tile.isNull()) {
        painter.fillRect(area, QColor(_colour));
        return;
    }
    QBrush brush(_tile);
    brush.setTransform(QTransform::fromTranslate(0, marginY - _block));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (onPixels(painter))
        fillGrass(painter, area, brush, _tile);
    else
        painter.fillRect(area, brush);
}

} // namespace pitchnote::fields
