#pragma once

#include "pitchnote/frames/FrameBase.h"

namespace pitchnote::frames {

// One free-hand stroke, or an eraser stroke, in the free layer.
class FreeFrame : public FrameBase
{
    Q_OBJECT

public:
    // The colour that selects the eraser.
    static constexpr quint32 ERASER = 1;

    explicit FreeFrame(QGraphicsItem *pointerLayer, QGraphicsItem *parent = nullptr);

    void setFieldValue(quint32 labelColor, std::unique_ptr<balls::IBall> ball) override;
    QVariant getProperty(const QString &key) const override;
    void setProperty(const QString &key, const QVariant &value) override;
    void addGUI() override;
    QString frameType() const override;
    QString layer() const override;
    bool setData(const pugi::xml_node &element) override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QGraphicsItem *_pointerLayer;
};

} // namespace pitchnote::frames
