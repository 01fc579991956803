#pragma once

#include "pitchnote/balls/RoundBall.h"

#include <QPainterPath>

namespace pitchnote::balls {

// A white ball with black pentagon patches, the rim ones cut off at the ball's edge.
class SoccerBall : public RoundBall
{
    Q_OBJECT

public:
    static constexpr quint32 BASE_COLOR = 0xEEEEEE;
    static constexpr int PATCHES = 5;
    static constexpr double PATCH_SIZE = 1.0 / 3.0;
    static constexpr double CENTRE_PATCH_SIZE = 1.3 / 3.0;

    explicit SoccerBall(QGraphicsItem *parent = nullptr);

    // Circumradius of the rim patches and of the centre patch of the last render.
    int rimPatchRadius() const { return _rimPatchRadius; }
    int centrePatchRadius() const { return _centrePatchRadius; }

protected:
    void renderMarks(double radius) override;
    void paintMarks(QPainter &painter) const override;

private:
    int _rimPatchRadius = 0;
    int _centrePatchRadius = 0;
    QPainterPath _patches;
};

} // namespace pitchnote::balls
