#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace pitchnote::graphics {

// Pictures kept at device resolution: how many device pixels an item unit covers, and a blit
// that puts such a picture one to one onto the device grid.
class DevicePixels
{
public:
    DevicePixels() = delete;

    // Device pixels per item unit under the painter's current transform.
    static double scale(const QPainter &painter);
    // Draws the picture over the area (item units). When the painter only scales and shifts,
    // the picture is snapped to whole device pixels and copied without resampling.
    static void drawImage(QPainter &painter, const QRectF &area, const QImage &image);
};

} // namespace pitchnote::graphics
