#pragma once

#include <QPointF>
#include <QSizeF>

namespace pitchnote::frames {

// Keeps a dragged point a margin inside the visible window, the window of a half or a third
// included. Both pointer positions are already less the touch offset.
class DragClamp
{
public:
    DragClamp(QSizeF window, QPointF layerShift, double margin);

    // The item position in layer units for the pointer in window and in layer units.
    QPointF clamp(const QPointF &inWindow, const QPointF &inLayer) const;

    // One axis of a span held inside the window: the position in layer units that keeps the
    // span from the position to position + extent inside, whichever way the extent points.
    static double span(double inWindow, double inLayer, double extent, double window, double shift);

private:
    double axis(double inWindow, double inLayer, double extent, double shift) const;

    QSizeF _window;
    QPointF _layerShift;
    double _margin;
};

} // namespace pitchnote::frames
