#pragma once

#include <QBrush>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QPen>
#include <QString>

namespace pitchnote::graphics {

// A player's piece: one of eleven shapes in a colour at a radius, drawn around the origin.
// Layers, bottom to top: an invisible touch disc, the counter's shadow and the shape.
class Piece : public QGraphicsItem
{
public:
    static constexpr double THICKNESS = 1.0 / 3.0;

    explicit Piece(QGraphicsItem *parent = nullptr);

    void render(const QString &pieceType, quint32 color, double radius);

    double radius() const { return _radius; }
    quint32 color() const { return _color; }
    double thickness() const { return _thickness; }
    // The shape actually drawn: an unknown name gives "piece", synonyms their main name.
    QString shapeName() const { return _shapeName; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    // The vector drawing of the piece that its kept pictures are made from.
    void paintShape(QPainter &painter) const;

    static QString shapeOf(const QString &pieceType);
    // Whether the piece type draws the solid counter, on which the number lies; on every other
    // shape the number lies on the field.
    static bool isSolid(const QString &pieceType);

private:
    void buildCounter(const QColor &color);
    void buildOutline(const QString &shape, const QColor &color);
    void buildDot(const QColor &color);

    double _radius = 0.0;
    quint32 _color = 0;
    double _thickness = 0.0;
    QString _shapeName;
    // Names the look in the shared picture cache.
    QString _look;

    QPainterPath _touchDisc;
    bool _hasShadow = false;
    QPainterPath _fill;
    QBrush _fillBrush;
    QPainterPath _stroke;
    QPen _strokePen;
    bool _hasHighlight = false;
};

} // namespace pitchnote::graphics
