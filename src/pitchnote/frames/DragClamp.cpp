/*
 * Limits a dragged position to the window, testing in window units and answering in layer units. A
 * limit is converted by subtracting the layer shift; a position within limits is returned as it
 * came.
 */
#include "pitchnote/frames/DragClamp.h"

namespace pitchnote::frames {

DragClamp::DragClamp(QSizeF window, QPointF layerShift, double margin)
    : _window(window)
    , _layerShift(layerShift)
    , _margin(margin)
{
}

QPointF DragClamp::clamp(const QPointF &inWindow, const QPointF &inLayer) const
{
    return { axis(inWindow.x(), inLayer.x(), _window.width(), _layerShift.x()),
             axis(inWindow.y(), inLayer.y(), _window.height(), _layerShift.y()) };
}

double DragClamp::span(double inWindow, double inLayer, double extent, double window, double shift)
{
    if (extent > 0) {
        if (inWindow < 0)
            return -shift;
        if (inWindow > window - extent)
            return window - extent - shift;
        return inLayer;
    }
    // A negative extent reaches back from the position: with -30 in a window of 100, the position
    // is held between 30 and 100.
    if (inWindow > window)
        return window - shift;
    if (inWindow < -extent)
        return -extent - shift;
    return inLayer;
}

double DragClamp::axis(double inWindow, double inLayer, double extent, double shift) const
{
    if (inWindow < _margin)
        return _margin - shift;
    if (inWindow > extent - _margin)
        return extent - _margin - shift;
    return inLayer;
}

} // namespace pitchnote::frames
