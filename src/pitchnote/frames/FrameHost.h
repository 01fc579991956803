#pragma once

#include <QPointF>
#include <QSizeF>

namespace pitchnote::frames {

class IFrame;
class PointerListener;

// What an item needs of the board that shows it: the pointer during a gesture, and the visible
// window that a drag stays inside. The layer stack hands it to every item it makes.
class FrameHost
{
public:
    virtual ~FrameHost() = default;

    virtual void listenToPointer(PointerListener *listener) = 0;
    virtual void stopListening(PointerListener *listener) = 0;

    // The window in field units before turning, and where the layer stack lies inside it.
    virtual QSizeF windowSize() const = 0;
    virtual QPointF layerShift() const = 0;
    virtual QPointF sceneToWindow(const QPointF &scenePos) const = 0;
    // The whole field with its margins, in field units; empty before the first field.
    virtual QSizeF fieldExtent() const = 0;

    // An item whose gesture came to nothing takes itself off the board.
    virtual void removeFrame(IFrame *frame) = 0;
};

} // namespace pitchnote::frames
