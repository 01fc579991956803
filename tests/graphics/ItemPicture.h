#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRgb>

#include <algorithm>
#include <cmath>

// A picture of one item with its children, rendered through a scene at a zoom, with the item's
// origin at the picture's centre. Colours are read back at item coordinates.
class ItemPicture
{
public:
    ItemPicture(QGraphicsItem *item, double halfSide, double zoom,
                const QColor &background = Qt::transparent)
        : _halfSide(halfSide)
        , _zoom(zoom)
    {
        const int side = int(std::lround(2 * halfSide * zoom));
        _image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        _image.fill(background);
        QGraphicsScene scene;
        const QPointF oldPos = item->pos();
        item->setPos(0, 0);
        scene.addItem(item);
        QPainter painter(&_image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(), QRectF(-halfSide, -halfSide, 2 * halfSide, 2 * halfSide));
        painter.end();
        scene.removeItem(item);
        item->setPos(oldPos);
    }

    const QImage &image() const { return _image; }

    // The unpremultiplied colour of the pixel under the point.
    QColor at(double x, double y) const
    {
        const QPoint pixel = pixelOf(x, y);
        if (!_image.rect().contains(pixel))
            return Qt::transparent;
        return QColor::fromRgba(qUnpremultiply(_image.pixel(pixel)));
    }

    // The darkest opaque-enough pixel within `reach` units of the point: for hairlines.
    QColor darkestNear(double x, double y, double reach) const
    {
        QColor darkest = Qt::white;
        const int steps = int(std::ceil(reach * _zoom));
        const QPoint centre = pixelOf(x, y);
        for (int dy = -steps; dy <= steps; ++dy) {
            for (int dx = -steps; dx <= steps; ++dx) {
                const QPoint pixel = centre + QPoint(dx, dy);
                if (!_image.rect().contains(pixel))
                    continue;
                const QColor colour = QColor::fromRgba(qUnpremultiply(_image.pixel(pixel)));
                if (colour.alpha() > 0 && colour.lightness() < darkest.lightness())
                    darkest = colour;
            }
        }
        return darkest;
    }

    // Whether any pixel in the rectangle (item units) differs from the background.
    bool inkIn(const QRectF &area, const QColor &background = Qt::transparent) const
    {
        const QRgb plain = qPremultiply(background.rgba());
        const QPoint from = pixelOf(area.left(), area.top());
        const QPoint to = pixelOf(area.right(), area.bottom());
        for (int y = std::max(0, from.y()); y <= std::min(_image.height() - 1, to.y()); ++y) {
            for (int x = std::max(0, from.x()); x <= std::min(_image.width() - 1, to.x()); ++x) {
                if (_image.pixel(x, y) != plain)
                    return true;
            }
        }
        return false;
    }

private:
    QPoint pixelOf(double x, double y) const
    {
        return QPoint(int(std::floor((x + _halfSide) * _zoom)),
                      int(std::floor((y + _halfSide) * _zoom)));
    }

    double _halfSide;
    double _zoom;
    QImage _image;
};
