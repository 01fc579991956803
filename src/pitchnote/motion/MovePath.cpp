/*
 * Picks the drawn path a moving item follows, by turning each candidate into a PathWalk and
 * comparing that walk's ends with the two places.
 */
#include "pitchnote/motion/MovePath.h"

#include "pitchnote/motion/PathWalk.h"

#include <cmath>
#include <limits>

namespace pitchnote::motion {

int MovePath::choose(QPointF from, QPointF to, double radius, const QList<QPolygonF> &candidates)
{
    // Written negated so that a NaN radius is refused too, as a comparison with NaN is false.
    if (!(radius > 0))
        return NONE;
    int chosen = NONE;
    double nearest = std::numeric_limits<double>::infinity();
    for (qsizetype index = 0; index < candidates.size(); ++index) {
        // The walk's ends skip points that are not finite, as the walk itself will.
        const PathWalk walk(candidates[index]);
        if (walk.isEmpty())
            continue;
        const QPointF startOffset = walk.start() - from;
        const QPointF endOffset = walk.end() - to;
        const double startDistance = std::hypot(startOffset.x(), startOffset.y());
        const double endDistance = std::hypot(endOffset.x(), endOffset.y());
        if (!(startDistance <= radius && endDistance <= radius))
            continue;
        // Strictly less, so of two candidates with sums 3 + 4 and 2 + 5 the earlier one stays.
        if (startDistance + endDistance < nearest) {
            nearest = startDistance + endDistance;
            chosen = int(index);
        }
    }
    return chosen;
}

} // namespace pitchnote::motion
