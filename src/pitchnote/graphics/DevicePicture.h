#pragma once

#include <QImage>
#include <QRectF>
#include <QTransform>

#include <functional>

class QPainter;

namespace pitchnote::graphics {

// One item's drawing kept as a picture in the device's own pixels and orientation, upright or
// turned by quarter turns, so that a repaint, or a move by any distance, is a blit. Stroking and
// filling paths goes through span fills that the raster engine hands to worker threads; a blit
// does not. Dropped by the owner whenever its drawing changes.
class DevicePicture
{
public:
    using Renderer = std::function<void(QPainter &painter)>;

    // Pictures larger than this on the device are not kept; the drawing goes straight to it.
    static constexpr qint64 MAX_PIXELS = qint64(1024) * 1024;

    // Paints the drawing that `render` keeps within `bounds` (item units).
    void paint(QPainter &painter, const QRectF &bounds, const Renderer &render);
    void drop() { _image = QImage(); }

private:
    QImage _image;
    QTransform _turn; // the device transform without its shift
    QRect _covered; // device pixels around the item's origin
};

} // namespace pitchnote::graphics
