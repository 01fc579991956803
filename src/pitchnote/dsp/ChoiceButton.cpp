/*
 * Draws a checkable choice: a fill, a frame when checked, a focus ring, a glyph painted by a
 * callback and a caption shortened to fit. paintEvent() lays these out and offers the glyph to
 * paintKeptGlyph(), which copies a picture rendered earlier and renders it anew when its key no
 * longer matches. When that returns false, the callback paints straight onto the widget. Whatever
 * the key does not cover, such as data the callback reads, needs refreshGlyph() to show.
 */
#include "pitchnote/dsp/ChoiceButton.h"

#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/PanelColors.h"
#include "pitchnote/graphics/DevicePixels.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace pitchnote::dsp {

namespace {

constexpr int PADDING = 6;
constexpr int CAPTION_GAP = 3;
constexpr double FRAME_WIDTH = 2.5;
constexpr double FOCUS_WIDTH = 2.0;
// How far past its box a glyph's strokes may reach and still be kept in its picture.
constexpr double GLYPH_SPILL = 2.0;

// The device pixels wholly inside a rectangle.
QRect pixelsInside(const QRectF &area)
{
    // Rounds inwards: an area from 2.3 to 9.8 holds pixels 3 to 8. QRect's corner is inclusive,
    // hence the minus one, and an area without a whole pixel comes out empty.
    const int left = int(std::ceil(area.left()));
    const int top = int(std::ceil(area.top()));
    const int right = int(std::floor(area.right()));
    const int bottom = int(std::floor(area.bottom()));
    return { QPoint(left, top), QPoint(right - 1, bottom - 1) };
}

// The picture the painter finally writes into, when it is one whose pixels a kept picture can
// match: an opaque or premultiplied image.
const QImage *targetImage(QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    // The device type must be checked before the cast below, which does no checking of its own.
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    const auto *image = static_cast<const QImage *>(device);
    const QImage::Format format = image->format();
    // Both formats use 32 bits a pixel, which the scan in drawGlyphPicture() relies on when it
    // reads rows as QRgb.
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    return image;
}

} // namespace

ChoiceButton::ChoiceButton(const QVariant &value, const QString &caption, Glyph glyph,
                           QWidget *parent)
    : QAbstractButton(parent)
    , _value(value)
    , _glyph(std::move(glyph))
{
    setText(caption);
    setCheckable(true);
    // Tab reaches the choice, while a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The value also travels as the dynamic property that panels compare by.
    QObject::setProperty("value", value);
}

void ChoiceButton::setCaptionBeside(bool beside)
{
    _captionBeside = beside;
    updateGeometry();
    update();
}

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
    // A caption 80 wide without a glyph asks for 80 + 2 * 6 = 92, or for MIN_SIDE if that is
    // larger.
    return { std::max(MIN_SIDE, width + 2 * PADDING), std::max(MIN_SIDE, height + 2 * PADDING) };
}

QSize ChoiceButton::minimumSizeHint() const
{
    // The width may shrink below the hint because the caption is elided; the height has no such
    // way out.
    return { MIN_SIDE, sizeHint().height() };
}

void ChoiceButton::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    ChoiceGroup::keepGroupInTabOrder(this);
}

void ChoiceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame
        = QRectF(rect()).adjusted(FOCUS_WIDTH, FOCUS_WIDTH, -FOCUS_WIDTH, -FOCUS_WIDTH);
    // The final colour is also part of the kept glyph's key, so hovering, pressing or checking
    // leads to a new picture on the new fill.
    QColor fill = isChecked() ? PanelColors::choiceSelected() : PanelColors::choice();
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
        // A pen straddles its path, so moving the path in by half the width keeps the whole stroke
        // inside the frame; the smaller radius keeps the corners parallel.
        const double inset = FRAME_WIDTH / 2;
        painter.drawRoundedRect(frame.adjusted(inset, inset, -inset, -inset), RADIUS - inset,
                                RADIUS - inset);
    }
    if (hasFocus()) {
        QPen ring(PanelColors::focus(), FOCUS_WIDTH);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        // The path runs 1 pixel in from the edge, so the ring of 2 fills just the margin that the
        // frame leaves free.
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
        // Without a caption the glyph may grow to 1.4 times its usual side, but not beyond the
        // inner box.
        const double side = std::min({ inner.width(), inner.height(), double(GLYPH_SIDE) * 1.4 });
        glyphBox = QRectF(inner.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    } else if (_captionBeside) {
        glyphBox
            = QRectF(inner.left(), inner.center().y() - GLYPH_SIDE / 2.0, GLYPH_SIDE, GLYPH_SIDE);
        textBox = inner.adjusted(GLYPH_SIDE + PADDING, 0, 0, 0);
    } else {
        const double textHeight = metrics.height();
        // With an inner height of 50 and text 16 high, the glyph gets at most 50 - 16 - 3 = 31.
        // Too little height makes the side negative, and the isValid() test below then skips the
        // glyph.
        const double side = std::min(double(GLYPH_SIDE), inner.height() - textHeight - CAPTION_GAP);
        const double top = inner.center().y() - (side + CAPTION_GAP + textHeight) / 2;
        glyphBox = QRectF(inner.center().x() - side / 2, top, side, side);
        textBox = QRectF(inner.left(), top + side + CAPTION_GAP, inner.width(), textHeight);
    }
    if (_glyph && glyphBox.isValid() && !paintKeptGlyph(painter, glyphBox, inner, fill)) {
        // Keeps pen, brush or transform changes made by the callback from reaching the caption.
        painter.save();
        _glyph(painter, glyphBox);
        painter.restore();
    }
    if (hasText) {
        painter.setPen(isChecked() ? PanelColors::text() : PanelColors::mutedText());
        const QStaticText &shown = caption(int(textBox.width()));
        const QSizeF size = shown.size();
        const bool left = _captionBeside && _glyph;
        const double x = left ? textBox.left() : textBox.center().x() - size.width() / 2;
        painter.drawStaticText(QPointF(x, textBox.center().y() - size.height() / 2), shown);
    }
}

void ChoiceButton::setGlyphKept(bool kept)
{
    // Passing true also turns keeping back on after drawGlyphPicture() has switched it off for a
    // glyph that spilled.
    _glyphKept = kept;
    _glyphPicture = QImage();
}

void ChoiceButton::refreshGlyph()
{
    _glyphPicture = QImage();
    update();
}

void ChoiceButton::changeEvent(QEvent *event)
{
    // Font, palette and style are not in the glyph's key, so a change of them has to drop the
    // picture here.
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        _glyphPicture = QImage();
        break;
    default:
        break;
    }
    QAbstractButton::changeEvent(event);
}

