#pragma once

#include "pitchnote/motion/PathWalk.h"

#include <QPointF>

namespace pitchnote::motion {

// The way of one item from its place in a step to its place in the next: along the path it
// follows (MovePath) or else straight, eased at both ends. On a path the item keeps constant
// speed along it between the eased ends, and the little gaps between the path's ends and the
// places close as it goes, so it leaves and reaches its places exactly.
class ItemMove
{
public:
    ItemMove(QPointF from, QPointF to);
    ItemMove(QPointF from, QPointF to, PathWalk path);

    bool followsPath() const { return !_path.isEmpty(); }
    // Where the item is after the fraction of the move's time (0 to 1, clamped; NaN is 0).
    QPointF pointAt(double timeFraction) const;

    // The opacity of an item that is only in the step before (fadesIn false) or only in the
    // step after (fadesIn true), eased like the moves.
    static double opacityAt(double timeFraction, bool fadesIn);

private:
    QPointF _from;
    QPointF _to;
    PathWalk _path;
};

} // namespace pitchnote::motion
