#pragma once

#include "pitchnote/frames/FrameBase.h"

#include <QPainterPath>

namespace pitchnote::graphics {
class FieldLabel;
}

namespace pitchnote::frames {

// A caption on the board. Its typed text stays pending until the commit step; a new caption
// left empty at its first commit takes itself off the board without a trace.
class TextFrame : public FrameBase
{
    Q_OBJECT

public:
    explicit TextFrame(QGraphicsItem *parent = nullptr);

    void setFrameValue(double scale, const QString &layout) override;
    void setFieldValue(quint32 labelColor, std::unique_ptr<balls::IBall> ball) override;
    void setFontFamily(const QString &family) override;
    QVariant getProperty(const QString &key) const override;
    void setProperty(const QString &key, const QVariant &value) override;
    void addGUI() override;
    QString frameType() const override;
    QString layer() const override;
    void setSelected(bool selected) override;
    void changeFrame() override;
    QPointF getTouchOffset(const QString &layout, bool wholeItem) const override;

    graphics::FieldLabel *label() const { return _label; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override { return _touchArea; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    std::vector<QVariant> propertyValues() const override;
    void applyPropertyValues(const std::vector<QVariant> &values) override;
    void onDragMove() override;

private:
    // Every change of the label goes through here, so that presses follow its touch area.
    template<typename Change> void reshape(Change &&apply);

    graphics::FieldLabel *_label;
    QPainterPath _touchArea;
};

} // namespace pitchnote::frames
