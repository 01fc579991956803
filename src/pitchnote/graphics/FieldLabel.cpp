#include "pitchnote/graphics/FieldLabel.h"

#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/fields/FieldGeometry.h"
#include "pitchnote/graphics/DevicePixels.h"
#include "pitchnote/graphics/LookCache.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace pitchnote::graphics {

namespace {

constexpr quint32 RGB_MASK = 0xFFFFFFu;

QColor colorOf(quint32 rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | (rgb & RGB_MASK)));
}

QRectF scaled(const QRectF &rect, double scale)
{
    return QRectF(rect.topLeft() * scale, rect.size() * scale);
}

} // namespace

FieldLabel::FieldLabel(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    // The owning item takes the presses, over the touch area that this label gives it.
    setAcceptedMouseButtons(Qt::NoButton);
    _label.setHalo(true);
    change([this] { applyFont(); });
}

template<typename Change> void FieldLabel::change(Change &&apply)
{
    prepareGeometryChange();
    apply();
    updateTouchArea();
    _look.clear();
    update();
}

void FieldLabel::setText(const QString &text)
{
    if (text == _fullText)
        return;
    _fullText = text;
    // A pasted book would cost its whole length at every change and every paint. The cut never
    // splits a character that takes two code units.
    qsizetype shown = std::min<qsizetype>(_fullText.size(), MAX_SHOWN_CHARACTERS);
    if (shown < _fullText.size() && _fullText.at(shown - 1).isHighSurrogate())
        --shown;
    change([&] { _label.setText(_fullText.left(shown)); });
}

void FieldLabel::setColor(quint32 color)
{
    if ((color & RGB_MASK) == _color)
        return;
    _color = color & RGB_MASK;
    change([this] { _label.setColor(colorOf(_color)); });
}

void FieldLabel::setFontFamily(const QString &family)
{
    if (family == _fontFamily)
        return;
    _fontFamily = family;
    change([this] { applyFont(); });
}

void FieldLabel::applyFont()
{
    // Characters that the board's face lacks (Japanese in a Latin face) come from the Gothic face.
    QStringList families;
    if (!_fontFamily.isEmpty())
        families << Util::fontFamily(_fontFamily);
    families << Util::gothicFamily();
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(FONT_SIZE);
    font.setWeight(QFont::Normal);
    _label.setFont(font);
}

void FieldLabel::setFieldLayout(const QString &layout)
{
    const std::optional<int> rotation = fields::FieldGeometry::rotationOf(layout);
    if (!rotation || *rotation == _rotation)
        return;
    change([&] {
        _rotation = *rotation;
        setRotation(fields::FieldGeometry::uprightTurn(_rotation));
    });
}

void FieldLabel::setFrameScale(double scale)
{
    if (!std::isfinite(scale) || scale <= 0)
        return;
    // Also at the same scale: the board's layout pass may have changed the touch margin.
    change([&] { _scale = scale; });
}

void FieldLabel::showSelection(bool shown)
{
    if (shown == _selectionShown)
        return;
    change([&] { _selectionShown = shown; });
}

QRectF FieldLabel::textRect() const
{
    return QRectF(QPointF(0, 0), _label.size() * _scale);
}

QPointF FieldLabel::displayCorner() const
{
    // Turned by a quarter, (w, h) becomes (h, -w) against "right" and (-h, w) against "left".
    return mapToParent(textRect().bottomRight());
}

void FieldLabel::updateTouchArea()
{
    // A finger gets the rounded area a touch margin round the text; a pointer the box and a
    // band round it, which the round joins of the band's stroke leave rounded too.
    const double margin = Config::isMobile() ? Util::touchValue() : POINTER_TOUCH_WIDTH / 2;
    _touchArea.clear();
    _touchArea.addRoundedRect(textRect().adjusted(-margin, -margin, margin, margin), margin,
                              margin);
}

QRectF FieldLabel::boundingRect() const
{
    const double frame = FRAME_MARGIN + FRAME_REACH;
    QRectF bounds = _touchArea.boundingRect() | scaled(_label.paintedRect(), _scale);
    if (_selectionShown)
        bounds |= textRect().adjusted(-frame, -frame, frame, frame);
    return bounds;
}

void FieldLabel::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    paintTouchArea(*painter);
    if (!_fullText.isEmpty()) {
        if (_look.isEmpty())
            _look = QStringLiteral("caption %1 %2").arg(_scale, 0, 'g', 17).arg(_label.look());
        LookCache::paint(*painter, _look, scaled(_label.paintedRect(), _scale),
                         [this](QPainter &onto) {
                             onto.scale(_scale, _scale);
                             _label.paint(onto);
                         });
    }
    if (_selectionShown)
        paintFrame(*painter);
}

void FieldLabel::paintFrame(QPainter &painter) const
{
    // At least a pixel and a half of each, turned or not, however small the board is shown.
    const double scale = DevicePixels::scale(painter);
    const double line = DevicePixels::lineWidth(FRAME_WIDTH, scale);
    const double across = line + 2 * DevicePixels::lineWidth(FRAME_EDGE_WIDTH, scale);
    const double held = std::min(1.0, 2 * FRAME_REACH / across);
    const QRectF frame
        = textRect().adjusted(-FRAME_MARGIN, -FRAME_MARGIN, FRAME_MARGIN, FRAME_MARGIN);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colorOf(DevicePixels::EDGE_COLOR), across * held, Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(frame);
    painter.setPen(
        QPen(colorOf(FRAME_COLOR), line * held, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(frame);
}

void FieldLabel::paintTouchArea(QPainter &painter) const
{
    // The area is invisible unless the configuration shows it.
    if (Config::touchAlpha() <= 0)
        return;
    QColor touch(Qt::black);
    touch.setAlphaF(float(Config::touchAlpha()));
    if (Config::isMobile()) {
        painter.fillPath(_touchArea, touch);
        return;
    }
    QPen band(touch, POINTER_TOUCH_WIDTH);
    band.setJoinStyle(Qt::RoundJoin);
    painter.setPen(band);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(textRect());
}

} // namespace pitchnote::graphics
