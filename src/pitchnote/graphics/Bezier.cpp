#include "pitchnote/graphics/Bezier.h"

namespace pitchnote::graphics {

Bezier::Bezier()
    : _table(SEGMENTS + 1)
{
}

void Bezier::setStartPoint(double x, double y)
{
    _start = QPointF(x, y);
}

void Bezier::setEndPoint(double x, double y)
{
    _end = QPointF(x, y);
}

void Bezier::setControlPoint(double x, double y)
{
    _control = QPointF(x, y);
}

const std::vector<QPointF> &Bezier::getCurvePoints()
{
    _points.clear();
    _points.push_back(_start);
    return _points;
}

} // namespace pitchnote::graphics
