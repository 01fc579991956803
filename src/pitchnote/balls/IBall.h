#pragma once

class QGraphicsItem;

namespace pitchnote::balls {

// The ball of a field's sport, drawn around its own origin at a given radius.
class IBall
{
public:
    virtual ~IBall() = default;

    // Draws the ball afresh at the radius.
    virtual void render(double radius) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setScaleX(double scale) = 0;
    virtual void setScaleY(double scale) = 0;

    // The display item that shows the ball; whoever holds the ball parents it.
    virtual QGraphicsItem *graphicsItem() = 0;
};

} // namespace pitchnote::balls
