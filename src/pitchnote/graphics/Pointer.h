#pragma once

#include <QGraphicsItem>
#include <QPainterPath>

namespace pitchnote::graphics {

// The selection mark: four triangles pointing at the marker's centre from around it. It shares
// the label sublayer with the names and lies above them; a thin light edge keeps it apart from
// dark shadows and dark fields.
class Pointer : public QGraphicsItem
{
public:
    static constexpr double TIP_GAP = 2.0;
    static constexpr double BASE_DEPTH = 18.0;
    static constexpr double HALF_BASE = 8.0;
    static constexpr double ALPHA = 0.6;
    static constexpr double EDGE_WIDTH = 1.0;
    static constexpr double EDGE_ALPHA = 0.9;
    // Above the labels beside it, which keep the default of 0.
    static constexpr double STACKING = 1.0;

    explicit Pointer(int radius, QGraphicsItem *parent = nullptr);

    int radius() const { return _radius; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override { return _arrows; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    // The vector drawing that the kept picture is made of.
    void paintShape(QPainter &painter) const;

private:
    int _radius;
    QPainterPath _arrows;
    // A band just outside the arrows, so that it leaves their translucent black untouched.
    mutable QPainterPath _edge;
};

} // namespace pitchnote::graphics
