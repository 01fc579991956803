/*
 * Draws the tool buttons' pictures in code, with one free function per tool kind. glyph() looks an
 * action name up in a fixed table and returns a callable that turns antialiasing on and runs the
 * matching function. The functions share the pen, the translucent area fill and the inset below,
 * and place their shapes as fractions of the box they are given. Each sets the pen, brush and font
 * it depends on and does not restore them, so the painter comes back changed.
 */
#include "pitchnote/portraits/ToolGlyphs.h"

#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/dsp/PanelColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace pitchnote::portraits {

namespace {

using boards::BoardNames;

// Proportions of the 30-unit glyph box.
constexpr double STROKE = 2.0;
// Share of the box width kept free on each side: in a 30-unit box 4.2 units, which leaves 21.6 for
// the shape.
constexpr double INSET = 0.14;
// Also a share of the box width, 7.8 units of 30; the angle below is in degrees to each side of
// the shaft.
constexpr double HEAD_LENGTH = 0.26;
constexpr double HEAD_ANGLE = 26.0;
constexpr int AREA_ALPHA = 70;
constexpr int WAVE_STEPS = 24;
constexpr double WAVE_TURNS = 1.75;

QPen inkPen()
{
    QPen pen(dsp::PanelColors::ink(), STROKE);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QBrush areaBrush()
{
    QColor area = dsp::PanelColors::accent();
    area.setAlpha(AREA_ALPHA);
    return area;
}

// The margin comes from the width alone and is used on all four sides, so it stays even if the box
// is not square.
QRectF inner(const QRectF &box)
{
    const double inset = box.width() * INSET;
    return box.adjusted(inset, inset, -inset, -inset);
}

// An open head at the tip, pointing along the direction from `from`.
void drawHead(QPainter &painter, const QPointF &from, const QPointF &tip, double side)
{
    // y grows downwards here, so a line rising to the right has a negative angle: -45 degrees in a
    // square box.
    const double angle = qAtan2(tip.y() - from.y(), tip.x() - from.x());
    const double length = side * HEAD_LENGTH;
    const double spread = qDegreesToRadians(HEAD_ANGLE);
    // Each stroke runs from the tip back against the direction, once turned by the spread to
    // either side.
    for (const double turn : { spread, -spread }) {
        const QPointF back(tip.x() - length * qCos(angle + turn),
                           tip.y() - length * qSin(angle + turn));
        painter.drawLine(tip, back);
    }
}

void drawMarker(QPainter &painter, const QRectF &box)
{
    const QRectF disc = inner(box);
    painter.setPen(inkPen());
    painter.setBrush(dsp::PanelColors::accent());
    painter.drawEllipse(disc);
    QFont font = painter.font();
    font.setBold(true);
    // Pixel size, not points, keeps the digit in step with the disc: 21.6 units high gives 11.
    font.setPixelSize(int(disc.height() * 0.55));
    painter.setFont(font);
    painter.setPen(dsp::PanelColors::sheet());
    painter.drawText(disc, Qt::AlignCenter, QStringLiteral("7"));
}

void drawLine(QPainter &painter, const QRectF &box)
{
    const QRectF area = inner(box);
    painter.setPen(inkPen());
    painter.drawLine(area.bottomLeft(), area.topRight());
    drawHead(painter, area.bottomLeft(), area.topRight(), box.width());
}

void drawCurve(QPainter &painter, const QRectF &box)
{
    const QRectF area = inner(box);
    const QPointF start = area.bottomLeft();
    const QPointF control(area.left() + area.width() * 0.15, area.top());
    // The end sits 35% below the top so that the curve bends over and comes down to it.
    const QPointF end = area.topRight() + QPointF(0, area.height() * 0.35);
    QPainterPath path(start);
    path.quadTo(control, end);
    painter.setPen(inkPen());
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // A quadratic curve arrives at its end along the line from its control point, so the head
    // takes its direction from there and not from the start.
    drawHead(painter, control, end, box.width());
}

void drawEllipse(QPainter &painter, const QRectF &box)
{
    const QRectF area = inner(box);
    painter.setPen(inkPen());
    painter.setBrush(areaBrush());
    // Taking 12% off top and bottom makes the shape wider than high, 21.6 by about 16.4 in a
    // 30-unit box.
    painter.drawEllipse(area.adjusted(0, area.height() * 0.12, 0, -area.height() * 0.12));
}

void drawRect(QPainter &painter, const QRectF &box)
{
    const QRectF area = inner(box);
    painter.setPen(inkPen());
    painter.setBrush(areaBrush());
    painter.drawRect(area.adjusted(0, area.height() * 0.12, 0, -area.height() * 0.12));
}

void drawPolygon(QPainter &painter, const QRectF &box)
{
    const QRectF area = inner(box);
    // Maps fractions of the inset area to points, with (0, 0) at the top left and (1, 1) at the
    // bottom right.
    const auto at = [&area](double x, double y) {
        return QPointF(area.left() + area.width() * x, area.top() + area.height() * y);
    };
    const QPolygonF shape { at(0.1, 0.9), at(0.0, 0.35), at(0.5, 0.0), at(1.0, 0.3), at(0.8, 1.0) };
    painter.setPen(inkPen());
    painter.setBrush(areaBrush());
    painter.drawPolygon(shape);
}

void drawText(QPainter &painter, const QRectF &box)
{
    QFont font = painter.font();
    font.setBold(true);
    // The letters use the whole box without the inset; a height of 30 gives 21 pixels.
    font.setPixelSize(int(box.height() * 0.7));
    painter.setFont(font);
    painter.setPen(dsp::PanelColors::ink());
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("Aa"));
}

void drawFree(QPainter &painter, const QRectF &box)
{
    const QRectF area = inner(box);
    QPainterPath path;
    // Both ends are included, so 24 steps give 25 points. The wave starts 20% above the foot, dips
    // first, and after 1.75 turns ends on a crest 2% over the area's top, which the inset leaves
    // room for.
    for (int step = 0; step <= WAVE_STEPS; ++step) {
        const double t = double(step) / WAVE_STEPS;
        // A wave that climbs, like a hand-drawn stroke.
        const double y = area.bottom() - area.height() * (0.2 + 0.6 * t)
            + area.height() * 0.22 * qSin(t * WAVE_TURNS * 2 * M_PI);
        const QPointF point(area.left() + area.width() * t, y);
        if (step == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    painter.setPen(inkPen());
    // Without this a brush left on the painter would fill the open path.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace

dsp::ChoiceButton::Glyph ToolGlyphs::glyph(const QString &action)
{
    using Draw = void (*)(QPainter &, const QRectF &);
    static const QList<QPair<QString, Draw>> drawings {
        { BoardNames::MARKER_ACTION, drawMarker }, { BoardNames::LINE_ACTION, drawLine },
        { BoardNames::CURVE_ACTION, drawCurve },   { BoardNames::CIRCLE_ACTION, drawEllipse },
        { BoardNames::RECT_ACTION, drawRect },     { BoardNames::POLYGON_ACTION, drawPolygon },
        { BoardNames::TEXT_ACTION, drawText },     { BoardNames::FREE_ACTION, drawFree },
    };
    for (const auto &[name, draw] : drawings) {
        if (name == action) {
            // The init capture copies the function pointer out of the structured binding, so the
            // callable does not refer to the table.
            return [draw = draw](QPainter &painter, const QRectF &box) {
                painter.setRenderHint(QPainter::Antialiasing);
                draw(painter, box);
            };
        }
    }
    return {};
}

} // namespace pitchnote::portraits
