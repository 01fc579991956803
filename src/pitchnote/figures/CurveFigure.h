#pragma once

#include "pitchnote/figures/LineBase.h"
#include "pitchnote/graphics/Bezier.h"

#include <QPointF>

namespace pitchnote::figures {

// A quadratic curve from the item's position to (width, height) through a handle that lies on
// the curve, halfway along it.
class CurveFigure : public LineBase
{
    Q_OBJECT

public:
    explicit CurveFigure(QGraphicsItem *parent = nullptr);

    double controlX() const { return _controlX; }
    double controlY() const { return _controlY; }
    bool controled() const { return _controled; }
    // The quadratic control point of the last redraw.
    QPointF controlPoint() const { return _controlPoint; }
    void setControl(double x, double y);

protected:
    void render() override;

private:
    double _controlX = 0;
    double _controlY = 0;
    bool _controled = false;
    QPointF _controlPoint;
    graphics::Bezier _bezier;
};

} // namespace pitchnote::figures
