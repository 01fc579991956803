#include "pitchnote/fields/FieldSurface.h"

#include "pitchnote/fields/FieldBase.h"

#include <QBrush>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

// The grass repeats across the picture every `period` pixels: the first column of tiles is
// resampled and copied along each row, whole-pixel copies a part of a pixel off at the seams.
bool repeatAcross(QPainter &painter, QRect pixels, const QBrush &banded, double period)
{
    auto *image = painter.device()->devType() == QInternal::Image
        ? static_cast<QImage *>(painter.device())
        : nullptr;
    if (!image || image->depth() != 32
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver || period < 1)
        return false;
    // Any column may start the repeat: what lies outside the picture is left out.
    pixels &= QRect(QPoint(0, 0), image->size());
    if (pixels.isEmpty())
        return true;
    const int first = std::min(pixels.width(), int(std::ceil(period)));
    fillInBands(painter, QRect(pixels.left(), pixels.top(), first, pixels.height()), banded);
    for (int row = pixels.top(); row <= pixels.bottom(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(image->scanLine(row)) + pixels.left();
        for (int copy = 1;; ++copy) {
            const int from = int(std::lround(copy * period));
            if (from >= pixels.width())
                break;
            const int to = std::min(pixels.width(), int(std::lround((copy + 1) * period)));
            std::copy(line, line + std::min(to - from, first), line + from);
        }
    }
    return true;
}

void fillGrass(QPainter &painter, const QRectF &area, const QBrush &brush, int block)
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
    painter.setWorldTransform(painter.deviceTransform().inverted());
    // Upright, a tile's width runs along the rows.
    const bool upright = toPixels.type() <= QTransform::TxScale && toPixels.m11() > 0;
    if (!upright || !repeatAcross(painter, pixels, banded, block * toPixels.m11()))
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
        fillGrass(painter, area, brush, _block);
    else
        painter.fillRect(area, brush);
}

} // namespace pitchnote::fields
