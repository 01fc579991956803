#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>

#include <vector>

namespace pitchnote::motion {

// A walk along a drawn line or curve at constant speed: the point reached after a fraction of the
// length, measured along the path, not along a curve's parameter.
class PathWalk
{
public:
    // How much finer than Qt's own a curve is flattened.
    static constexpr double FLATTENING = 16;

    PathWalk() = default;
    // The points of a line as dense as they are given (a zigzag or a bend keeps its corners).
    // Points that are not finite and repeats of the point before are dropped.
    explicit PathWalk(const QPolygonF &points);
    // A curve is flattened first; the subpaths are walked one after the other.
    explicit PathWalk(const QPainterPath &path);

    // No finite point at all.
    bool isEmpty() const { return _points.isEmpty(); }
    double length() const { return _distances.empty() ? 0 : _distances.back(); }
    QPointF start() const;
    QPointF end() const;
    // The point after fraction * length() along the path; the fraction is clamped to [0, 1], NaN
    // counts as 0. A path of zero length gives its one point, an empty one the origin.
    QPointF pointAt(double fraction) const;

private:
    QPolygonF _points;
    // The length walked from the start to each point.
    std::vector<double> _distances;
};

} // namespace pitchnote::motion
