/*
 * Strokes and fills field markings on a borrowed QPainter. Each drawing method sets the smoothing
 * it needs before it draws, and the strokes also set pen and brush through strokeStraight() or
 * strokeCurved(), so calls may come in any order. Except in arc(), these settings stay on the
 * painter afterwards.
 */
#include "pitchnote/fields/MarkingPainter.h"

#include <QPainter>
#include <QPolygonF>

namespace pitchnote::fields {

MarkingPainter::MarkingPainter(QPainter &painter, QRgb colour, double alpha)
    : _painter(painter)
    , _pen(MarkingPainter::colour(colour, alpha), 0)
{
    _pen.setCosmetic(true);
}

QColor MarkingPainter::colour(QRgb rgb, double alpha)
{
    // QColor ignores the top byte of a QRgb and starts opaque, so a constant such as 0xFFFFFF
    // works and the alpha comes from the argument alone.
    QColor result(rgb);
    result.setAlphaF(float(alpha));
    return result;
}

void MarkingPainter::line(QPointF from, QPointF to) const
{
    strokeStraight();
    _painter.drawLine(from, to);
}

void MarkingPainter::path(std::initializer_list<QPointF> points) const
{
    strokeStraight();
    const QPolygonF polyline(points);
    _painter.drawPolyline(polyline);
}

void MarkingPainter::rect(const QRectF &rect) const
{
    strokeStraight();
    _painter.drawRect(rect);
}

void MarkingPainter::circle(QPointF centre, double radius) const
{
    strokeCurved();
    _painter.drawEllipse(centre, radius, radius);
}

void MarkingPainter::arc(QPointF centre, double radius, int angle, const QRectF &clip) const
{
    _painter.save();
    _painter.translate(centre);
    _painter.rotate(angle);
    // Set after translate and rotate, because the clip is given in the circle's turned frame.
    // Intersecting keeps a clip the painter already had, and restore() undoes transform, clip and
    // pen together.
    _painter.setClipRect(clip, Qt::IntersectClip);
    strokeCurved();
    _painter.drawEllipse(QPointF(0, 0), radius, radius);
    _painter.restore();
}

void MarkingPainter::fillRect(const QRectF &rect, QRgb rgb, double alpha) const
{
    _painter.setRenderHint(QPainter::Antialiasing, false);
    _painter.fillRect(rect, colour(rgb, alpha));
}

void MarkingPainter::fillDisc(QPointF centre, double radius, QRgb rgb, double alpha) const
{
    _painter.setRenderHint(QPainter::Antialiasing, true);
    _painter.setPen(Qt::NoPen);
    _painter.setBrush(colour(rgb, alpha));
    _painter.drawEllipse(centre, radius, radius);
}

void MarkingPainter::strokeStraight() const
{
    _painter.setRenderHint(QPainter::Antialiasing, false);
    _painter.setPen(_pen);
    _painter.setBrush(Qt::NoBrush);
}

void MarkingPainter::strokeCurved() const
{
    _painter.setRenderHint(QPainter::Antialiasing, true);
    _painter.setPen(_pen);
    _painter.setBrush(Qt::NoBrush);
}

} // namespace pitchnote::fields
