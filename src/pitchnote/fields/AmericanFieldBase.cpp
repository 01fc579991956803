/*
 * Draws an American football field in the layers that FieldBase calls for: surface, markings, then
 * yard numbers. The style passed to the constructor decides the surface, the line colour and the
 * optional parts. Markings are given in yards, since the base class has already moved and scaled
 * the painter, while the surface and the numbers work in the item's own coordinates.
 * createChildren() has to run before the first drawing, and FieldBase.paint() sees to that.
 */
#include "pitchnote/fields/AmericanFieldBase.h"

#include "pitchnote/balls/AmericanBall.h"
#include "pitchnote/fields/MarkingPainter.h"

#include <QPainter>

namespace pitchnote::fields {

namespace {

// Yards from the top-left corner of the playing area.
constexpr double WIDTH = AmericanFieldBase::PLAYING_WIDTH;
constexpr double LENGTH = AmericanFieldBase::PLAYING_LENGTH;
constexpr double CENTRE_X = WIDTH / 2;
constexpr double END_ZONE_DEPTH = 10;

// Goal posts and the inner hash marks stand on the same two lines either side of the centre.
constexpr double POST_OFFSET = 3;
constexpr double POST_MARK_HALF_LENGTH = 0.6;
constexpr double CONVERSION_DISTANCE = 12.5;
constexpr double CONVERSION_HALF_WIDTH = 1;

// Yard lines are counted in steps of 5, so 2 to 22 means 10 to 110 yards, from one goal line to
// the other.
constexpr int YARD_LINE_STEP = 5;
constexpr int FIRST_YARD_LINE = 2;
constexpr int LAST_YARD_LINE = 22;

constexpr int FIRST_HASH_ROW = 11;
constexpr int LAST_HASH_ROW = 109;
constexpr double HASH_LENGTH = 0.8;

// The first row runs down the left side turned clockwise, the second up the right side.
constexpr int NUMBER_ROW_INSET = 75;
constexpr int NUMBER_ROW_START = 150;
constexpr int FIRST_ROW_ANGLE = 90;
constexpr int SECOND_ROW_ANGLE = 270;

// Each mark straddles its end line, 0.6 yards to either side, at x 23.5 and 29.5.
void drawGoalPostMarks(const MarkingPainter &lines)
{
    for (double x : { CENTRE_X - POST_OFFSET, CENTRE_X + POST_OFFSET }) {
        for (double endLine : { 0.0, LENGTH }) {
            lines.line(QPointF(x, endLine - POST_MARK_HALF_LENGTH),
                       QPointF(x, endLine + POST_MARK_HALF_LENGTH));
        }
    }
}

void drawHashMarks(const MarkingPainter &lines)
{
    const double halfHash = HASH_LENGTH / 2;
    // Start and end x of the four ticks in a row: one at each side line and two centred on the
    // posts' lines, 23.1 to 23.9 and 29.1 to 29.9.
    const double ticks[][2] = {
        { 0, HASH_LENGTH },
        { WIDTH - HASH_LENGTH, WIDTH },
        { CENTRE_X - POST_OFFSET - halfHash, CENTRE_X - POST_OFFSET + halfHash },
        { CENTRE_X + POST_OFFSET - halfHash, CENTRE_X + POST_OFFSET + halfHash },
    };
    for (int y = FIRST_HASH_ROW; y <= LAST_HASH_ROW; ++y) {
        // A yard line already crosses these rows, and a translucent tick on top of it would show
        // as a brighter or darker spot.
        if (y % YARD_LINE_STEP == 0)
            continue;
        for (const auto &tick : ticks)
            lines.line(QPointF(tick[0], y), QPointF(tick[1], y));
    }
}

} // namespace

AmericanFieldBase::AmericanFieldBase(AmericanFieldStyle style, QGraphicsItem *parent)
    : FieldBase(PLAYING_WIDTH, PLAYING_LENGTH, MARGIN, MARGIN, FIELD_SCALE, parent)
    , _style(std::move(style))
{
}

std::unique_ptr<balls::IBall> AmericanFieldBase::getBall() const
{
    return std::make_unique<balls::AmericanBall>();
}

// FieldBase calls this once, before the first paint. _numbers stays empty when the style has none,
// and drawOverlay() goes by that.
void AmericanFieldBase::createChildren()
{
    _style.surface.create();
    if (_style.yardNumbers)
        _numbers.emplace();
}

void AmericanFieldBase::drawBase(QPainter &painter) const
{
    _style.surface.paint(painter, boundingRect(), marginY());
}

void AmericanFieldBase::drawMarkings(QPainter &painter) const
{
    const MarkingPainter lines(painter, _style.lineColor, LINE_ALPHA);
    const MarkingPainter minorLines(painter, _style.lineColor, MINOR_LINE_ALPHA);

    lines.rect(QRectF(0, 0, WIDTH, LENGTH));
    drawGoalPostMarks(lines);
    // At 12.5 and 107.5 yards, which is 2.5 yards in front of each goal line.
    for (double y : { CONVERSION_DISTANCE, LENGTH - CONVERSION_DISTANCE }) {
        lines.line(QPointF(CENTRE_X - CONVERSION_HALF_WIDTH, y),
                   QPointF(CENTRE_X + CONVERSION_HALF_WIDTH, y));
    }
    for (int i = FIRST_YARD_LINE; i <= LAST_YARD_LINE; ++i) {
        // Even steps are the 10-yard lines: i = 4 gives 20 yards in the stronger line, i = 5 gives
        // 25 in the fainter one.
        const double y = YARD_LINE_STEP * i;
        (i % 2 == 0 ? lines : minorLines).line(QPointF(0, y), QPointF(WIDTH, y));
    }
    drawHashMarks(lines);

    // This leaves the whole method, so markings meant for both styles belong above it.
    if (!_style.tintedEndZones)
        return;
    for (double top : { 0.0, LENGTH - END_ZONE_DEPTH }) {
        lines.fillRect(QRectF(0, top, WIDTH, END_ZONE_DEPTH), _style.lineColor, END_ZONE_ALPHA);
    }
}

void AmericanFieldBase::drawOverlay(QPainter &painter) const
{
    if (!_numbers)
        return;
    const double inset = marginX() + NUMBER_ROW_INSET;
    const double start = marginY() + NUMBER_ROW_START;

    // Without the restore, the second row would be placed relative to the first one's moved and
    // turned axes.
    painter.save();
    painter.translate(inset, start);
    painter.rotate(FIRST_ROW_ANGLE);
    _numbers->paint(painter);
    painter.restore();

    // The second row is the first turned by 180 degrees about the field's centre: the opposite
    // corner's offsets, and 270 instead of 90 degrees. It needs no save of its own because
    // drawField() restores the painter afterwards.
    painter.translate(width() - inset, height() - start);
    painter.rotate(SECOND_ROW_ANGLE);
    _numbers->paint(painter);
}

} // namespace pitchnote::fields
