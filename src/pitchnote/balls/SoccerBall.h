#pragma once

#include "pitchnote/balls/BallBase.h"

#include <QPainterPath>

namespace pitchnote::balls {

// A white ball with black pentagon patches, the rim ones cut off at the ball's edge.
class SoccerBall : public BallBase
{
    Q_OBJECT

public:
    static constexpr quint32 BASE_COLOR = 0xEEEEEE;
    static constexpr int PATCHES = 5;
    static constexpr double PATCH_SIZE = 1.0 / 3.0;
    static constexpr double CENTRE_PATCH_SIZE = 1.3 / 3.0;

    explicit SoccerBall(QGraphicsItem *parent = nullptr);

    void render(double radius) override;
    double radius() const { return _radius; }
    // Circumradius of the rim patches and of the centre patch of the last render.
    int rimPatchRadius() const { return _rimPatchRadius; }
    int centrePatchRadius() const { return _centrePatchRadius; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    double _radius = 0.0;
    int _rimPatchRadius = 0;
    int _centrePatchRadius = 0;
    QPainterPath _mask;
    QPainterPath _patches;
};

} // namespace pitchnote::balls
