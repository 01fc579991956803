/*
 * Records drawing calls as a list of pieces, each a path with the pen and brush in force when it
 * was begun, and replays them in that order onto a painter. Setting a style only marks it as
 * changed; the next drawing call opens the piece for it, so several style calls in a row leave no
 * unused pieces behind. The pen's position is kept apart from the pieces, so a line can go on
 * across a change of style.
 */
#include "pitchnote/graphics/VectorDrawing.h"

#include <QPainter>

#include <algorithm>

namespace pitchnote::graphics {

namespace {

QColor colorOf(quint32 rgb, double alpha)
{
    // Opacity comes from alpha alone: 0xFF102030 and 0x102030 give the same colour.
    QColor color = QColor::fromRgb(QRgb(rgb & 0xFFFFFF));
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

} // namespace

void VectorDrawing::clear()
{
    _pieces.clear();
    _pen = QPen(Qt::NoPen);
    _brush = QBrush(Qt::NoBrush);
    _at = QPointF();
    _styleChanged = true;
}

bool VectorDrawing::isEmpty() const
{
    // A path that holds nothing but its starting moveTo counts as empty, so moving the pen alone
    // draws nothing.
    return std::all_of(_pieces.begin(), _pieces.end(),
                       [](const Piece &piece) { return piece.path.isEmpty(); });
}

void VectorDrawing::lineStyle(double width, quint32 color, double alpha, Qt::PenCapStyle cap,
                              Qt::PenJoinStyle join)
{
    _pen = QPen(colorOf(color, alpha), width, Qt::SolidLine, cap, join);
    _styleChanged = true;
}

void VectorDrawing::beginFill(quint32 color, double alpha)
{
    _brush = QBrush(colorOf(color, alpha));
    _styleChanged = true;
}

void VectorDrawing::endFill()
{
    _brush = QBrush(Qt::NoBrush);
    _styleChanged = true;
}

void VectorDrawing::startPiece()
{
    Piece piece;
    piece.pen = _pen;
    piece.brush = _brush;
    // Without this a path would begin at (0, 0), and a lineTo right after a change of style would
    // start there.
    piece.path.moveTo(_at);
    _pieces.push_back(std::move(piece));
    _styleChanged = false;
}

VectorDrawing::Piece &VectorDrawing::current()
{
    if (_styleChanged || _pieces.empty())
        startPiece();
    // The reference lasts only until the next piece is pushed, as the vector may then move its
    // contents.
    return _pieces.back();
}

void VectorDrawing::moveTo(const QPointF &point)
{
    _at = point;
    current().path.moveTo(point);
}

void VectorDrawing::lineTo(const QPointF &point)
{
    current().path.lineTo(point);
    _at = point;
}

void VectorDrawing::curveTo(const QPointF &control, const QPointF &end)
{
    current().path.quadTo(control, end);
    _at = end;
}

void VectorDrawing::drawRect(const QRectF &box)
{
    current().path.addRect(box.normalized());
}

void VectorDrawing::drawEllipse(const QRectF &box)
{
    current().path.addEllipse(box.normalized());
}

void VectorDrawing::drawPolygon(const QPolygonF &corners)
{
    current().path.addPolygon(corners);
    // Draws the side from the last corner back to the first, which the corners need not repeat.
    current().path.closeSubpath();
}

QRectF VectorDrawing::bounds() const
{
    QRectF covered;
    for (const Piece &piece : _pieces) {
        if (piece.path.isEmpty())
            continue;
        QRectF box = piece.path.controlPointRect();
        if (piece.pen.style() != Qt::NoPen) {
            // Mitred joints may reach further than half the width.
            const double reach = piece.pen.widthF()
                * (piece.pen.joinStyle() == Qt::MiterJoin ? piece.pen.miterLimit() : 0.5);
            // A round-joined pen 4 wide adds 2 on each side; a mitred one with a limit of 2 adds
            // 8.
            box.adjust(-reach, -reach, reach, reach);
        }
        covered |= box;
    }
    return covered;
}

void VectorDrawing::paint(QPainter &painter) const
{
    for (const Piece &piece : _pieces) {
        if (piece.path.isEmpty())
            continue;
        painter.setPen(piece.pen);
        painter.setBrush(piece.brush);
        painter.drawPath(piece.path);
    }
}

} // namespace pitchnote::graphics
