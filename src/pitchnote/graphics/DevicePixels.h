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

    // The narrowest a mark's line or edge may show: a line of one pixel that straddles two is
    // drawn as two faint halves, while one and a half always cover most of one pixel.
    static constexpr double MIN_LINE_PIXELS = 1.5;
    // A dark rim round a light disc: two pixels, so that one of them is wholly dark at any angle
    // and no pixel of it fades into the light fill.
    static constexpr double MIN_RIM_PIXELS = 2;
    // A dark edge round marks drawn over the field, so that light marks show on white grounds.
    static constexpr quint32 EDGE_COLOR = 0x000000;

    DevicePixels() = delete;

    // A line `units` wide in item units, widened where the device, at `scale` pixels per unit,
    // would show less than `minPixels` of it.
    static double lineWidth(double units, double scale, double minPixels = MIN_LINE_PIXELS);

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
