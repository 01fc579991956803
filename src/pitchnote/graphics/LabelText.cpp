#include "pitchnote/graphics/LabelText.h"

#include "pitchnote/graphics/DevicePixels.h"
#include "pitchnote/graphics/LookCache.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLine>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace pitchnote::graphics {

namespace {

// Glyphs may reach a little past the advance box (italics, antialiasing).
constexpr double GLYPH_OVERHANG = 2.0;
constexpr int LIGHT_TEXT = 128;

// Directions in which the halo's copies of the text are shifted: round the full circle.
constexpr int HALO_COPIES = 8;
constexpr double PAGE_HALO_DPI = 150;

} // namespace

LabelText::LabelText()
{
    _layout.setCacheEnabled(true);
    relayout();
}

void LabelText::setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    relayout();
}

void LabelText::setFont(const QFont &font)
{
    if (font == _font)
        return;
    _font = font;
    relayout();
}

void LabelText::setColor(const QColor &color)
{
    _color = color;
}

void LabelText::setAlignment(Qt::Alignment alignment)
{
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal == _alignment)
        return;
    _alignment = horizontal;
    relayout();
}

void LabelText::setHalo(bool halo)
{
    _halo = halo;
}

QColor LabelText::haloColor() const
{
    const double shade = qGray(_color.rgb()) >= LIGHT_TEXT ? 0.0 : 1.0;
    return QColor::fromRgbF(shade, shade, shade, HALO_ALPHA);
}

void LabelText::setPos(const QPointF &pos)
{
    _pos = pos;
}

void LabelText::relayout()
{
    // Names typed on a phone may break lines with CR, LF or both.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QString lines = _text;
    lines.replace(breaks, QString(QChar::LineSeparator));
    _layout.setText(lines);
    _layout.setFont(_font);
    _layout.beginLayout();
    while (_layout.createLine().isValid()) { }
    _layout.endLayout();

    double width = 0;
    double height = 0;
    for (int i = 0; i < _layout.lineCount(); ++i) {
        const QTextLine line = _layout.lineAt(i);
        width = std::max(width, line.naturalTextWidth());
        height += line.height();
    }
    double y = 0;
    for (int i = 0; i < _layout.lineCount(); ++i) {
        QTextLine line = _layout.lineAt(i);
        const double spare = width - line.naturalTextWidth();
        double x = 0;
        if (_alignment & Qt::AlignHCenter)
            x = spare / 2;
        else if (_alignment & Qt::AlignRight)
            x = spare;
        line.setPosition(QPointF(x, y));
        y += line.height();
    }
    _size = QSizeF(width, _text.isEmpty() ? 0.0 : height);
}

QRectF LabelText::paintedRect() const
{
    if (_text.isEmpty())
        return {};
    const double reach = GLYPH_OVERHANG + (_halo ? HALO_WIDTH : 0.0);
    return QRectF(_pos, _size).adjusted(-reach, -reach, reach, reach);
}

QString LabelText::look() const
{
    if (_text.isEmpty())
        return {};
    // The text goes last with its length first, as it may hold any character.
    return QStringLiteral("%1,%2 %3 %4 %5 %6 %7:%8")
        .arg(_pos.x(), 0, 'g', 17)
        .arg(_pos.y(), 0, 'g', 17)
        .arg(_font.key())
        .arg(_color.rgba(), 8, 16, QLatin1Char('0'))
        .arg(int(_alignment))
        .arg(_halo ? 1 : 0)
        .arg(_text.size())
        .arg(_text);
}

void LabelText::paint(QPainter &painter) const
{
    if (_text.isEmpty())
        return;
    if (_halo)
        paintHalo(painter);
    painter.setPen(_color);
    _layout.draw(&painter, _pos);
}

void LabelText::paintHalo(QPainter &painter) const
{
    // Copies of the text shifted by the halo's width all round, opaque in a layer of their own,
    // which then goes down at the halo's alpha: overlapping copies do not darken each other.
    // (Stroking the glyphs' outlines looks the same but costs twenty times as much.)
    double scale = DevicePixels::scale(painter);
    // On a page the halo is a soft edge under sharp vector text: half the page's resolution
    // shows the same and keeps every name's picture a quarter of the size in the file.
    const QPaintDevice *device = painter.device();
    if (!DevicePixels::isPixelDevice(painter) && device && device->logicalDpiX() > PAGE_HALO_DPI)
        scale *= PAGE_HALO_DPI / device->logicalDpiX();
    const QRectF area = paintedRect();
    const QRect pixels = QRectF(area.topLeft() * scale, area.bottomRight() * scale).toAlignedRect();
    // A text too large to keep as a picture (a pasted novel as a name) goes without its halo.
    if (scale <= 0 || pixels.isEmpty()
        || qint64(pixels.width()) * pixels.height() > LookCache::MAX_PIXELS)
        return;
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter onto(&layer);
        onto.translate(-pixels.left(), -pixels.top());
        onto.scale(scale, scale);
        QColor shade = haloColor();
        shade.setAlphaF(1.0);
        onto.setPen(shade);
        // Never thinner than a pixel and a half, as small as the text may be shown; never
        // reaching past the glyphs' margin.
        const double width
            = std::min(DevicePixels::lineWidth(HALO_WIDTH, scale), HALO_WIDTH + GLYPH_OVERHANG);
        for (int copy = 0; copy < HALO_COPIES; ++copy) {
            const double angle = qDegreesToRadians(360.0 * copy / HALO_COPIES);
            _layout.draw(&onto, _pos + width * QPointF(std::cos(angle), std::sin(angle)));
        }
    }
    const double opacity = painter.opacity();
    // A page would keep the picture's one flat colour as a JPEG of its own, many times the size
    // of the same colour compressed losslessly.
    const bool lossless = painter.testRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setOpacity(opacity * HALO_ALPHA);
    DevicePixels::drawImage(
        painter, QRectF(QPointF(pixels.topLeft()) / scale, QSizeF(pixels.size()) / scale), layer);
    painter.setOpacity(opacity);
    painter.setRenderHint(QPainter::LosslessImageRendering, lossless);
}

} // namespace pitchnote::graphics
