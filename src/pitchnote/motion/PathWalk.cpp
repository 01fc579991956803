#include "pitchnote/motion/PathWalk.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace pitchnote::motion {

namespace {

bool finite(const QPointF &point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

PathWalk::PathWalk(const QPolygonF &points)
{
    for (const QPointF &point : points) {
        if (!finite(point) || (!_points.isEmpty() && point == _points.back()))
            continue;
        const double walked = _points.isEmpty() ? 0
                                                : _distances.back()
                + std::hypot(point.x() - _points.back().x(), point.y() - _points.back().y());
        if (!std::isfinite(walked))
            break;
        _points.append(point);
        _distances.push_back(walked);
    }
}

PathWalk::PathWalk(const QPainterPath &path)
    : PathWalk([&path] {
        // Qt flattens to about half a unit; flattening it enlarged and shrinking the points back
        // keeps the chords on the curve, so the pace does not waver where it bends.
        QPolygonF joined;
        for (const QPolygonF &subpath :
             path.toSubpathPolygons(QTransform::fromScale(FLATTENING, FLATTENING)))
            joined += subpath;
        return QTransform::fromScale(1 / FLATTENING, 1 / FLATTENING).map(joined);
    }())
{
}

QPointF PathWalk::start() const
{
    return _points.isEmpty() ? QPointF() : _points.front();
}

QPointF PathWalk::end() const
{
    return _points.isEmpty() ? QPointF() : _points.back();
}

QPointF PathWalk::pointAt(double fraction) const
{
    if (_points.size() < 2)
        return start();
    if (!(fraction > 0))
        return _points.front();
    if (fraction >= 1)
        return _points.back();
    const double target = fraction * length();
    // The first point past the target ends the piece the target lies on.
    const auto after = std::upper_bound(_distances.begin(), _distances.end(), target);
    const auto index = std::clamp<qsizetype>(after - _distances.begin(), 1, _points.size() - 1);
    const double pieceStart = _distances[index - 1];
    const double piece = _distances[index] - pieceStart;
    const double along = piece > 0 ? (target - pieceStart) / piece : 0;
    const QPointF &a = _points[index - 1];
    const QPointF &b = _points[index];
    return a + (b - a) * along;
}

} // namespace pitchnote::motion
