#pragma once

#include "pitchnote/balls/BallBase.h"

#include <QPainterPath>

namespace pitchnote::balls {

// A white ball with three curved black seams meeting at its centre.
class TennisBall : public BallBase
{
    Q_OBJECT

public:
    static constexpr quint32 BASE_COLOR = 0xFFFFFF;
    static constexpr int SEAMS = 3;
    static constexpr double SEAM_TURN = 120.0;
    static constexpr double SEAM_BEND = 30.0;
    static constexpr double SEAM_CONTROL = 0.5;

    explicit TennisBall(QGraphicsItem *parent = nullptr);

    void render(double radius) override;
    double radius() const { return _radius; }
    QPainterPath seams() const { return _seams; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    double _radius = 0.0;
    QPainterPath _disc;
    QPainterPath _seams;
};

} // namespace pitchnote::balls
