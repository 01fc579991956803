/*
 * Covers a field with one flat colour or with a repeated grass tile, chosen by the block size. For
 * grass, create() has to run before paint(), which otherwise falls back to the flat colour.
 */
#include "pitchnote/fields/FieldSurface.h"

#include "pitchnote/fields/FieldBase.h"

#include <QBrush>
#include <QPainter>

namespace pitchnote::fields {

FieldSurface::FieldSurface(QRgb colour, int block)
    : _colour(colour)
    , _block(block)
{
}

FieldSurface FieldSurface::plain(QRgb colour)
{
    // Block 0 marks the surface as plain, because isGrass() tests for a block above 0.
    return FieldSurface(colour, 0);
}

FieldSurface FieldSurface::grass(int block)
{
    return FieldSurface(0, block);
}

void FieldSurface::create()
{
    if (!isGrass() || !_tile.isNull())
        return;
    _tile = FieldBase::drawPattern(_block, QColor(GRASS_A_TOP), QColor(GRASS_A_BOTTOM),
                                   QColor(GRASS_B_TOP), QColor(GRASS_B_BOTTOM));
}

void FieldSurface::paint(QPainter &painter, const QRectF &area, int marginY) const
{
    if (!isGrass() || _tile.isNull()) {
        painter.fillRect(area, QColor(_colour));
        return;
    }
    QBrush brush(_tile);
    // The tile is two blocks high, so starting it one block above marginY puts its middle seam on
    // the playing area's top edge.
    brush.setTransform(QTransform::fromTranslate(0, marginY - _block));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(area, brush);
}

} // namespace pitchnote::fields
