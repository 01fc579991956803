#pragma once

#include "pitchnote/figures/FillBase.h"

#include <QPolygonF>

#include <array>

namespace pitchnote::figures {

// Four corners: the item's position, corner 0, (width, height), corner 1. Until a corner is
// placed, the two free corners sit level with the others, halfway across.
class PolygonFigure : public FillBase
{
    Q_OBJECT

public:
    using FillBase::FillBase;

    QPointF getControlPoint(int index) const;
    void setControlPoint(int index, double x, double y);
    bool controled() const { return _controled; }
    // The corners in drawing order, as of the last redraw.
    QPolygonF corners() const;

protected:
    void render() override;

private:
    std::array<QPointF, 2> _controlPoints {};
    bool _controled = false;
};

} // namespace pitchnote::figures
