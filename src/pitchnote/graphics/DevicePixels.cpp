#include "pitchnote/graphics/DevicePixels.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace pitchnote::graphics {

namespace {

// A picture this close to its area's device size is drawn unscaled.
constexpr double SIZE_TOLERANCE = 0.5;

} // namespace

double DevicePixels::scale(const QPainter &painter)
{
    return std::sqrt(std::abs(painter.deviceTransform().determinant()));
}

double DevicePixels::lineWidth(double units, double scale, double minPixels)
{
    if (!(scale > 0) || !std::isfinite(scale))
        return units;
    return std::max(units, minPixels / scale);
}

bool DevicePixels::isUpright(const QPainter &painter)
{
    const QTransform device = painter.deviceTransform();
    return device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0
        && !painter.viewTransformEnabled();
}

bool DevicePixels::isPixelDevice(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    if (!device)
        return false;
    switch (device->devType()) {
    case QInternal::Image:
    case QInternal::Pixmap:
    case QInternal::Widget:
        return true;
    default:
        return false;
    }
}

bool DevicePixels::blit(QPainter &painter, const QPoint &devicePixel, const QList<Tile> &tiles)
{
    // Between the world transform and the pixels may lie the widget's offset in its window's
    // backing store and the pixel ratio; draw in device pixels through their inverse.
    const QTransform world = painter.worldTransform();
    const QTransform device = painter.deviceTransform();
    QTransform deviceToBase;
    if (device != world) {
        bool worldInvertible = false;
        bool baseInvertible = false;
        const QTransform worldInverse = world.inverted(&worldInvertible);
        deviceToBase = (worldInverse * device).inverted(&baseInvertible);
        if (!worldInvertible || !baseInvertible)
            return false;
    }
    // Put back by hand: a full save and restore of the painter costs more than the blit.
    // Smooth pixmap transforms, even unneeded, send an unscaled image down the raster engine's
    // span path (resampled, and handed to worker threads) instead of a plain blend.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setWorldTransform(deviceToBase);
    for (const Tile &tile : tiles)
        painter.drawImage(devicePixel + tile.corner, tile.image);
    painter.setWorldTransform(world);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return true;
}

void DevicePixels::drawImage(QPainter &painter, const QRectF &area, const QImage &image)
{
    if (isUpright(painter)) {
        const QRectF target = painter.deviceTransform().mapRect(area);
        if (std::abs(target.width() - image.width()) < SIZE_TOLERANCE
            && std::abs(target.height() - image.height()) < SIZE_TOLERANCE) {
            const QPoint corner(int(std::lround(target.left())), int(std::lround(target.top())));
            if (blit(painter, corner, { Tile { image, QPoint(0, 0) } }))
                return;
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, image);
    painter.restore();
}

} // namespace pitchnote::graphics
