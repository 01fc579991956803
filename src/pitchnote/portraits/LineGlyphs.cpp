/*
 * Makes the drawings for the choice tiles as functions that paint into whatever box they are
 * given. The public factories capture their style, count or width by value, because the returned
 * function runs later, when a tile is painted. Most of the drawings reduce the box to a centred
 * square with inner(), run a line from its lower left to its upper right with drawBody(), and add
 * heads with drawHead(). No state is shared between them: the helpers set the pen they need, and
 * those that draw shapes set the brush too.
 */
#include "pitchnote/portraits/LineGlyphs.h"

#include "pitchnote/dsp/PanelColors.h"
#include "pitchnote/figures/LineBase.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace pitchnote::portraits {

namespace {

using figures::LineBase;

// Head sizes in pixels, large enough to tell the heads apart on a small tile.
constexpr double HEAD_LENGTH = 10;
// The filled head reads smaller than the open one at the same length.
constexpr double FILLED_HEAD_LENGTH = 13;
// Reaches to both sides of the line, so the whole bar is 16 pixels long.
constexpr double BAR_HALF = 8;
// Gap between the dots of the dotted body and the length of a zigzag tooth, in pixels.
constexpr double DOT_GAP = 2.6;
constexpr double TOOTH = 5.0;
// A radius: the dot is 4.8 pixels across, about twice the line's width.
constexpr double BEND_DOT = 2.4;
// Share of the glyph box left free around the drawing.
constexpr double INSET = 0.12;
// Share of the box that the widest stroke fills.
constexpr double WIDEST_SHARE = 0.32;

QRectF inner(const QRectF &box)
{
    // The square keeps diagonals at 45 degrees whatever the tile's proportions. A 60 by 40 box
    // gives a centred square of side 40; an inset of 4.8 on each side leaves 30.4.
    const double side = std::min(box.width(), box.height());
    const QRectF square(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    const double inset = side * INSET;
    return square.adjusted(inset, inset, -inset, -inset);
}

QPen inkPen(double width = LineGlyphs::INK_WIDTH)
{
    // The round cap extends a stroke by half its width past both end points. The dots of
    // drawBody() and the shortened line of stroke() depend on that.
    return QPen(dsp::PanelColors::ink(), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The angle of the direction from a tip back into the line.
double angleInto(const QPointF &tip, const QPointF &towards)
{
    return std::atan2(towards.y() - tip.y(), towards.x() - tip.x());
}

QPointF along(const QPointF &from, double angle, double length)
{
    // The painter's y axis points down, so a growing angle turns clockwise on screen: 0 is right,
    // 90 degrees is down.
    return from + QPointF(std::cos(angle), std::sin(angle)) * length;
}

void drawZigzag(QPainter &painter, const QPointF &p, const QPointF &q)
{
    // The two points must differ, because the length is used as a divisor.
    const double length = std::hypot(q.x() - p.x(), q.y() - p.y());
    // One tooth's length is held back for the straight ends. In a square of side 30.4 the diagonal
    // is about 43, so int(38 / 5) gives 7 teeth and leaves about 4 pixels of lead at both ends.
    // The max keeps one tooth on a short line.
    const int teeth = std::max(1, int((length - TOOTH) / TOOTH));
    const QPointF unit = (q - p) / length;
    const QPointF normal(-unit.y(), unit.x());
    // Straight pieces at both ends, as the board draws them before heads.
    const double lead = (length - teeth * TOOTH) / 2;
    QPainterPath path(p);
    path.lineTo(p + unit * lead);
    for (int tooth = 0; tooth < teeth; ++tooth) {
        const QPointF start = p + unit * (lead + tooth * TOOTH);
        const double side = tooth % 2 == 0 ? -1 : 1;
        // The peak lies half a tooth along and half a tooth to the side, 2.5 pixels each, so the
        // flanks slope at 45 degrees. The next point returns to the axis, where the following
        // tooth starts on the other side.
        path.lineTo(start + unit * (TOOTH / 2) + normal * (side * TOOTH / 2));
        path.lineTo(start + unit * TOOTH);
    }
    path.lineTo(q);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void drawBody(QPainter &painter, const QString &style, const QPointF &p, const QPointF &q)
{
    if (style == LineBase::DOTTED) {
        QPen dots = inkPen(LineGlyphs::INK_WIDTH * LineBase::DOTTED_WIDTH);
        // Dash lengths count in pen widths. A dash of 0.01 is almost nothing but its round caps,
        // which makes a dot as wide as the pen; dots then repeat every 2.61 pen widths.
        dots.setDashPattern({ 0.01, DOT_GAP });
        painter.setPen(dots);
        painter.drawLine(p, q);
        return;
    }
    painter.setPen(inkPen());
    if (style == LineBase::JAGGED)
        drawZigzag(painter, p, q);
    else
        painter.drawLine(p, q);
}

void drawHead(QPainter &painter, const QString &type, const QPointF &tip, double angle)
{
    // The angle points from the tip back into the line, and the arms open 45 degrees to both sides
    // of it. At the upper right end of a diagonal it is 135 degrees, so the arms run at 180 and
    // 90, straight left and straight down.
    const double quarter = M_PI / 4;
    if (type == LineBase::SOLID) {
        const double length = FILLED_HEAD_LENGTH;
        QPainterPath triangle(tip);
        triangle.lineTo(along(tip, angle + quarter, length));
        triangle.lineTo(along(tip, angle - quarter, length));
        triangle.closeSubpath();
        // A thin edge with mitred joins keeps the triangle's corners sharp, where the usual ink
        // pen would round them.
        QPen edge = inkPen(1);
        edge.setJoinStyle(Qt::MiterJoin);
        painter.setPen(edge);
        painter.setBrush(dsp::PanelColors::ink());
        painter.drawPath(triangle);
    } else if (type == LineBase::BAR) {
        painter.setPen(inkPen());
        painter.drawLine(along(tip, angle + 2 * quarter, BAR_HALF),
                         along(tip, angle - 2 * quarter, BAR_HALF));
    } else {
        // Reached by every type other than SOLID and BAR, so the open head is also the fallback.
        painter.setPen(inkPen());
        painter.drawLine(tip, along(tip, angle + quarter, HEAD_LENGTH));
        painter.drawLine(tip, along(tip, angle - quarter, HEAD_LENGTH));
    }
}

} // namespace

LineGlyphs::Glyph LineGlyphs::lineStyle(const QString &style)
{
    return [style](QPainter &painter, const QRectF &box) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = inner(box);
        drawBody(painter, style, area.bottomLeft(), area.topRight());
    };
}

LineGlyphs::Glyph LineGlyphs::arrowType(const QString &type)
{
    return [type](QPainter &painter, const QRectF &box) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = inner(box);
        const QPointF start = area.bottomLeft();
        const QPointF tip = area.topRight();
        // A filled head covers its own tip; the body stops where the head begins.
        const QPointF bodyEnd = type == LineBase::SOLID
            ? along(tip, angleInto(tip, start), FILLED_HEAD_LENGTH * 0.5)
            : tip;
        // With a filled head the body ends 6.5 pixels short of the tip. The triangle's base
        // crosses the line about 9.2 pixels back (13 times cos 45), so the body's end is hidden
        // inside the head and its round cap can't blunt the tip.
        drawBody(painter, LineBase::SOLID, start, bodyEnd);
        drawHead(painter, type, tip, angleInto(tip, start));
    };
}

LineGlyphs::Glyph LineGlyphs::arrowStyle(const QString &style)
{
    return [style](QPainter &painter, const QRectF &box) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = inner(box);
        const QPointF start = area.bottomLeft();
        const QPointF end = area.topRight();
        drawBody(painter, LineBase::SOLID, start, end);
        // BOTH passes this test and the next one, while NONE passes neither and leaves the bare
        // line.
        if (style == LineBase::START || style == LineBase::BOTH)
            drawHead(painter, LineBase::NORMAL, start, angleInto(start, end));
        if (style == LineBase::END || style == LineBase::BOTH)
            drawHead(painter, LineBase::NORMAL, end, angleInto(end, start));
    };
}

LineGlyphs::Glyph LineGlyphs::bends(int count)
{
    return [count](QPainter &painter, const QRectF &box) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = inner(box);
        QList<QPointF> points { area.bottomLeft() };
        // The bends alternate up and down, so each reads as a corner.
        for (int bend = 0; bend < count; ++bend) {
            // Spaces the bends evenly: two of them fall at one third and two thirds of the width.
            const double x = area.left() + area.width() * (bend + 1) / (count + 1);
            points.append(QPointF(x, bend % 2 == 0 ? area.top() : area.bottom()));
        }
        // Ends on the side opposite the last bend. One bend goes bottom, top, bottom; two go
        // bottom, top, bottom, top; none leaves the plain rising diagonal.
        points.append(count % 2 == 0 ? area.topRight() : area.bottomRight());
        painter.setPen(inkPen());
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points.constData(), int(points.size()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(dsp::PanelColors::accent());
        // Starts at 1 and stops at count, which skips the two end points of the list.
        for (int bend = 1; bend <= count; ++bend)
            painter.drawEllipse(points[bend], BEND_DOT, BEND_DOT);
    };
}

LineGlyphs::Glyph LineGlyphs::stroke(double width)
{
    return [width](QPainter &painter, const QRectF &box) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = inner(box);
        // In a box whose shorter side is 40, a width of 12 gives 12.8 pixels and a width of 3
        // gives 3.2.
        const double pixels
            = width / WIDEST_STROKE * std::min(box.width(), box.height()) * WIDEST_SHARE;
        // Straight, so that only the width differs between the choices; the round ends stay
        // inside the box whatever the width.
        const double middle = area.center().y();
        const QLineF line(area.left() + pixels / 2, middle, area.right() - pixels / 2, middle);
        painter.setPen(inkPen(pixels));
        painter.drawLine(line);
    };
}

