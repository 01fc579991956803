#pragma once

#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

namespace pitchnote::graphics {

// Device-pixel pictures of looks, shared by every item that shows the same look: 22 identical
// counters are drawn once and then blitted. A look is named by its owner (shape, colour, text,
// size ...); the picture also depends on the device scale and the painter's opacity, so a change
// of zoom or transparency draws it once more. The least recently used pictures go when the kept
// ones exceed MAX_BYTES.
class LookCache
{
public:
    // Draws the look in item units around the item's origin.
    using Renderer = std::function<void(QPainter &painter)>;

    static constexpr qsizetype MAX_BYTES = qsizetype(32) * 1024 * 1024;
    // A look larger than this on the device is drawn straight to it, never kept.
    static constexpr qint64 MAX_PIXELS = qint64(1024) * 1024;

    LookCache() = delete;

    // Paints the look, which `render` keeps within `bounds` (item units). On a pixel device that
    // the painter reaches upright the kept picture is blitted, its origin snapped to the nearest
    // device pixel; anything else (turned, slanted, a vector device) gets the drawing itself.
    static void paint(QPainter &painter, const QString &look, const QRectF &bounds,
                      const Renderer &render);

    // Forgets every picture, so that the next paints draw them afresh.
    static void clear();
    // How many pictures have been drawn so far.
    static int renderCount();
};

} // namespace pitchnote::graphics
