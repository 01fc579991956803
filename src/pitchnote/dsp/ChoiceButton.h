#pragma once

#include <QAbstractButton>
#include <QStaticText>
#include <QVariant>

#include <functional>

namespace pitchnote::dsp {

// One choice of a panel: a checkable touch target that shows a small drawing of what it
// chooses (a colour, a shape, a line) and, when given, a caption beneath it. The selected
// choice wears the accent frame; the keyboard focus a ring of its own.
class ChoiceButton : public QAbstractButton
{
    Q_OBJECT

public:
    // Draws the choice's picture into the box it is given.
    using Glyph = std::function<void(QPainter &painter, const QRectF &box)>;

    static constexpr int MIN_SIDE = 44;
    static constexpr int GLYPH_SIDE = 30;
    static constexpr int RADIUS = 9;

    ChoiceButton(const QVariant &value, const QString &caption, Glyph glyph,
                 QWidget *parent = nullptr);

    QVariant value() const { return _value; }
    // A caption drawn beside the glyph instead of under it, for wide rows.
    void setCaptionBeside(bool beside);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    // The caption as drawn at a width: laid out once, not at every paint.
    const QStaticText &caption(int width);

    QVariant _value;
    QStaticText _caption;
    int _captionWidth = -1;
    QString _captionText;
    Glyph _glyph;
    bool _captionBeside = false;
};

} // namespace pitchnote::dsp
