#pragma once

#include <QGraphicsItem>
#include <QPainterPath>

namespace pitchnote::graphics {

// The selection mark: four triangles pointing at the marker's centre from around it.
class Pointer : public QGraphicsItem
{
public:
    static constexpr double TIP_GAP = 2.0;
    static constexpr double BASE_DEPTH = 18.0;
    static constexpr double HALF_BASE = 8.0;
    static constexpr double ALPHA = 0.6;

    explicit Pointer(int radius, QGraphicsItem *parent = nullptr);

    int radius() const { return _radius; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override { return _arrows; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    int _radius;
    QPainterPath _arrows;
};

} // namespace pitchnote::graphics
