#pragma once

#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/graphics/AnchorPoints.h"

#include <QPainterPath>

#include <memory>

namespace pitchnote::figures {
class FigureBase;
}

namespace pitchnote::frames {

// A shape on the board: its figure draws it, the item itself holds only an invisible stroke
// along the outline that takes the pointer, and its handles live in the anchor sublayer. A new
// shape is pulled out by one of its handles; afterwards each handle reshapes it.
class FigureFrameBase : public FrameBase
{
    Q_OBJECT

public:
    // A shape whose width and height are both shorter than this is too small to keep.
    static constexpr double MIN_SIZE = 10;
    // Width of the invisible stroke along the outline when a pointer, not a finger, grabs it.
    static constexpr double POINTER_HIT_WIDTH = 30;

    FigureFrameBase(figures::FigureBase *figure, int anchorCount, int anchorIndex,
                    QGraphicsItem *anchorLayer, QGraphicsItem *parent = nullptr);
    ~FigureFrameBase() override;

    QVariant getProperty(const QString &key) const override;
    void setProperty(const QString &key, const QVariant &value) override;
    void addGUI() override;
    void setFrameValue(double scale, const QString &layout) override;
    void setFieldValue(quint32 labelColor, std::unique_ptr<balls::IBall> ball) override;
    void setSelected(bool selected) override;
    models::ItemValue value() const override;
    bool setValue(const models::ItemValue &value) override;
    QList<QGraphicsItem *> companions() const override;
    bool hasHandles() const override { return true; }
    QPointF getTouchOffset(const QString &layout, bool wholeItem) const override;

    graphics::AnchorPoints *anchorPoints() const { return _anchorPoints.get(); }
    figures::FigureBase *figure() const { return _figure; }
    // Places the shape from its anchor list (a document's points, or the history's).
    virtual void setAnchorPoints(const graphics::AnchorList &points) = 0;
    // How many points an anchor list needs to give this shape.
    virtual int requiredPoints() const = 0;

    QRectF boundingRect() const override;
    QPainterPath shape() const override { return _hitPath; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    std::vector<QVariant> propertyValues() const override;
    void applyPropertyValues(const std::vector<QVariant> &values) override;
    virtual void anchorMove(int index, double x, double y);
    // Traces the outline with setHitOutline and places the handles; runs after every redraw.
    virtual void graphicsUpdate() { }
    // The invisible stroke along the outline; a closed outline takes the pointer inside too.
    void setHitOutline(const QPainterPath &outline, bool closed);
    bool tooSmall() const;

    void onAdded() override;
    void onRemoved() override;
    void onMove() override;
    void onDragMove() override;
    void ownGestureMove() override;
    void ownGestureEnd() override;

private:
    void beginAnchorGesture();
    void onGraphicsUpdate();

    figures::FigureBase *_figure;
    QGraphicsItem *_anchorLayer;
    // Under the item, or in the anchor sublayer while the item is on the board; owned either way.
    std::unique_ptr<graphics::AnchorPoints> _anchorPoints;
    int _anchorIndex;
    QPainterPath _hitPath;
};

} // namespace pitchnote::frames
