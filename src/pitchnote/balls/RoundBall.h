#pragma once

#include "pitchnote/balls/BallBase.h"

#include <QPainterPath>
#include <QString>

namespace pitchnote::balls {

// A round ball: the shared shadow, a disc in the base colour, the ball's own marks on it and the
// shared highlight. Subclasses draw only their marks.
class RoundBall : public BallBase
{
    Q_OBJECT

public:
    explicit RoundBall(quint32 baseColor, QGraphicsItem *parent = nullptr);

    void render(double radius) override;
    double radius() const { return _radius; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override { return _disc; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    // The vector drawing of the ball that its kept pictures are made from.
    void paintBall(QPainter &painter) const;

protected:
    // Rebuilds the marks for the radius of a render; the disc is already there.
    virtual void renderMarks(double radius) = 0;
    virtual void paintMarks(QPainter &painter) const = 0;
    const QPainterPath &disc() const { return _disc; }

private:
    quint32 _baseColor;
    double _radius = 0.0;
    QPainterPath _disc;
    // Names the look in the shared picture cache.
    QString _look;
};

} // namespace pitchnote::balls
