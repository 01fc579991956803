#pragma once

#include <QGraphicsObject>

namespace pitchnote::graphics {

class AnchorPoints;

// One handle of a selected shape: a small disc, red while held or under the pointer, yellow
// otherwise, inside a dark rim so that it shows on white fields as on grass. On a touch screen a
// wider invisible disc takes the finger.
class FigureAnchor : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr double RADIUS = 7;
    static constexpr QRgb SELECTED_COLOR = 0xFF0000;
    static constexpr QRgb COLOR = 0xFFFF00;
    // The rim rings the disc, at most as wide as the disc's radius.
    static constexpr double RIM_WIDTH = 1.5;

    FigureAnchor(int index, AnchorPoints *anchors);

    int index() const { return _index; }
    // Hides QGraphicsItem::setScale on purpose: only the disc grows, not the handle's place.
    void setScale(double scale);
    // Hides QGraphicsItem::setSelected on purpose: this is the held handle, not scene selection.
    void setSelected(bool selected);
    bool selected() const { return _selected; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    double discRadius() const { return RADIUS * _scale; }
    // The disc with the widest rim it may have.
    double drawnRadius() const { return 2 * discRadius(); }
    // The area that takes the pointer: the touch disc on a touch screen, the disc otherwise.
    double reach() const;

    int _index;
    AnchorPoints *_anchors;
    double _radius = RADIUS;
    double _scale = 1;
    bool _selected = false;
    bool _overed = false;
};

} // namespace pitchnote::graphics
