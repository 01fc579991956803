#pragma once

#include <QBrush>
#include <QImage>
#include <QPainterPath>

class QPainter;

namespace pitchnote::graphics {

// The soft shadow and the glossy highlight shared by the counter piece and the round balls.
class PieceShading
{
public:
    PieceShading() = delete;

    static constexpr double SHADOW_OFFSET = 0.2;
    static constexpr double SHADOW_ALPHA = 0.8;
    static constexpr double SHADOW_BLUR = 0.4;
    static constexpr double HIGHLIGHT_RADIUS = 0.94;
    static constexpr double HIGHLIGHT_INNER_ALPHA = 0.4;
    static constexpr double HIGHLIGHT_OUTER_ALPHA = 0.2;
    static constexpr int HIGHLIGHT_INNER_RATIO = 32;
    static constexpr double HIGHLIGHT_TURN = 45.0;
    static constexpr double HIGHLIGHT_FOCUS = -0.4;

    // Paints the blurred shadow of a disc of the radius, at device resolution. The picture
    // depends only on the radius in device pixels, so it is blurred once and kept.
    static void paintShadow(QPainter &painter, double radius);
    // The shadow picture for a disc of `deviceRadius` pixels (rounded to a quarter pixel).
    static QImage shadowImage(double deviceRadius);
    // Forgets the kept shadows, so that the next paint blurs afresh.
    static void clearShadowCache();

    static QPainterPath highlightPath(double radius);
    static QBrush highlightBrush(double radius);

    // Half side of a square around the origin that holds shadow and highlight.
    static double extent(double radius);
    // Device pixels per item unit under the painter's current transform.
    static double deviceScale(const QPainter &painter);
};

} // namespace pitchnote::graphics
