#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRectF>

class QPainter;

namespace pitchnote::graphics {

// Pictures kept at device resolution: how many device pixels an item unit covers, and a blit
// that puts such a picture one to one onto the device grid.
class DevicePixels
{
public:
    // A picture and where its top-left pixel lies from a point on the device.
    struct Tile
    {
        QImage image;
        QPoint corner;
    };

    DevicePixels() = delete;

    // Device pixels per item unit under the painter's current transform.
    static double scale(const QPainter &painter);
    // Whether the painter only scales and shifts item units onto the pixels, unmirrored.
    static bool isUpright(const QPainter &painter);
    // Whether the painter draws pixels (a picture or a screen) rather than recording vectors.
    static bool isPixelDevice(const QPainter &painter);
    // Copies the pictures unscaled at the painter's opacity, each placed from the device pixel;
    // false when the painter's transform gives no way back to the pixels.
    static bool blit(QPainter &painter, const QPoint &devicePixel, const QList<Tile> &tiles);
    // Draws the picture over the area (item units). When the painter only scales and shifts,
    // the picture is snapped to whole device pixels and copied without resampling.
    static void drawImage(QPainter &painter, const QRectF &area, const QImage &image);
};

} // namespace pitchnote::graphics
