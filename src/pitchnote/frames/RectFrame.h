/*
 * Declares the box frame whose outline is a plain rectangle; its remaining behaviour is inherited
 * from BoxFrameBase.
 */
#pragma once

#include "pitchnote/frames/BoxFrameBase.h"

namespace pitchnote::frames {

class RectFrame : public BoxFrameBase
{
    Q_OBJECT

public:
    explicit RectFrame(QGraphicsItem *anchorLayer, QGraphicsItem *parent = nullptr);

    QString frameType() const override;

protected:
    QPainterPath outline(const QRectF &box) const override;
};

} // namespace pitchnote::frames
