/*
 * Makes the black patches as one path: five pentagons centred on the ball's rim and one in the
 * middle, cut to the disc that the base class has just built. The path is rebuilt on each render
 * and only filled when painting.
 */
#include "pitchnote/balls/SoccerBall.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <QtMath>

#include <cmath>

namespace pitchnote::balls {

namespace {

constexpr double PATCH_TURN = 72.0;
// The clip is worked out on a finely enlarged copy so that the cut rim stays round when zoomed.
constexpr double CLIP_PRECISION = 64.0;

QPolygonF pentagon(const QPointF &centre, double radius, double firstAngle)
{
    QPolygonF corners;
    for (int j = 0; j < SoccerBall::PATCHES; ++j) {
        const double angle = qDegreesToRadians(firstAngle + PATCH_TURN * j);
        corners << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    // Repeating the first corner closes the outline, since addPolygon does not close it.
    corners << corners.first();
    return corners;
}

} // namespace

SoccerBall::SoccerBall(QGraphicsItem *parent)
    : RoundBall(BASE_COLOR, parent)
{
}

void SoccerBall::renderMarks(double radius)
{
    _patches = QPainterPath();
    _rimPatchRadius = 0;
    _centrePatchRadius = 0;
    if (radius <= 0)
        return;

    // Both radii are cut to whole numbers: radius 20 gives 6 for the rim patches and 8 for the
    // centre one. The rim patch centred at (20, 0) then has its inner corner at (14, 0), facing
    // the centre patch's corner at (8, 0).
    _rimPatchRadius = int(radius * PATCH_SIZE);
    _centrePatchRadius = int(radius * CENTRE_PATCH_SIZE);
    QPainterPath patches;
    for (int k = 0; k < PATCHES; ++k) {
        const double angle = qDegreesToRadians(PATCH_TURN * k);
        const QPointF centre(radius * std::cos(angle), radius * std::sin(angle));
        // 180° from its own centre points one corner at the ball's centre.
        patches.addPolygon(pentagon(centre, _rimPatchRadius, 180.0));
    }
    patches.addPolygon(pentagon(QPointF(0, 0), _centrePatchRadius, 0.0));
    patches.closeSubpath();

    const QTransform enlarge = QTransform::fromScale(CLIP_PRECISION, CLIP_PRECISION);
    const QPainterPath cut = enlarge.map(patches).intersected(enlarge.map(disc()));
    _patches = enlarge.inverted().map(cut);
}

void SoccerBall::paintMarks(QPainter &painter) const
{
    painter.setBrush(Qt::black);
    painter.drawPath(_patches);
}

} // namespace pitchnote::balls
