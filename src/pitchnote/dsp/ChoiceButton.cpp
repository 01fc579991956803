/*
 * Draws a checkable button from layers: fill, accent frame when checked, focus ring, then glyph
 * and caption. sizeHint and paintEvent each tell the same arrangements apart (glyph alone, caption
 * alone, caption beside or beneath), so a change to one needs its match in the other. The caption
 * is cut to the width that painting finds and cached until the width or the text changes.
 */
#include "pitchnote/dsp/ChoiceButton.h"

#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/PanelColors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace pitchnote::dsp {

namespace {

constexpr int PADDING = 6;
constexpr int CAPTION_GAP = 3;
constexpr double FRAME_WIDTH = 2.5;
constexpr double FOCUS_WIDTH = 2.0;

} // namespace

ChoiceButton::ChoiceButton(const QVariant &value, const QString &caption, Glyph glyph,
                           QWidget *parent)
    : QAbstractButton(parent)
    , _value(value)
    , _glyph(std::move(glyph))
{
    setText(caption);
    setCheckable(true);
    // Focus comes by the Tab key and not by a click, so a mouse or touch press does not bring up
    // the focus ring.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The value also travels as the dynamic property that panels compare by.
    QObject::setProperty("value", value);
}

void ChoiceButton::setCaptionBeside(bool beside)
{
    _captionBeside = beside;
    // The arrangement changes the size hint, so the layout has to ask again; update alone would
    // only repaint.
    updateGeometry();
    update();
}

// Gaps count only when both glyph and caption are there. With a caption 50 wide and 16 high,
// beneath gives 50 by 30 + 3 + 16 = 49, padded to 62 by 61. Beside gives 30 + 6 + 50 = 86 by 30,
// padded to 98 by 42, and the height is then raised to 44.
QSize ChoiceButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = text().isEmpty() ? 0 : metrics.horizontalAdvance(text());
    const int glyph = _glyph ? GLYPH_SIDE : 0;
    int width = 0;
    int height = 0;
    if (_captionBeside) {
        width = glyph + (glyph && textWidth ? PADDING : 0) + textWidth;
        height = std::max(glyph, metrics.height());
    } else {
        width = std::max(glyph, textWidth);
        height
            = glyph + (glyph && textWidth ? CAPTION_GAP : 0) + (textWidth ? metrics.height() : 0);
    }
    return { std::max(MIN_SIDE, width + 2 * PADDING), std::max(MIN_SIDE, height + 2 * PADDING) };
}

QSize ChoiceButton::minimumSizeHint() const
{
    // The width may shrink to the touch minimum because the caption is elided; the height may not.
    return { MIN_SIDE, sizeHint().height() };
}

void ChoiceButton::focusInEvent(QFocusEvent *event)
{
    // The base class goes first: it narrows an exclusive group's tab stop to one button, which the
    // next call undoes.
    QAbstractButton::focusInEvent(event);
    ChoiceGroup::keepGroupInTabOrder(this);
}

void ChoiceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves a margin of the ring's width, so focus can be shown without covering the frame.
    const QRectF frame
        = QRectF(rect()).adjusted(FOCUS_WIDTH, FOCUS_WIDTH, -FOCUS_WIDTH, -FOCUS_WIDTH);
    QColor fill = isChecked() ? PanelColors::choiceSelected() : PanelColors::choice();
    // Pressed wins over hovered, and a disabled button does not react to the mouse.
    if (isDown())
        fill = fill.lighter(125);
    else if (underMouse() && isEnabled())
        fill = fill.lighter(110);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, RADIUS, RADIUS);
    if (isChecked()) {
        painter.setPen(QPen(PanelColors::accent(), FRAME_WIDTH));
        painter.setBrush(Qt::NoBrush);
        // Half the stroke width, 1.25, moves the line wholly inside the fill. The radius shrinks
        // by the same amount to stay parallel to the corner.
        const double inset = FRAME_WIDTH / 2;
        painter.drawRoundedRect(frame.adjusted(inset, inset, -inset, -inset), RADIUS - inset,
                                RADIUS - inset);
    }
    if (hasFocus()) {
        QPen ring(PanelColors::focus(), FOCUS_WIDTH);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        // Drawn 1 pixel in with a 2 pixel pen, the ring fills just the margin outside the frame.
        const double inset = FOCUS_WIDTH / 2;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), RADIUS + 1,
                                RADIUS + 1);
    }

    const QRectF inner = frame.adjusted(PADDING, PADDING, -PADDING, -PADDING);
    const QFontMetrics metrics = fontMetrics();
    const bool hasText = !text().isEmpty();
    QRectF glyphBox;
    QRectF textBox;
    if (!_glyph) {
        textBox = inner;
    } else if (!hasText) {
        // A glyph without a caption may grow to 42 pixels, 1.4 times its usual side, if the button
        // has the room.
        const double side = std::min({ inner.width(), inner.height(), double(GLYPH_SIDE) * 1.4 });
        glyphBox = QRectF(inner.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    } else if (_captionBeside) {
        glyphBox
            = QRectF(inner.left(), inner.center().y() - GLYPH_SIDE / 2.0, GLYPH_SIDE, GLYPH_SIDE);
        textBox = inner.adjusted(GLYPH_SIDE + PADDING, 0, 0, 0);
    } else {
        const double textHeight = metrics.height();
        // The caption keeps its height and the glyph gives way: an inner height of 45 with text 16
        // high leaves a side of 26.
        const double side = std::min(double(GLYPH_SIDE), inner.height() - textHeight - CAPTION_GAP);
        const double top = inner.center().y() - (side + CAPTION_GAP + textHeight) / 2;
        glyphBox = QRectF(inner.center().x() - side / 2, top, side, side);
        textBox = QRectF(inner.left(), top + side + CAPTION_GAP, inner.width(), textHeight);
    }
    // In a very low button the side can come out at zero or below; the box is then invalid and the
    // glyph is left out. Save and restore keep the glyph's painter changes from the caption.
    if (_glyph && glyphBox.isValid()) {
        painter.save();
        _glyph(painter, glyphBox);
        painter.restore();
    }
    if (hasText) {
        painter.setPen(isChecked() ? PanelColors::text() : PanelColors::mutedText());
        const QStaticText &shown = caption(int(textBox.width()));
        const QSizeF size = shown.size();
        // Only a caption beside a glyph starts at the left; without a glyph it is centred even in
        // that mode.
        const bool left = _captionBeside && _glyph;
        const double x = left ? textBox.left() : textBox.center().x() - size.width() / 2;
        painter.drawStaticText(QPointF(x, textBox.center().y() - size.height() / 2), shown);
    }
}

const QStaticText &ChoiceButton::caption(int width)
{
    // Compared with the full text, not the elided one, which would differ at every paint of a cut
    // caption. The initial width of -1 matches no real width.
    if (width != _captionWidth || text() != _captionText) {
        _captionWidth = width;
        _captionText = text();
        _caption.setText(fontMetrics().elidedText(_captionText, Qt::ElideRight, width));
        // Plain text, so characters that look like markup are shown as written.
        _caption.setTextFormat(Qt::PlainText);
        _caption.prepare(QTransform(), font());
    }
    return _caption;
}

} // namespace pitchnote::dsp
