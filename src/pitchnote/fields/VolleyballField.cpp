/*
 * Paints a volleyball court in two layers. drawBase() fills the whole bounds and then the court,
 * offset by the margins, whereas drawMarkings() works in metres with (0, 0) at the court's own
 * corner. A change to the court's size moves the lines with it, as they derive from the header's
 * constants.
 */
#include "pitchnote/fields/VolleyballField.h"

#include "pitchnote/balls/TennisBall.h"
#include "pitchnote/fields/MarkingPainter.h"

#include <QPainter>

namespace pitchnote::fields {

namespace {

// Metres from the top-left corner of the court.
constexpr double WIDTH = VolleyballField::PLAYING_WIDTH;
constexpr double LENGTH = VolleyballField::PLAYING_LENGTH;
constexpr double CENTRE_LINE = LENGTH / 2;
// The line under the net reaches beyond both sidelines.
constexpr double CENTRE_LINE_OVERHANG = 1;
constexpr double ATTACK_LINE_DISTANCE = 3;

} // namespace

VolleyballField::VolleyballField(QGraphicsItem *parent)
    : FieldBase(PLAYING_WIDTH, PLAYING_LENGTH, SIDE_MARGIN, END_MARGIN, FIELD_SCALE, parent)
{
}

std::unique_ptr<balls::IBall> VolleyballField::getBall() const
{
    return std::make_unique<balls::TennisBall>();
}

void VolleyballField::drawBase(QPainter &painter) const
{
    painter.fillRect(boundingRect(), QColor(SURROUND_COLOR));
    painter.fillRect(QRectF(marginX(), marginY(), fieldWidth(), fieldHeight()),
                     QColor(COURT_COLOR));
}

void VolleyballField::drawMarkings(QPainter &painter) const
{
    const MarkingPainter lines(painter, LINE_COLOR, LINE_ALPHA);
    lines.rect(QRectF(0, 0, WIDTH, LENGTH));
    // Runs from x = -1 to 10 on the 9 m wide court.
    lines.line(QPointF(-CENTRE_LINE_OVERHANG, CENTRE_LINE),
               QPointF(WIDTH + CENTRE_LINE_OVERHANG, CENTRE_LINE));
    // Three metres either side of the centre line at 9, so y = 6 and y = 12.
    for (double y : { CENTRE_LINE - ATTACK_LINE_DISTANCE, CENTRE_LINE + ATTACK_LINE_DISTANCE })
        lines.line(QPointF(0, y), QPointF(WIDTH, y));
}

} // namespace pitchnote::fields
