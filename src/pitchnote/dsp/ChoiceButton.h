#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QStaticText>
#include <QTransform>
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

    // Whether the glyph is drawn once and copied after (the default), or drawn at every paint:
    // a glyph whose pixels depend on more than the device's grid (its own device pictures, a
    // picture resampled under a clip) is drawn each time.
    void setGlyphKept(bool kept);
    // The glyph shows something that changed (a glyph drawn from the panel's current choices):
    // its kept picture goes and the choice repaints.
    void refreshGlyph();

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What the glyph's kept picture was drawn for: the device transform short of whole pixels,
    // the box, and the painter's state that the glyph starts from.
    struct GlyphKey
    {
        QTransform toDevice;
        QRectF box;
        QRgb fill = 0;
        bool checked = false;
        bool focused = false;
        bool operator==(const GlyphKey &other) const = default;
    };

    // Paints the glyph from its kept picture, drawing that first when needed; false when the
    // device takes no kept picture and the glyph is drawn straight.
    bool paintKeptGlyph(QPainter &painter, const QRectF &glyphBox, const QRectF &inner,
                        const QColor &fill);
    // The glyph on the fill over `pixels` (device pixels, short of the whole-pixel shift); null,
    // and the glyph no longer kept, when it draws outside them.
    QImage drawGlyphPicture(const QPainter &painter, const QTransform &key, const QRectF &glyphBox,
                            const QRect &pixels, const QColor &fill, QImage::Format format);

    // The caption as drawn at a width: laid out once, not at every paint.
    const QStaticText &caption(int width);

    QVariant _value;
    QStaticText _caption;
    int _captionWidth = -1;
    QString _captionText;
    Glyph _glyph;
    bool _captionBeside = false;
    bool _glyphKept = true;
    // The glyph on the choice's fill, in device pixels: opening the panel again is a blit.
    QImage _glyphPicture;
    QRect _glyphPixels; // relative to the device transform's whole-pixel shift
    GlyphKey _glyphKey;
};

} // namespace pitchnote::dsp
