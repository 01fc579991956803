#pragma once

#include "pitchnote/balls/IBall.h"

#include <QGraphicsObject>

namespace pitchnote::balls {

// Display side shared by the three balls: visibility and per-axis scale.
class BallBase : public QGraphicsObject, public IBall
{
    Q_OBJECT

public:
    explicit BallBase(QGraphicsItem *parent = nullptr);

    void setVisible(bool visible) override;
    void setScaleX(double scale) override;
    void setScaleY(double scale) override;
    QGraphicsItem *graphicsItem() override { return this; }

private:
    void applyScale();

    double _scaleX = 1.0;
    double _scaleY = 1.0;
};

} // namespace pitchnote::balls
