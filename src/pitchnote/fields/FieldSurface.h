#pragma once

#include <QImage>
#include <QRgb>

class QPainter;
class QRectF;

namespace pitchnote::fields {

// What covers a field below its lines: one colour, or striped grass made of a repeated tile.
class FieldSurface
{
public:
    static constexpr QRgb GRASS_A_TOP = 0x009000;
    static constexpr QRgb GRASS_A_BOTTOM = 0x00B200;
    static constexpr QRgb GRASS_B_TOP = 0x008800;
    static constexpr QRgb GRASS_B_BOTTOM = 0x00AA00;

    static FieldSurface plain(QRgb colour);
    // Stripes of `block` field units, a block boundary on the top edge of the playing area.
    static FieldSurface grass(int block);

    // Makes the grass tile; the same tile serves every later paint.
    void create();
    // Covers `area` (field units). `marginY` is where the playing area starts.
    void paint(QPainter &painter, const QRectF &area, int marginY) const;

    bool isGrass() const { return _block > 0; }
    const QImage &tile() const { return _tile; }

private:
    FieldSurface(QRgb colour, int block);

    QRgb _colour;
    int _block;
    QImage _tile;
};

} // namespace pitchnote::fields
