#include "pitchnote/graphics/DevicePixels.h"

#include <QPainter>
#include <QTransform>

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

void DevicePixels::drawImage(QPainter &painter, const QRectF &area, const QImage &image)
{
    const QTransform device = painter.deviceTransform();
    const bool upright = device.type() <= QTransform::TxScale && device.m11() > 0
        && device.m22() > 0 && !painter.viewTransformEnabled();
    if (upright) {
        const QRectF target = device.mapRect(area);
        if (std::abs(target.width() - image.width()) < SIZE_TOLERANCE
            && std::abs(target.height() - image.height()) < SIZE_TOLERANCE) {
            // Between the world transform and the pixels lie the widget's offset in its window's
            // backing store and the pixel ratio; draw in device pixels through their inverse.
            bool worldInvertible = false;
            bool baseInvertible = false;
            const QTransform worldInverse = painter.worldTransform().inverted(&worldInvertible);
            const QTransform deviceToBase = (worldInverse * device).inverted(&baseInvertible);
            if (worldInvertible && baseInvertible) {
                const QPoint corner(int(std::lround(target.left())),
                                    int(std::lround(target.top())));
                painter.save();
                painter.setWorldTransform(deviceToBase);
                painter.drawImage(corner, image);
                painter.restore();
                return;
            }
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, image);
    painter.restore();
}

} // namespace pitchnote::graphics
