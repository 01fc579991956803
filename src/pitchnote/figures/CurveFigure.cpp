#include "pitchnote/figures/CurveFigure.h"

namespace pitchnote::figures {

CurveFigure::CurveFigure(QGraphicsItem *parent)
    : LineBase(parent)
{
}

void CurveFigure::setControl(double x, double y)
{
    _controlX = x;
    _controlY = y;
    _controled = true;
    requestRedraw();
}

void CurveFigure::render()
{
    const QPointF end(width(), height());
    const QPointF middle = end / 2;
    if (!_controled) {
        _controlX = middle.x();
        _controlY = middle.y();
    }
    _controlPoint = 2 * QPointF(_controlX, _controlY) - middle;
    beginStroke();
    graphics().moveTo(QPointF(0, 0));
    graphics().curveTo(_controlPoint, end);
}

} // namespace pitchnote::figures
