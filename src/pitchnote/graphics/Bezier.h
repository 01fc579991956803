#pragma once

#include <QPointF>

#include <vector>

namespace pitchnote::graphics {

// A quadratic curve turned into points one unit apart along it, for dashes and zigzags.
class Bezier
{
public:
    static constexpr int SEGMENTS = 1000;
    static constexpr double SPACING = 1;
    // No piece of a line or curve is sampled into more points than this, so that a runaway size
    // (a corrupt document, a huge value) costs bounded time and memory.
    static constexpr int MAX_POINTS = 100000;

    Bezier();

    void setStartPoint(double x, double y);
    void setEndPoint(double x, double y);
    void setControlPoint(double x, double y);

    // The start, then one point per unit of length along the curve. The buffer is reused by the
    // next call.
    const std::vector<QPointF> &getCurvePoints();

private:
    void evaluateTable();
    // Places the points of one table segment from a to b; returns the length walked past the
    // last point placed.
    double walkSegment(const QPointF &a, const QPointF &b, double walked);

    QPointF _start;
    QPointF _end;
    QPointF _control;
    std::vector<QPointF> _table;
    std::vector<QPointF> _points;
};

} // namespace pitchnote::graphics
