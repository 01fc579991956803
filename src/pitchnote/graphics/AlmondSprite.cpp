#include "pitchnote/graphics/AlmondSprite.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace pitchnote::graphics {

AlmondSprite::AlmondSprite(QGraphicsItem *content, QGraphicsItem *parent)
    : CompositeItem(parent)
    , _content(content)
{
    if (_content)
        _content->setParentItem(inner());
}

void AlmondSprite::clear()
{
    invalidate();
    _filled = false;
    _fillRadius = 0.0;
    _erase = QPainterPath();
    _mask = QPainterPath();
}

void AlmondSprite::draw(quint32 color, double alpha, double r, int angle)
{
    invalidate();
    const double k = 2 * r / std::sqrt(3.0);
    const QTransform turn = QTransform().rotate(angle);

    _filled = !_content;
    _fillColor = QColor::fromRgb(QRgb(0xFF000000u | (color & 0xFFFFFFu)));
    _fillColor.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    _fillRadius = r;

    // The overlap of two discs drawn as one even-odd fill stays unfilled: erasing with it
    // removes both discs but their common lens.
    QPainterPath erase;
    erase.setFillRule(Qt::OddEvenFill);
    erase.addEllipse(QPointF(0, -k / 2), k, k);
    erase.addEllipse(QPointF(0, k / 2), k, k);
    _erase = turn.map(erase);

    const double tip = MASK_TIP * k;
    QPainterPath mask(QPointF(0, -tip));
    mask.quadTo(QPointF(-MASK_CONTROL * r, 0), QPointF(0, tip));
    mask.quadTo(QPointF(MASK_CONTROL * r, 0), QPointF(0, -tip));
    mask.closeSubpath();
    _mask = turn.map(mask);
}

QRectF AlmondSprite::pictureRect() const
{
    return _mask.boundingRect().adjusted(-1, -1, 1, 1);
}

void AlmondSprite::compose(QImage &picture, const QTransform &toPicture, double)
{
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toPicture);
    if (_filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(_fillColor);
        painter.drawEllipse(QPointF(0, 0), _fillRadius, _fillRadius);
    } else {
        paintInner(painter);
    }
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(_erase, Qt::black);
    // A composition mode acts only under the shape drawn, so the mask clips by erasing all
    // that lies outside it.
    QPainterPath outside;
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(pictureRect().adjusted(-1, -1, 1, 1));
    outside.addPath(_mask);
    painter.fillPath(outside, Qt::black);
}

} // namespace pitchnote::graphics
