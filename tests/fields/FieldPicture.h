#pragma once

#include "pitchnote/fields/FieldBase.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace fieldtest {

// `colour` at `alpha` over an opaque `ground`, as a painter blends it.
inline QRgb blend(QRgb ground, QRgb colour, double alpha)
{
    const auto mix
        = [alpha](int from, int to) { return int(std::lround(from + (to - from) * alpha)); };
    return qRgb(mix(qRed(ground), qRed(colour)), mix(qGreen(ground), qGreen(colour)),
                mix(qBlue(ground), qBlue(colour)));
}

// How far `pixel` has gone from `ground` towards `target`: 0 not at all, 1 all the way.
inline double towards(QRgb pixel, QRgb ground, QRgb target)
{
    const double dr = qRed(target) - qRed(ground);
    const double dg = qGreen(target) - qGreen(ground);
    const double db = qBlue(target) - qBlue(ground);
    const double length = dr * dr + dg * dg + db * db;
    if (length == 0)
        return 0;
    return ((qRed(pixel) - qRed(ground)) * dr + (qGreen(pixel) - qGreen(ground)) * dg
            + (qBlue(pixel) - qBlue(ground)) * db)
        / length;
}

inline int channelDistance(QRgb a, QRgb b)
{
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                      std::abs(qBlue(a) - qBlue(b)) });
}

// A field painted whole into a picture at a scale, read back at field coordinates.
class FieldPicture
{
public:
    FieldPicture(pitchnote::fields::FieldBase &field, double scale)
        : _scale(scale)
        , _marginX(field.marginX())
        , _marginY(field.marginY())
        , _fieldScale(field.fieldScale())
        , _image(int(std::ceil(field.width() * scale)), int(std::ceil(field.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied)
    {
        _image.fill(Qt::magenta);
        field.ensureCreated();
        QPainter painter(&_image);
        painter.scale(scale, scale);
        QStyleOptionGraphicsItem option;
        option.exposedRect = field.boundingRect();
        field.paint(&painter, &option, nullptr);
    }

    const QImage &image() const { return _image; }
    double scale() const { return _scale; }

    // Field units of a point given from the top-left corner of the playing area.
    QPointF units(QPointF playing) const
    {
        return QPointF(_marginX + playing.x() * _fieldScale, _marginY + playing.y() * _fieldScale);
    }
    QPoint pixelOfUnits(QPointF units) const
    {
        return QPoint(int(std::floor(units.x() * _scale)), int(std::floor(units.y() * _scale)));
    }
    QRgb atUnits(QPointF units) const { return pixel(pixelOfUnits(units)); }
    // Colour at a point of the playing area (metres or yards).
    QRgb at(QPointF playing) const { return atUnits(units(playing)); }

    QRgb pixel(QPoint point) const
    {
        const QPoint clamped(std::clamp(point.x(), 0, _image.width() - 1),
                             std::clamp(point.y(), 0, _image.height() - 1));
        return _image.pixel(clamped) & 0xFFFFFF;
    }

    // The strongest step from `ground` towards `target` in the pixels around a point of the
    // playing area: near 1 where a marking of that colour is, near 0 where none is.
    double strength(QPointF playing, QRgb ground, QRgb target, int radius = 1) const
    {
        const QPoint centre = pixelOfUnits(units(playing));
        double strongest = -1;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                strongest
                    = std::max(strongest, towards(pixel(centre + QPoint(dx, dy)), ground, target));
            }
        }
        return strongest;
    }

private:
    double _scale;
    int _marginX;
    int _marginY;
    int _fieldScale;
    QImage _image;
};

} // namespace fieldtest
