/*
 * Declares a ball whose look is set by the constants below: sizes, shifts and blurs are factors
 * that render multiplies by the radius, while alphas and colours are used as they are. The layers
 * are kept as pointers to child items, and the laces as a path.
 */
#pragma once

#include "pitchnote/balls/BallBase.h"

#include <QPainterPath>

namespace pitchnote::graphics {
class AlmondSprite;
class BlurGroup;
} // namespace pitchnote::graphics

namespace pitchnote::balls {

// A brown almond-shaped ball tilted by 30 degrees, with a soft shadow, white laces and a sheen.
class AmericanBall : public BallBase
{
    Q_OBJECT

public:
    static constexpr int TILT = 30;
    static constexpr quint32 EDGE_COLOR = 0x663300;
    static constexpr quint32 CENTRE_COLOR = 0xCC6600;
    static constexpr double BODY_SIZE = 1.7;
    // Larger than BODY_SIZE, so the body's mask cuts through the edge colour.
    static constexpr double EDGE_SIZE = 2.0;
    static constexpr double CENTRE_SIZE = 1.6;
    static constexpr double CENTRE_SHIFT = -0.1;
    static constexpr double BODY_BLUR = 0.2;
    static constexpr double HIGHLIGHT_ALPHA = 0.3;
    static constexpr double HIGHLIGHT_SIZE = 0.8;
    static constexpr double HIGHLIGHT_SHIFT = -0.2;
    static constexpr double HIGHLIGHT_BLUR = 0.5;
    static constexpr double SHADOW_ALPHA = 0.8;
    static constexpr double SHADOW_SHIFT = 0.1;
    static constexpr double SHADOW_BLUR = 0.4;
    static constexpr double LACE_SHIFT = -0.1;
    static constexpr double LACE_STEP = 0.25;

    explicit AmericanBall(QGraphicsItem *parent = nullptr);

    void render(double radius) override;
    double radius() const { return _radius; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    double _radius = 0.0;
    // Keep this order: members are initialised as declared, and each sprite's initialiser uses a
    // group declared before it.
    graphics::BlurGroup *_shadowBlur;
    graphics::AlmondSprite *_shadow;
    graphics::BlurGroup *_bodyContent;
    graphics::AlmondSprite *_edge;
    graphics::AlmondSprite *_centre;
    graphics::AlmondSprite *_body;
    graphics::BlurGroup *_highlightBlur;
    graphics::AlmondSprite *_highlight;
    // Already tilted and shifted into the ball's coordinates; empty until a render with a positive
    // radius.
    QPainterPath _laces;
    double _laceWidth = 0.0;
};

} // namespace pitchnote::balls
