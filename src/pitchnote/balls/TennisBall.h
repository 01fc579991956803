#pragma once

#include "pitchnote/balls/RoundBall.h"

#include <QPainterPath>

namespace pitchnote::balls {

// A white ball with three curved black seams meeting at its centre.
class TennisBall : public RoundBall
{
    Q_OBJECT

public:
    static constexpr quint32 BASE_COLOR = 0xFFFFFF;
    static constexpr int SEAMS = 3;
    static constexpr double SEAM_TURN = 120.0;
    static constexpr double SEAM_BEND = 30.0;
    static constexpr double SEAM_CONTROL = 0.5;

    explicit TennisBall(QGraphicsItem *parent = nullptr);

protected:
    void renderMarks(double radius) override;
    void paintMarks(QPainter &painter) const override;

private:
    QPainterPath _seams;
};

} // namespace pitchnote::balls
