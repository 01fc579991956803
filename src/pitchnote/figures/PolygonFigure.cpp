/*
 * Draws a filled four-cornered shape whose two free corners follow the size until one is placed. A
 * single flag serves both, so placing one also freezes the other where it was last set.
 */
#include "pitchnote/figures/PolygonFigure.h"

namespace pitchnote::figures {

QPointF PolygonFigure::getControlPoint(int index) const
{
    return index == 0 || index == 1 ? _controlPoints[size_t(index)] : QPointF();
}

void PolygonFigure::setControlPoint(int index, double x, double y)
{
    if (index != 0 && index != 1)
        return;
    _controlPoints[size_t(index)] = QPointF(x, y);
    _controled = true;
    requestRedraw();
}

QPolygonF PolygonFigure::corners() const
{
    return QPolygonF(
        { QPointF(0, 0), _controlPoints[0], QPointF(width(), height()), _controlPoints[1] });
}

void PolygonFigure::render()
{
    // At 100 by 60 the free corners become (50, 0) and (50, 60).
    if (!_controled) {
        _controlPoints[0] = QPointF(width() / 2, 0);
        _controlPoints[1] = QPointF(width() / 2, height());
    }
    beginArea();
    graphics().drawPolygon(corners());
    graphics().endFill();
}

} // namespace pitchnote::figures
