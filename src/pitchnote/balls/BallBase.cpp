/*
 * Gives the balls their shared display behaviour, with mouse presses passing through to whatever
 * lies beneath.
 */
#include "pitchnote/balls/BallBase.h"

#include <QTransform>

namespace pitchnote::balls {

BallBase::BallBase(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void BallBase::setVisible(bool visible)
{
    QGraphicsObject::setVisible(visible);
}

void BallBase::setScaleX(double scale)
{
    _scaleX = scale;
    applyScale();
}

void BallBase::setScaleY(double scale)
{
    _scaleY = scale;
    applyScale();
}

void BallBase::applyScale()
{
    // Replaces the whole transform, so both stored factors go in and changing one axis keeps the
    // other.
    setTransform(QTransform::fromScale(_scaleX, _scaleY));
}

} // namespace pitchnote::balls
