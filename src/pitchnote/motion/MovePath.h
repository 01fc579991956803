#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>

namespace pitchnote::motion {

// Which drawn line or curve of a step an item follows to the next step: one that starts at the
// item (within its touch radius) and ends where the item stands in the next step (within the
// radius), walked from its first point to its last.
class MovePath
{
public:
    MovePath() = delete;

    static constexpr int NONE = -1;

    // The index of the candidate whose start lies within radius of from and whose end within
    // radius of to; of several, the one whose ends lie nearest (the sum of both distances; the
    // first of equals). NONE when no candidate fits or the radius is not a positive number.
    static int choose(QPointF from, QPointF to, double radius, const QList<QPolygonF> &candidates);
};

} // namespace pitchnote::motion