LineGlyphs::Glyph LineGlyphs::eraser()
{
    return [](QPainter &painter, const QRectF &box) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = inner(box);
        const double side = area.width();
        // The wiped trail under the eraser.
        painter.setPen(inkPen(1.4));
        painter.drawLine(QPointF(area.left(), area.bottom()),
                         QPointF(area.center().x(), area.bottom()));
        // The saved state confines the shift and rotation to the eraser, so whatever is painted
        // afterwards keeps its coordinates.
        painter.save();
        painter.translate(area.center() + QPointF(side * 0.08, -side * 0.08));
        // Turns anticlockwise about the block's centre, as the block is laid out around the
        // origin. Its left end, the filled rubber, swings down towards the trail.
        painter.rotate(-40);
        const QRectF block(-side * 0.42, -side * 0.2, side * 0.84, side * 0.4);
        const double radius = side * 0.07;
        // The rubber end filled, the sleeve outlined.
        const QRectF rubber(block.left(), block.top(), block.width() * 0.38, block.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(dsp::PanelColors::ink());
        painter.drawRoundedRect(rubber, radius, radius);
        painter.setPen(inkPen(1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(block, radius, radius);
        painter.restore();
    };
}

dsp::ChoiceButton *LineGlyphs::choice(const QVariant &value, const QString &caption,
                                      const QString &name, Glyph glyph)
{
    // The button is created without a parent, so the caller has to hand it to a group or layout.
    auto *button = new dsp::ChoiceButton(value, caption, std::move(glyph));
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

} // namespace pitchnote::portraits
