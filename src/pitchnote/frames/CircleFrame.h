/*
 * Declares the box frame for ellipses, which adds only a type name and an outline to its base.
 */
#pragma once

#include "pitchnote/frames/BoxFrameBase.h"

namespace pitchnote::frames {

class CircleFrame : public BoxFrameBase
{
    Q_OBJECT

public:
    explicit CircleFrame(QGraphicsItem *anchorLayer, QGraphicsItem *parent = nullptr);

    QString frameType() const override;

protected:
    QPainterPath outline(const QRectF &box) const override;
};

} // namespace pitchnote::frames
