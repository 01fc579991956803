#pragma once

#include "pitchnote/frames/FrameBase.h"

#include <memory>

namespace pitchnote::figures {
class Marker;
}
namespace pitchnote::graphics {
class MarkerLabel;
class Pointer;
} // namespace pitchnote::graphics

namespace pitchnote::frames {

// A player or a ball on the board. Its number-and-name label and its selection pointer live in
// the board's label sublayer, above every marker.
class MarkerFrame : public FrameBase
{
    Q_OBJECT

public:
    static constexpr int RADIUS = 16;
    // A dragged marker's centre stays this far inside the visible window.
    static constexpr double EDGE = 16;
    inline static const QString BALL = QStringLiteral("ball");

    explicit MarkerFrame(QGraphicsItem *labelLayer, QGraphicsItem *parent = nullptr);
    ~MarkerFrame() override;

    void setFrameValue(double scale, const QString &layout) override;
    void setFieldValue(quint32 labelColor, std::unique_ptr<balls::IBall> ball) override;
    void setFontFamily(const QString &family) override;
    QVariant getProperty(const QString &key) const override;
    void setProperty(const QString &key, const QVariant &value) override;
    void addGUI() override;
    QString frameType() const override;
    QString layer() const override;
    void setSelected(bool selected) override;
    bool displayed() const override;
    QList<QGraphicsItem *> companions() const override;
    void changeFrame() override;

    // Team-wide changes: true when the value changed. They record and announce nothing.
    bool setTeamColor(quint32 color);
    bool setTeamPosition(int position);

    bool isBall() const;
    bool isMemberOf(const QString &team) const;

    figures::Marker *marker() const { return _marker; }
    graphics::MarkerLabel *label() const { return _label.get(); }
    graphics::Pointer *pointer() const { return _pointer.get(); }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    std::vector<QVariant> propertyValues() const override;
    void applyPropertyValues(const std::vector<QVariant> &values) override;
    void onAdded() override;
    void onRemoved() override;
    void onDragMove() override;
    void onMove() override;
    void ownGestureMove() override;
    void ownGestureEnd() override;

private:
    // Label and pointer go with the marker wherever they live: under it, or in the label
    // sublayer once it is on the board.
    std::unique_ptr<graphics::MarkerLabel> _label;
    figures::Marker *_marker;
    std::unique_ptr<graphics::Pointer> _pointer;
    QGraphicsItem *_labelLayer;
    double _frameScale = 1;
};

} // namespace pitchnote::frames
