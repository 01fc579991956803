#pragma once

#include <QGraphicsObject>

namespace pitchnote::boards {

// A display container that draws nothing itself; it only groups, turns and shifts children.
class Container : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit Container(QGraphicsItem *parent = nullptr);

    // The size the owner gave it; children may reach beyond it.
    void setSize(double width, double height);
    double width() const { return _width; }
    double height() const { return _height; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    double _width = 0;
    double _height = 0;
};

} // namespace pitchnote::boards
