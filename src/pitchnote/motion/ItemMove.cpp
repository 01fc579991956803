/*
 * Eases the time fraction once, then uses the result as the share of the way covered, or as
 * opacity for an item that fades.
 */
#include "pitchnote/motion/ItemMove.h"

#include "pitchnote/motion/Easing.h"

#include <utility>

namespace pitchnote::motion {

ItemMove::ItemMove(QPointF from, QPointF to)
    : _from(from)
    , _to(to)
{
}

ItemMove::ItemMove(QPointF from, QPointF to, PathWalk path)
    : _from(from)
    , _to(to)
    , _path(std::move(path))
{
}

QPointF ItemMove::pointAt(double timeFraction) const
{
    const double along = Easing::inOut(timeFraction);
    if (!followsPath())
        return _from + (_to - _from) * along;
    const QPointF startGap = _from - _path.start();
    const QPointF endGap = _to - _path.end();
    // The gaps' weights add up to 1: at along 0.25, three quarters of the start gap and a quarter
    // of the end gap are added.
    return _path.pointAt(along) + startGap * (1 - along) + endGap * along;
}

double ItemMove::opacityAt(double timeFraction, bool fadesIn)
{
    const double along = Easing::inOut(timeFraction);
    return fadesIn ? along : 1 - along;
}

} // namespace pitchnote::motion
