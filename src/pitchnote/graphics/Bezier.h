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

    // The start, then one point per unit of length along the curve. Made for each call and not
    // kept, as a board holds many curves and draws them seldom.
    std::vector<QPointF> getCurvePoints() const;

private:
    // The curve at the table's index-th of SEGMENTS steps of its parameter; computed as walked, so
    // a curve keeps no table of its own.
    QPointF tablePoint(int index) const;
    // Places the points of one table segment from a to b; returns the length walked past the
    // last point placed.
    static double walkSegment(std::vector<QPointF> &points, const QPointF &a, const QPointF &b,
                              double walked);

    QPointF _start;
    QPointF _end;
    QPointF _control;
};

} // namespace pitchnote::graphics