// The glyph lies on the choice's plain fill, clear of the frame and the rings; drawn once onto
// that fill in the device's pixels, it is copied from then on. Drawn on the same fill at the
// same fraction of a pixel, the copy shows the very pixels the glyph would draw. A glyph that
// reaches past the kept part is drawn at every paint instead.
bool ChoiceButton::paintKeptGlyph(QPainter &painter, const QRectF &glyphBox, const QRectF &inner,
                                  const QColor &fill)
{
    const QImage *target = targetImage(painter);
    // The picture contains the fill itself, so a translucent fill rules it out: what lies beneath
    // would be missing from the copy.
    if (!_glyphKept || !target || !graphics::DevicePixels::isUpright(painter)
        || fill.alpha() != 255)
        return false;
    const QTransform toDevice = painter.deviceTransform();
    // Splits the offset into whole pixels and a fraction: 130.25 gives a shift of 130 and leaves
    // 0.25 in the key. Moving the button by whole pixels therefore reuses the picture. Flooring
    // keeps the fraction from 0 up to 1 for negative offsets too.
    const QPoint shift(int(std::floor(toDevice.dx())), int(std::floor(toDevice.dy())));
    const QTransform key = toDevice * QTransform::fromTranslate(-shift.x(), -shift.y());
    const QRectF reach
        = glyphBox.adjusted(-GLYPH_SPILL, -GLYPH_SPILL, GLYPH_SPILL, GLYPH_SPILL) & inner;
    const QRect pixels = pixelsInside(key.mapRect(reach));
    if (pixels.isEmpty())
        return false;
    // Checked and focused count because they decide which pen and brush paintEvent() leaves set
    // when the glyph is drawn.
    const GlyphKey wanted { key, glyphBox, fill.rgba(), isChecked(), hasFocus() };
    if (_glyphPicture.isNull() || _glyphPicture.format() != target->format()
        || !(_glyphKey == wanted) || _glyphPixels != pixels) {
        _glyphPicture = drawGlyphPicture(painter, key, glyphBox, pixels, fill, target->format());
        // Null means that the canvas could not be allocated or the glyph spilled; the caller then
        // paints the glyph directly.
        if (_glyphPicture.isNull())
            return false;
        _glyphKey = wanted;
        _glyphPixels = pixels;
    }
    return graphics::DevicePixels::blit(painter, shift, { { _glyphPicture, pixels.topLeft() } });
}

QImage ChoiceButton::drawGlyphPicture(const QPainter &painter, const QTransform &key,
                                      const QRectF &glyphBox, const QRect &pixels,
                                      const QColor &fill, QImage::Format format)
{
    // Drawn over the whole choice, so that a stroke beyond the kept part shows.
    const QRect canvasPixels = key.mapRect(QRectF(rect())).toAlignedRect() | pixels;
    // The canvas covers the kept pixels as well as the whole button, so the copy at the end stays
    // within it.
    QImage canvas(canvasPixels.size(), format);
    if (canvas.isNull())
        return {};
    canvas.fill(fill);
    // Read back from the canvas rather than taken from the colour, so the comparison below uses
    // the value as this format stores it.
    const QRgb plain = canvas.pixel(0, 0);
    {
        // The inner block ends this painter before the pixels are read. It takes over the outer
        // painter's settings, so the callback starts from the same state as in a direct paint.
        QPainter picture(&canvas);
        picture.setRenderHints(painter.renderHints());
        picture.setPen(painter.pen());
        picture.setBrush(painter.brush());
        picture.setFont(painter.font());
        picture.setTransform(key * QTransform::fromTranslate(-canvasPixels.x(), -canvasPixels.y()));
        _glyph(picture, glyphBox);
    }
    const QRect kept = pixels.translated(-canvasPixels.topLeft());
    for (int y = 0; y < canvas.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        const bool keptRow = y >= kept.top() && y <= kept.bottom();
        for (int x = 0; x < canvas.width(); ++x) {
            // Jumps over the kept columns: with 10 to 40 kept, x goes from 10 to 40 and the loop
            // carries on at 41.
            if (keptRow && x == kept.left()) {
                x = kept.right();
                continue;
            }
            if (line[x] != plain) {
                // One pixel that differs from the fill outside the kept part would be lost in the
                // copy. Keeping is switched off, so later paints do not repeat this costly test.
                _glyphKept = false;
                return {};
            }
        }
    }
    // The copy has its own memory, so the larger canvas is freed on return.
    return canvas.copy(kept);
}

const QStaticText &ChoiceButton::caption(int width)
{
    // Eliding and layout are repeated only for another width or text. The reference returned is to
    // the member, so the next call may change what it shows.
    if (width != _captionWidth || text() != _captionText) {
        _captionWidth = width;
        _captionText = text();
        _caption.setText(fontMetrics().elidedText(_captionText, Qt::ElideRight, width));
        // Markup characters in a caption are shown as they stand rather than interpreted.
        _caption.setTextFormat(Qt::PlainText);
        _caption.prepare(QTransform(), font());
    }
    return _caption;
}

} // namespace pitchnote::dsp
