/*
 * Declares the board item for a bendable line, which adds the line's own handles and properties to
 * what FigureFrameBase provides.
 */
#pragma once

#include "pitchnote/frames/FigureFrameBase.h"

namespace pitchnote::figures {
class LineFigure;
}

namespace pitchnote::frames {

// A straight line pulled out by its end, bent at up to two points.
class LineFrame : public FigureFrameBase
{
    Q_OBJECT

public:
    // Start, end and two bends.
    static constexpr int ANCHORS = 4;
    // The end's handle, passed to the base as the one for creation.
    static constexpr int CREATION_ANCHOR = 1;

    explicit LineFrame(QGraphicsItem *anchorLayer, QGraphicsItem *parent = nullptr);

    QString frameType() const override;
    QString layer() const override;
    QVariant getProperty(const QString &key) const override;
    void setProperty(const QString &key, const QVariant &value) override;
    void setAnchorPoints(const graphics::AnchorList &points) override;
    // Bends are optional; start and end are not.
    int requiredPoints() const override { return 2; }

protected:
    std::vector<QVariant> propertyValues() const override;
    void applyPropertyValues(const std::vector<QVariant> &values) override;
    void anchorMove(int index, double x, double y) override;
    void graphicsUpdate() override;

private:
    // The same object as figure(), kept with its concrete type.
    figures::LineFigure *_line;
};

} // namespace pitchnote::frames
