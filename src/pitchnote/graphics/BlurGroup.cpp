/*
 * Draws the hidden children into the offscreen picture and blurs it in place, turning item units
 * into device pixels on the way.
 */
#include "pitchnote/graphics/BlurGroup.h"

#include "pitchnote/graphics/Blur.h"

#include <QPainter>

namespace pitchnote::graphics {

BlurGroup::BlurGroup(QGraphicsItem *parent)
    : CompositeItem(parent)
{
}

void BlurGroup::setBlur(double blurX, double blurY)
{
    if (blurX == _blurX && blurY == _blurY)
        return;
    // Runs before the amounts change, as the scene must hear of a geometry change while
    // pictureRect() still gives the old area.
    invalidate();
    _blurX = blurX;
    _blurY = blurY;
}

QRectF BlurGroup::pictureRect() const
{
    const QRectF content = inner()->childrenBoundingRect();
    if (content.isEmpty())
        return {};
    // The blur spreads less than its amount beyond the content; one unit more for rounding.
    return content.adjusted(-_blurX - 1, -_blurY - 1, _blurX + 1, _blurY + 1);
}

void BlurGroup::compose(QImage &picture, const QTransform &toPicture, double deviceScale)
{
    {
        // The block ends this painter before the blur touches the pixels.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(toPicture);
        paintInner(painter);
    }
    Blur::apply(picture, _blurX * deviceScale, _blurY * deviceScale);
}

} // namespace pitchnote::graphics
