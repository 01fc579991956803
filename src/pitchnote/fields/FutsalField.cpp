/*
 * Paints a futsal court in two steps: a flat surface in field units, then the markings in metres
 * from the playing area's top-left corner. The marking positions derive from the court's width and
 * length, so both ends stay mirrored about the halfway line. Later markings cover earlier ones,
 * which makes the order of calls in drawMarkings() matter.
 */
#include "pitchnote/fields/FutsalField.h"

#include "pitchnote/balls/SoccerBall.h"
#include "pitchnote/fields/MarkingPainter.h"

#include <QPainter>

namespace pitchnote::fields {

namespace {

// Metres from the top-left corner of the playing area.
constexpr double WIDTH = FutsalField::PLAYING_WIDTH;
constexpr double LENGTH = FutsalField::PLAYING_LENGTH;
constexpr double CENTRE_X = WIDTH / 2;
constexpr double HALFWAY = LENGTH / 2;

constexpr double GOAL_WIDTH = 3;
constexpr double GOAL_DEPTH = 1;
// The posts stand at 8.5 and 11.5 m: (20 - 3) / 2 = 8.5. WIDTH is a double, so the half metre is
// not cut off.
constexpr double LEFT_POST = (WIDTH - GOAL_WIDTH) / 2;
constexpr double RIGHT_POST = LEFT_POST + GOAL_WIDTH;

// The penalty area is a quarter circle around each post joined by a straight front line.
constexpr double PENALTY_RADIUS = 6;
// One quadrant, with a metre to spare around the 6 m arc.
const QRectF QUARTER_CLIP(0, 0, 7, 7);
constexpr int TOP_RIGHT_ANGLE = 0;
constexpr int TOP_LEFT_ANGLE = 90;
constexpr int BOTTOM_LEFT_ANGLE = 180;
constexpr int BOTTOM_RIGHT_ANGLE = 270;

constexpr double CIRCLE_RADIUS = 3;
constexpr double PENALTY_MARK_DISTANCE = 6;
constexpr double SECOND_MARK_DISTANCE = 10;
constexpr double MARK_RADIUS = 0.1;

// Substitution zones on the left touch line only, 5 and 10 m either side of the halfway line.
constexpr double SUBSTITUTION_MARKS[] = { HALFWAY - 10, HALFWAY - 5, HALFWAY + 5, HALFWAY + 10 };
// Each mark straddles the touch line, 0.3 m to either side, 0.6 m in all.
constexpr double SUBSTITUTION_HALF_LENGTH = 0.3;

} // namespace

FutsalField::FutsalField(QGraphicsItem *parent)
    : FieldBase(PLAYING_WIDTH, PLAYING_LENGTH, MARGIN, MARGIN, FIELD_SCALE, parent)
{
}

std::unique_ptr<balls::IBall> FutsalField::getBall() const
{
    // The caller owns the ball; the field keeps no reference to it.
    return std::make_unique<balls::SoccerBall>();
}

void FutsalField::drawBase(QPainter &painter) const
{
    painter.fillRect(boundingRect(), QColor(SURFACE_COLOR));
}

void FutsalField::drawMarkings(QPainter &painter) const
{
    const MarkingPainter lines(painter, LINE_COLOR, LINE_ALPHA);
    lines.rect(QRectF(0, 0, WIDTH, LENGTH));
    lines.line(QPointF(0, HALFWAY), QPointF(WIDTH, HALFWAY));

    // The front lines, at 6 and 34 m, span only the gap between the posts, because each quarter
    // circle reaches its front line level with its own post.
    const double topFront = PENALTY_RADIUS;
    const double bottomFront = LENGTH - PENALTY_RADIUS;
    lines.line(QPointF(LEFT_POST, topFront), QPointF(RIGHT_POST, topFront));
    lines.line(QPointF(LEFT_POST, bottomFront), QPointF(RIGHT_POST, bottomFront));

    // Negative y lies in the margin above the court. The goal is 1 m deep and the margin 2 m, so
    // it fits. The four points trace three sides; the end line drawn above is the fourth.
    lines.path({ QPointF(LEFT_POST, 0), QPointF(LEFT_POST, -GOAL_DEPTH),
                 QPointF(RIGHT_POST, -GOAL_DEPTH), QPointF(RIGHT_POST, 0) });
    lines.path({ QPointF(LEFT_POST, LENGTH), QPointF(LEFT_POST, LENGTH + GOAL_DEPTH),
                 QPointF(RIGHT_POST, LENGTH + GOAL_DEPTH), QPointF(RIGHT_POST, LENGTH) });

    // The marks fall at 10, 15, 25 and 30 m down the left touch line.
    for (double y : SUBSTITUTION_MARKS)
        lines.line(QPointF(-SUBSTITUTION_HALF_LENGTH, y), QPointF(SUBSTITUTION_HALF_LENGTH, y));

    lines.circle(QPointF(CENTRE_X, HALFWAY), CIRCLE_RADIUS);

    // Centre spot first, then the marks at 6 and 34 m, which sit on the front lines, and those at
    // 10 and 30 m.
    const QPointF marks[] = {
        { CENTRE_X, HALFWAY },
        { CENTRE_X, PENALTY_MARK_DISTANCE },
        { CENTRE_X, LENGTH - PENALTY_MARK_DISTANCE },
        { CENTRE_X, SECOND_MARK_DISTANCE },
        { CENTRE_X, LENGTH - SECOND_MARK_DISTANCE },
    };
    for (const QPointF &mark : marks)
        lines.fillDisc(mark, MARK_RADIUS, MARK_COLOR, MARK_ALPHA);

    lines.fillRect(QRectF(LEFT_POST, -GOAL_DEPTH, GOAL_WIDTH, GOAL_DEPTH), GOAL_FILL_COLOR,
                   GOAL_FILL_ALPHA);
    // This goal starts on the end line and grows outwards, from 40 to 41 m, whereas the top one
    // has to start at -1 to end on its line.
    lines.fillRect(QRectF(LEFT_POST, LENGTH, GOAL_WIDTH, GOAL_DEPTH), GOAL_FILL_COLOR,
                   GOAL_FILL_ALPHA);

    // The quarter circles lie above every other marking.
    lines.arc(QPointF(RIGHT_POST, 0), PENALTY_RADIUS, TOP_RIGHT_ANGLE, QUARTER_CLIP);
    lines.arc(QPointF(LEFT_POST, 0), PENALTY_RADIUS, TOP_LEFT_ANGLE, QUARTER_CLIP);
    lines.arc(QPointF(RIGHT_POST, LENGTH), PENALTY_RADIUS, BOTTOM_RIGHT_ANGLE, QUARTER_CLIP);
    lines.arc(QPointF(LEFT_POST, LENGTH), PENALTY_RADIUS, BOTTOM_LEFT_ANGLE, QUARTER_CLIP);
}

} // namespace pitchnote::fields
