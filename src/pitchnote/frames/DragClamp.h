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

private:
    double axis(double inWindow, double inLayer, double extent, double shift) const;

    QSizeF _window;
    QPointF _layerShift;
    double _margin;
};

} // namespace pitchnote::frames
