#pragma once

#include "pitchnote/graphics/CompositeItem.h"

namespace pitchnote::graphics {

// A container whose children are blurred as one picture, as a soft shadow or glow.
// Amounts are in item units, so the blur grows with the zoom like the shapes do.
class BlurGroup : public CompositeItem
{
public:
    explicit BlurGroup(QGraphicsItem *parent = nullptr);

    void setBlur(double blurX, double blurY);
    double blurX() const { return _blurX; }
    double blurY() const { return _blurY; }

protected:
    QRectF pictureRect() const override;
    void compose(QImage &picture, const QTransform &toPicture, double deviceScale) override;

private:
    double _blurX = 0.0;
    double _blurY = 0.0;
};

} // namespace pitchnote::graphics
