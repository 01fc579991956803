/*
 * Declares a board item for a curve with three handles: start, bend and end. It supplies the
 * points and properties, while the base class runs the gestures.
 */
#pragma once

#include "pitchnote/frames/FigureFrameBase.h"

namespace pitchnote::figures {
class CurveFigure;
}

namespace pitchnote::frames {

// A curve pulled out by its end and bent by a handle that lies on it.
class CurveFrame : public FigureFrameBase
{
    Q_OBJECT

public:
    static constexpr int ANCHORS = 3;
    // Index of the end handle, so a new curve is pulled out from its start.
    static constexpr int CREATION_ANCHOR = 2;

    explicit CurveFrame(QGraphicsItem *anchorLayer, QGraphicsItem *parent = nullptr);

    QString frameType() const override;
    QString layer() const override;
    QVariant getProperty(const QString &key) const override;
    void setProperty(const QString &key, const QVariant &value) override;
    void setAnchorPoints(const graphics::AnchorList &points) override;
    int requiredPoints() const override { return ANCHORS; }

protected:
    std::vector<QVariant> propertyValues() const override;
    void applyPropertyValues(const std::vector<QVariant> &values) override;
    void anchorMove(int index, double x, double y) override;
    void graphicsUpdate() override;

private:
    // The same object as figure(), kept under its own type; as a child of the item it is deleted
    // with it.
    figures::CurveFigure *_curve;
};

} // namespace pitchnote::frames
