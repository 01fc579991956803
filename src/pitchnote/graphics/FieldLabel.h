#pragma once

#include "pitchnote/graphics/LabelText.h"

#include <QGraphicsObject>
#include <QPainterPath>
#include <QPointF>
#include <QString>

namespace pitchnote::graphics {

// A caption's drawing: its text scaled by the frame scale and turned against the board so that
// it reads upright on the screen, with an invisible touch area round it and a red frame while
// selected. The frame and the touch area turn with the text. The text is laid out once per
// change and painted from a kept device picture. Like the players' names it has a halo, and the
// frame runs between two dark edges, so that every colour reads on every field.
class FieldLabel : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr int FONT_SIZE = 26;
    static constexpr double FRAME_MARGIN = 5;
    static constexpr double FRAME_WIDTH = 1;
    static constexpr quint32 FRAME_COLOR = 0xFF0000;
    // Each dark edge beside the red; both widen to be seen at small scales, up to a reach of
    // FRAME_REACH on either side of the frame's middle.
    static constexpr double FRAME_EDGE_WIDTH = 0.5;
    static constexpr double FRAME_REACH = 4;
    // Width of the invisible band round the text when a pointer, not a finger, grabs it.
    static constexpr double POINTER_TOUCH_WIDTH = 30;
    // Only this many characters are laid out and shown: some 16 lines across an upright field,
    // well over a third of its length. The text itself is kept whole.
    static constexpr int MAX_SHOWN_CHARACTERS = 1000;

    explicit FieldLabel(QGraphicsItem *parent = nullptr);

    QString text() const { return _fullText; }
    void setText(const QString &text);
    // 0xRRGGBB.
    quint32 color() const { return _color; }
    void setColor(quint32 color);
    void setFontFamily(const QString &family);
    // A layout outside the known ones leaves the turn in force.
    void setFieldLayout(const QString &layout);
    // A scale that is not a positive number leaves the scale in force.
    void setFrameScale(double scale);
    double frameScale() const { return _scale; }
    bool selectionShown() const { return _selectionShown; }
    void showSelection(bool shown);

    // The far corner of the turned text box from the item's origin, in the owner's units.
    double displayWidth() const { return displayCorner().x(); }
    double displayHeight() const { return displayCorner().y(); }
    // The scaled text box in the label's own, turned units.
    QRectF textRect() const;
    // Where a press takes the caption, in the label's own units.
    QPainterPath touchArea() const { return _touchArea; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    // Every change of what the label shows goes through here: the scene learns of the new
    // extent, the touch area follows and the look is named again.
    template<typename Change> void change(Change &&apply);
    QPointF displayCorner() const;
    void applyFont();
    void updateTouchArea();
    void paintTouchArea(QPainter &painter) const;
    void paintFrame(QPainter &painter) const;

    LabelText _label;
    QString _fullText;
    quint32 _color = 0;
    QString _fontFamily;
    double _scale = 1;
    int _rotation = 0;
    bool _selectionShown = false;
    QPainterPath _touchArea;
    mutable QString _look;
};

} // namespace pitchnote::graphics
