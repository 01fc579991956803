/*
 * Puts a line on the board: its end and bend points live in a LineFigure, and draggable handles
 * mirror them. Stored handles come in through setAnchorPoints and dragged ones through anchorMove,
 * both of which write to the figure. graphicsUpdate goes the other way and rebuilds handles and
 * hit outline from the figure. Handle 0 is the start, 1 the end, and 2 and up the bends, all
 * relative to the item's position.
 */
#include "pitchnote/frames/LineFrame.h"

#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/events/FigureEvent.h"
#include "pitchnote/figures/LineFigure.h"
#include "pitchnote/frames/LineProperties.h"

#include <algorithm>

namespace pitchnote::frames {

namespace {

using figures::LineFigure;
using Properties = PropertyTable<LineFigure>;

const Properties &lineTable()
{
    // The casts name one overload each: setControlPoint also has a form taking an index and a
    // position, so its bare address would be ambiguous.
    static const Properties table(lineProperties<LineFigure>({
        // The change of the handles that follows is recorded as an anchor move instead.
        Properties::row("controlPoint",
                        static_cast<int (LineFigure::*)() const>(&LineFigure::controlPoint),
                        static_cast<void (LineFigure::*)(int)>(&LineFigure::setControlPoint),
                        PropertyRecording::None),
    }));
    return table;
}

} // namespace

LineFrame::LineFrame(QGraphicsItem *anchorLayer, QGraphicsItem *parent)
    : FigureFrameBase(new LineFigure, ANCHORS, CREATION_ANCHOR, anchorLayer, parent)
    , _line(static_cast<LineFigure *>(figure()))
{
}

QString LineFrame::frameType() const
{
    return boards::BoardNames::LINE_ACTION;
}

QString LineFrame::layer() const
{
    return boards::BoardNames::LINE_LAYER;
}

QVariant LineFrame::getProperty(const QString &key) const
{
    return lineTable().get(*_line, key);
}

void LineFrame::setProperty(const QString &key, const QVariant &value)
{
    setTableProperty(lineTable(), *_line, key, value);
}

std::vector<QVariant> LineFrame::propertyValues() const
{
    return lineTable().values(*_line, *kind());
}

void LineFrame::applyPropertyValues(const std::vector<QVariant> &values)
{
    lineTable().setValues(*kind(), values, *_line);
}

void LineFrame::setAnchorPoints(const graphics::AnchorList &points)
{
    if (points.size() < requiredPoints())
        return;
    // Start and end take two places, so four points give 4 - 2 = 2 bends and two points give a
    // straight line. Point 0 is not read, since the start is the item's origin.
    const int bends = std::clamp(int(points.size()) - 2, 0, LineFigure::MAX_CONTROL_POINTS);
    _line->setControlPoint(bends);
    // With the handle count matched here, a graphicsUpdate that runs afterwards finds no new
    // length and dispatches no ANCHOR_MOVE.
    anchorPoints()->setLength(bends + 2);
    _line->setWidth(points[1].x());
    _line->setHeight(points[1].y());
    for (int bend = 0; bend < bends; ++bend)
        _line->setControlPoint(bend, points[bend + 2].x(), points[bend + 2].y());
}

void LineFrame::anchorMove(int index, double x, double y)
{
    switch (index) {
    case 0: {
        // Moving the start moves the whole item, so the end is shifted back by the same amount:
        // with width 100 and x = 10, the item goes 10 right and the width becomes 90.
        const QPointF at = pos();
        setPoint(at.x() + x, at.y() + y);
        _line->setWidth(_line->width() - x);
        _line->setHeight(_line->height() - y);
        // Bend points placed by hand stay where they are on the board.
        if (_line->controled()) {
            for (int bend = 0; bend < LineFigure::MAX_CONTROL_POINTS; ++bend) {
                if (const std::optional<QPointF> point = _line->getControlPoint(bend))
                    _line->setControlPoint(bend, point->x() - x, point->y() - y);
            }
        }
        break;
    }
    case 1:
        _line->setWidth(x);
        _line->setHeight(y);
        break;
    case 2:
    case 3:
        _line->setControlPoint(index - 2, x, y);
        break;
    default:
        break;
    }
}

void LineFrame::graphicsUpdate()
{
    graphics::AnchorPoints *anchors = anchorPoints();
    const int bends = std::max(_line->controlPoint(), 0);
    const bool lengthChanged = bends + 2 != anchors->length();
    if (lengthChanged)
        anchors->setLength(bends + 2);

    const QPointF end(_line->width(), _line->height());
    QPainterPath outline(QPointF(0, 0));
    anchors->setPoint(0, 0, 0);
    // The path runs start, bends, end, but the end's handle is number 1, so bend 0 goes to handle
    // 2.
    for (int bend = 0; bend < bends; ++bend) {
        const QPointF point = _line->getControlPoint(bend).value_or(QPointF());
        outline.lineTo(point);
        anchors->setPoint(bend + 2, point.x(), point.y());
    }
    outline.lineTo(end);
    anchors->setPoint(1, end.x(), end.y());
    setHitOutline(outline, false);

    // A new number of bend points is one step that brings the old handles back.
    if (lengthChanged && created()) {
        // Before the item is created there is no recorded state to return to, so nothing is
        // dispatched.
        events::FigureEvent event(events::FigureEvent::ANCHOR_MOVE, true);
        dispatchEvent(event);
    }
}

} // namespace pitchnote::frames
