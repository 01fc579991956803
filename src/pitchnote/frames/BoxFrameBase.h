#pragma once

#include "pitchnote/frames/FigureFrameBase.h"

namespace pitchnote::frames {

// A rectangle or an ellipse: handles on the four corners of its box, each dragged with the
// opposite corner fixed on the board.
class BoxFrameBase : public FigureFrameBase
{
    Q_OBJECT

public:
    static constexpr int ANCHORS = 4;
    static constexpr int CREATION_ANCHOR = 3;

    BoxFrameBase(figures::FigureBase *figure, QGraphicsItem *anchorLayer,
                 QGraphicsItem *parent = nullptr);

    QString layer() const override;
    void setAnchorPoints(const graphics::AnchorList &points) override;
    int requiredPoints() const override { return ANCHORS; }

protected:
    void anchorMove(int index, double x, double y) override;
    void graphicsUpdate() override;
    // The outline inside the box, in item coordinates.
    virtual QPainterPath outline(const QRectF &box) const = 0;
};

} // namespace pitchnote::frames
