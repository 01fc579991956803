#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <vector>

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
    // Pictures drawn ahead of a paint share out over at most this many threads.
    static constexpr int MAX_WORKERS = 4;

    // Paints the drawing that `render` keeps within `bounds` (item units).
    void paint(QPainter &painter, const QRectF &bounds, const Renderer &render);
    void drop() { _image = QImage(); }
    // Whether a paint through this device transform blits a picture it has.
    bool isReady(const QTransform &device) const;

    // A picture to draw ahead of the paint that shows it, through the device transform and
    // with the hints of that paint.
    struct Job
    {
        DevicePicture *picture;
        QTransform device;
        QPainter::RenderHints hints;
        QRectF bounds;
        Renderer render;
    };
    // Draws the pictures side by side on the processor's cores: a board just loaded shows many
    // at once. Each renderer must only read what it draws.
    static void prepare(std::vector<Job> jobs);

private:
    // The picture for the device transform; false when it would be too large to keep.
    bool draw(const QTransform &device, QPainter::RenderHints hints, const QRectF &bounds,
              const Renderer &render);

    QImage _image;
    QTransform _turn; // the device transform without its shift
    QRect _covered; // device pixels around the item's origin
};

} // namespace pitchnote::graphics
