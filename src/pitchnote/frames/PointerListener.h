#pragma once

#include <QPointF>

namespace pitchnote::frames {

// Hears pointer moves and the release anywhere on the board while a gesture runs.
class PointerListener
{
public:
    virtual ~PointerListener() = default;
    // Positions are in the board's own unscaled units (scene coordinates).
    virtual void pointerMove(const QPointF &scenePos) = 0;
    virtual void pointerUp(const QPointF &scenePos) = 0;
};

} // namespace pitchnote::frames
