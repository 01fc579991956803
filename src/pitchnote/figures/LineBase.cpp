#include "pitchnote/figures/LineBase.h"

namespace pitchnote::figures {

LineBase::LineBase(QGraphicsItem *parent)
    : FigureBase(parent)
{
}

void LineBase::setLineStyle(const QString &style)
{
    _lineStyle = style;
    requestRedraw();
}

void LineBase::setArrowType(const QString &type)
{
    _arrowType = type;
    requestRedraw();
}

void LineBase::setArrowStyle(const QString &style)
{
    _arrowStyle = style;
    requestRedraw();
}

void LineBase::beginStroke()
{
    graphics().lineStyle(thickness(), color());
}

void LineBase::drawSegment(const QPointF &p, const QPointF &q)
{
    graphics().moveTo(p);
    graphics().lineTo(q);
}

void LineBase::drawDotted(const std::vector<QPointF> &)
{
}

void LineBase::drawJagged(const std::vector<QPointF> &)
{
}

void LineBase::drawArrow(double, double)
{
}

} // namespace pitchnote::figures
