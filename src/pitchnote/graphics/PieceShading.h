#pragma once

#include <QBrush>
#include <QPainterPath>

class QPainter;

namespace pitchnote::graphics {

// The soft shadow and the glossy highlight shared by the counter piece and the round balls.
// Both depend only on the radius and the zoom, so each is drawn once per radius in device
// pixels and kept: a repaint is two blits.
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

    // A disc of the radius at (0.2r, 0.2r), black, blurred by 0.4r.
    static void paintShadow(QPainter &painter, double radius);
    // A disc of 0.94r at the origin with a white radial gradient lit from the upper left.
    static void paintHighlight(QPainter &painter, double radius);
    // Forgets the kept pictures, so that the next paint draws them afresh.
    static void clearCache();

    static QPainterPath highlightPath(double radius);
    static QBrush highlightBrush(double radius);

    // Half side of a square around the origin that holds shadow and highlight.
    static double extent(double radius);
};

} // namespace pitchnote::graphics
