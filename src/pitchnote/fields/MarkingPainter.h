#pragma once

#include <QPen>
#include <QPointF>
#include <QRgb>

#include <initializer_list>

class QPainter;
class QRectF;

namespace pitchnote::fields {

// Draws the markings of a line layer in one colour and alpha, every line one device pixel wide
// whatever the zoom. Straight lines are drawn without smoothing so that each stays one solid
// pixel; circles and arcs are smoothed.
class MarkingPainter
{
public:
    MarkingPainter(QPainter &painter, QRgb colour, double alpha);

    static QColor colour(QRgb rgb, double alpha);

    void line(QPointF from, QPointF to) const;
    // One connected line through the points.
    void path(std::initializer_list<QPointF> points) const;
    void rect(const QRectF &rect) const;
    void circle(QPointF centre, double radius) const;
    // The part of a circle seen through `clip`, a rectangle in the circle's own frame: origin at
    // the centre, turned clockwise by `angle` degrees.
    void arc(QPointF centre, double radius, int angle, const QRectF &clip) const;

    // Areas without outline.
    void fillRect(const QRectF &rect, QRgb rgb, double alpha) const;
    void fillDisc(QPointF centre, double radius, QRgb rgb, double alpha) const;

private:
    void strokeStraight() const;
    void strokeCurved() const;

    QPainter &_painter;
    QPen _pen;
};

} // namespace pitchnote::fields
