#pragma once

#include "pitchnote/figures/LineBase.h"

#include <QPointF>

#include <array>
#include <optional>

namespace pitchnote::figures {

// A straight line from the item's position to (width, height), bent at 0, 1 or 2 points.
class LineFigure : public LineBase
{
    Q_OBJECT

public:
    static constexpr int MAX_CONTROL_POINTS = 2;

    explicit LineFigure(QGraphicsItem *parent = nullptr);

    // The number of bend points, -1 until set.
    int controlPoint() const { return _controlPoint; }
    void setControlPoint(int count);
    std::optional<QPointF> getControlPoint(int index) const;
    // Places bend point index explicitly; from then on bend points stay where they are.
    void setControlPoint(int index, double x, double y);
    bool controled() const { return _controled; }

protected:
    void render() override;

private:
    int _controlPoint = -1;
    std::array<std::optional<QPointF>, MAX_CONTROL_POINTS> _controlPoints;
    bool _controled = false;
};

} // namespace pitchnote::figures
