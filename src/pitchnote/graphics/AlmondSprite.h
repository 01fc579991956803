#pragma once

#include "pitchnote/graphics/CompositeItem.h"

#include <QColor>
#include <QPainterPath>

namespace pitchnote::graphics {

// An almond: a disc (or the given content) of which an erasing shape keeps only the lens of two
// overlapping discs, clipped by a mask that blunts the lens tips. Long axis turned by the angle.
class AlmondSprite : public CompositeItem
{
public:
    static constexpr double MASK_TIP = 0.63;
    static constexpr double MASK_CONTROL = 1.8;

    // The content, if any, moves into the almond's inner container.
    explicit AlmondSprite(QGraphicsItem *content = nullptr, QGraphicsItem *parent = nullptr);

    void draw(quint32 color, double alpha, double r, int angle);
    void clear();

    QPainterPath erasePath() const { return _erase; }
    QPainterPath maskPath() const { return _mask; }

protected:
    QRectF pictureRect() const override;
    void compose(QImage &picture, const QTransform &toPicture, double deviceScale) override;

private:
    QGraphicsItem *_content;
    bool _filled = false;
    QColor _fillColor;
    double _fillRadius = 0.0;
    QPainterPath _erase;
    QPainterPath _mask;
};

} // namespace pitchnote::graphics
