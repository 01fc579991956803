#pragma once

#include "pitchnote/frames/FrameBase.h"

namespace pitchnote::frames {

// A caption on the board.
class TextFrame : public FrameBase
{
    Q_OBJECT

public:
    explicit TextFrame(QGraphicsItem *parent = nullptr);

    void setFieldValue(quint32 labelColor, std::unique_ptr<balls::IBall> ball) override;
    QVariant getProperty(const QString &key) const override;
    void setProperty(const QString &key, const QVariant &value) override;
    void addGUI() override;
    QString frameType() const override;
    QString layer() const override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

} // namespace pitchnote::frames
