#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QTransform>

#include <vector>

class QGraphicsItem;
class QPainter;
class QRectF;

namespace pitchnote::boards {

// A still picture of a run of items in the view's device pixels, drawn tile by tile the first
// time a paint needs a tile: taking it costs nothing, and a drag pays only for the few tiles it
// passes. Each item paints itself as the scene would, through its own transform and at the
// opacity it had when the picture was taken.
class StillPicture
{
public:
    static constexpr int TILE = 256;

    struct Entry
    {
        QGraphicsItem *item;
        double opacity;
        QRect box; // device pixels the item and its descendants may touch
    };

    StillPicture() = default;
    // An opaque picture is white under its items; the area is in device pixels.
    StillPicture(QList<Entry> run, const QTransform &sceneToDevice, const QRect &area, bool opaque,
                 int renderHints);

    bool isNull() const { return _area.isEmpty(); }
    QRect area() const { return _area; }

    // Copies the part under the painter's exposed area (world units) one to one.
    void paint(QPainter *painter, const QRectF &exposed);

    // The device pixels an item and its shown descendants may touch.
    static QRect deviceBox(const QGraphicsItem *item, const QTransform &sceneToDevice);

private:
    const QImage &tile(int column, int row);
    void draw(QImage &tile, const QRect &pixels) const;

    QList<Entry> _run;
    QTransform _sceneToDevice;
    QRect _area;
    bool _opaque = false;
    int _renderHints = 0;
    int _columns = 0;
    std::vector<QImage> _tiles;
};

} // namespace pitchnote::boards
