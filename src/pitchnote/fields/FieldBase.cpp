#include "pitchnote/fields/FieldBase.h"

namespace pitchnote::fields {

FieldBase::FieldBase(int playingWidth, int playingLength, int sideMargin, int endMargin,
                     int fieldScale, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _geometry(playingWidth, playingLength, sideMargin, endMargin, fieldScale)
{
}

void FieldBase::ensureCreated()
{
    if (_created)
        return;
    _created = true;
    createChildren();
}

QImage FieldBase::drawPattern(int, QColor, QColor, QColor, QColor)
{
    return {};
}

QRectF FieldBase::boundingRect() const
{
    return QRectF(0, 0, width(), height());
}

void FieldBase::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

void FieldBase::drawField(QPainter &) const {}

} // namespace pitchnote::fields
