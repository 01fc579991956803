#pragma once

#include "pitchnote/frames/FigureFrameBase.h"

namespace pitchnote::figures {
class PolygonFigure;
}

namespace pitchnote::frames {

// A four-cornered area pulled out by its far corner; its two side corners can be dragged freely.
class PolygonFrame : public FigureFrameBase
{
    Q_OBJECT

public:
    static constexpr int ANCHORS = 4;
    static constexpr int CREATION_ANCHOR = 2;

    explicit PolygonFrame(QGraphicsItem *anchorLayer, QGraphicsItem *parent = nullptr);

    QString frameType() const override;
    QString layer() const override;
    void setAnchorPoints(const graphics::AnchorList &points) override;
    // The far corner is needed; a missing last side corner takes its default place.
    int requiredPoints() const override { return 3; }

protected:
    void anchorMove(int index, double x, double y) override;
    void graphicsUpdate() override;

private:
    figures::PolygonFigure *_polygon;
};

} // namespace pitchnote::frames
