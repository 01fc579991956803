#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include <vector>

class QPainter;

namespace pitchnote::graphics {

// A retained vector drawing in the manner of a pen on paper: a line style and an optional fill
// are set, then the pen moves and draws. Each change of style starts a new piece, so a figure's
// redraw is a list of paths that paint() replays.
class VectorDrawing
{
public:
    void clear();
    bool isEmpty() const;

    // Later strokes use this pen until the next call.
    void lineStyle(double width, quint32 color, double alpha = 1.0,
                   Qt::PenCapStyle cap = Qt::RoundCap, Qt::PenJoinStyle join = Qt::RoundJoin);
    // Closed paths drawn until endFill() are filled in the colour.
    void beginFill(quint32 color, double alpha = 1.0);
    void endFill();

    void moveTo(const QPointF &point);
    void lineTo(const QPointF &point);
    void curveTo(const QPointF &control, const QPointF &end);
    void drawRect(const QRectF &box);
    void drawEllipse(const QRectF &box);
    void drawPolygon(const QPolygonF &corners);

    // What the pieces cover, strokes included.
    QRectF bounds() const;
    void paint(QPainter &painter) const;

    struct Piece
    {
        QPainterPath path;
        QPen pen;
        QBrush brush;
    };
    const std::vector<Piece> &pieces() const { return _pieces; }

private:
    Piece &current();
    void startPiece();

    std::vector<Piece> _pieces;
    QPen _pen = QPen(Qt::NoPen);
    QBrush _brush = QBrush(Qt::NoBrush);
    QPointF _at;
    bool _styleChanged = true;
};

} // namespace pitchnote::graphics
