/*
 * Draws a soccer pitch in the colours of the style it was built with. The positions are worked out
 * at compile time from the playing size in the header, x running across the pitch and y from the
 * top goal line to the bottom one. drawBase() leaves the ground to the style's surface, while
 * drawMarkings() sends lines, marks, goal fills and arcs through one MarkingPainter, where later
 * calls cover earlier ones. Both ends share drawEnd(), mirrored by a sign.
 */
#include "pitchnote/fields/SoccerPitchBase.h"

#include "pitchnote/balls/SoccerBall.h"
#include "pitchnote/fields/MarkingPainter.h"

#include <QPainter>

namespace pitchnote::fields {

namespace {

// Metres from the top-left corner of the playing area.
constexpr double WIDTH = SoccerPitchBase::PLAYING_WIDTH;
constexpr double LENGTH = SoccerPitchBase::PLAYING_LENGTH;
constexpr double CENTRE_X = WIDTH / 2;
// 52.5, because LENGTH is a double; halving the int constant of the header would give 52.
constexpr double HALFWAY = LENGTH / 2;

constexpr double GOAL_WIDTH = 7.4;
constexpr double GOAL_DEPTH = 2.4;
// (68 - 7.4) / 2 = 30.3, which puts the right post at 37.7.
constexpr double GOAL_LEFT = (WIDTH - GOAL_WIDTH) / 2;
constexpr double GOAL_RIGHT = GOAL_LEFT + GOAL_WIDTH;

// 16.5 m beyond each post: 40.4 m wide, from x = 13.8 to 54.2.
constexpr double PENALTY_AREA_WIDTH = GOAL_WIDTH + 33;
constexpr double PENALTY_AREA_DEPTH = 16.5;
constexpr double PENALTY_AREA_LEFT = (WIDTH - PENALTY_AREA_WIDTH) / 2;
constexpr double PENALTY_AREA_RIGHT = PENALTY_AREA_LEFT + PENALTY_AREA_WIDTH;

// 5.5 m beyond each post: 18.4 m wide, from x = 24.8 to 43.2.
constexpr double GOAL_AREA_WIDTH = GOAL_WIDTH + 11;
constexpr double GOAL_AREA_DEPTH = 5.5;
constexpr double GOAL_AREA_LEFT = (WIDTH - GOAL_AREA_WIDTH) / 2;
constexpr double GOAL_AREA_RIGHT = GOAL_AREA_LEFT + GOAL_AREA_WIDTH;

constexpr double CIRCLE_RADIUS = 9.15;
constexpr double PENALTY_MARK_DISTANCE = 11;
constexpr double MARK_RADIUS = 0.1;

// The arc shows the part of the penalty circle 5.5 to 10.5 m from the mark towards the halfway
// line, that is outside the penalty area.
const QRectF PENALTY_ARC_CLIP(-10, 5.5, 20, 5);
// Unturned, the clip lies below the mark, towards the halfway line for the top end; the bottom end
// needs half a turn to face up the pitch.
constexpr int TOP_ARC_ANGLE = 0;
constexpr int BOTTOM_ARC_ANGLE = 180;

// The goal and its surrounding areas at one end: `goalLine` is the end's y, `inwards` +1 for
// the top end and -1 for the bottom end.
void drawEnd(const MarkingPainter &lines, double goalLine, double inwards)
{
    const double penaltyFront = goalLine + inwards * PENALTY_AREA_DEPTH;
    // Left open along the goal line, which the pitch outline already draws.
    lines.path({ QPointF(PENALTY_AREA_LEFT, goalLine), QPointF(PENALTY_AREA_LEFT, penaltyFront),
                 QPointF(PENALTY_AREA_RIGHT, penaltyFront),
                 QPointF(PENALTY_AREA_RIGHT, goalLine) });
    // The goal lies outside the pitch, hence the minus: y = -2.4 at the top and 107.4 at the
    // bottom.
    const double goalBack = goalLine - inwards * GOAL_DEPTH;
    lines.path({ QPointF(GOAL_LEFT, goalLine), QPointF(GOAL_LEFT, goalBack),
                 QPointF(GOAL_RIGHT, goalBack), QPointF(GOAL_RIGHT, goalLine) });
    const double goalAreaFront = goalLine + inwards * GOAL_AREA_DEPTH;
    lines.path({ QPointF(GOAL_AREA_LEFT, goalLine), QPointF(GOAL_AREA_LEFT, goalAreaFront),
                 QPointF(GOAL_AREA_RIGHT, goalAreaFront), QPointF(GOAL_AREA_RIGHT, goalLine) });
}

} // namespace

SoccerPitchBase::SoccerPitchBase(SoccerPitchStyle style, QGraphicsItem *parent)
    : FieldBase(PLAYING_WIDTH, PLAYING_LENGTH, SIDE_MARGIN, END_MARGIN, FIELD_SCALE, parent)
    , _style(std::move(style))
{
}

std::unique_ptr<balls::IBall> SoccerPitchBase::getBall() const
{
    return std::make_unique<balls::SoccerBall>();
}

void SoccerPitchBase::createChildren()
{
    _style.surface.create();
}

void SoccerPitchBase::drawBase(QPainter &painter) const
{
    _style.surface.paint(painter, boundingRect(), marginY());
}

void SoccerPitchBase::drawMarkings(QPainter &painter) const
{
    const MarkingPainter lines(painter, _style.lineColor, _style.lineAlpha);
    lines.rect(QRectF(0, 0, WIDTH, LENGTH));
    lines.line(QPointF(0, HALFWAY), QPointF(WIDTH, HALFWAY));
    drawEnd(lines, 0, 1);
    drawEnd(lines, LENGTH, -1);
    lines.circle(QPointF(CENTRE_X, HALFWAY), CIRCLE_RADIUS);

    const QPointF topMark(CENTRE_X, PENALTY_MARK_DISTANCE);
    const QPointF bottomMark(CENTRE_X, LENGTH - PENALTY_MARK_DISTANCE);
    // The marks are small outlined rings, since circle() strokes without a brush.
    for (const QPointF &mark : { topMark, bottomMark, QPointF(CENTRE_X, HALFWAY) })
        lines.circle(mark, MARK_RADIUS);

    // A rectangle starts at its upper edge, so the top goal begins at -GOAL_DEPTH and the bottom
    // one at LENGTH.
    lines.fillRect(QRectF(GOAL_LEFT, -GOAL_DEPTH, GOAL_WIDTH, GOAL_DEPTH), _style.goalFillColor,
                   _style.goalFillAlpha);
    lines.fillRect(QRectF(GOAL_LEFT, LENGTH, GOAL_WIDTH, GOAL_DEPTH), _style.goalFillColor,
                   _style.goalFillAlpha);

    // The arcs lie above every other marking.
    lines.arc(topMark, CIRCLE_RADIUS, TOP_ARC_ANGLE, PENALTY_ARC_CLIP);
    // The mark is at y = 94 and the turned clip spans 83.5 to 88.5, so the arc starts at the
    // penalty area's front.
    lines.arc(bottomMark, CIRCLE_RADIUS, BOTTOM_ARC_ANGLE, PENALTY_ARC_CLIP);
}

} // namespace pitchnote::fields
