/*
 * Keeps a number and a name and paints both as one picture through LookCache. A setter that alters
 * the drawing runs its edit inside change, which tells the scene, drops the picture's name and
 * asks for a repaint. The number is placed at once, but the name's place waits for _layoutPass,
 * which setPlayerName, setPosition and setFontFamily request; until it has run, nameRect may pair
 * the new size with the old place.
 */
#include "pitchnote/graphics/MarkerLabel.h"

#include "pitchnote/Util.h"
#include "pitchnote/graphics/LookCache.h"
#include "pitchnote/graphics/NamePlacement.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pitchnote::graphics {

namespace {

QColor colorOf(quint32 rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | (rgb & 0xFFFFFFu)));
}

// The number read as a whole number; any other text reads as 0.
int wholeNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamped before the cast, as converting a double outside int's range is undefined: "7.9"
    // gives 7 and "1e12" the largest int.
    return int(std::clamp(std::trunc(value), lowest, highest));
}

} // namespace

MarkerLabel::MarkerLabel(double radius, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _radius(radius)
    , _layoutPass(DeferredPass::Layout, [this] { placeName(); })
{
    setAcceptedMouseButtons(Qt::NoButton);
    change([this] {
        _number.setAlignment(Qt::AlignHCenter);
        // Names lie on the field, whatever its colour.
        _name.setHalo(true);
        applyFont();
        placeNumber();
    });
}

MarkerLabel::~MarkerLabel() = default;

template<typename Change> void MarkerLabel::change(Change &&apply)
{
    // Has to run before apply, while boundingRect still gives the old extent that the scene must
    // clear.
    prepareGeometryChange();
    apply();
    // Named at the next paint: team-wide changes write many labels that may never show.
    _look.clear();
    update();
}

QString MarkerLabel::number() const
{
    return _number.text();
}

void MarkerLabel::setNumber(const QString &number)
{
    if (number == _number.text())
        return;
    change([&] {
        _number.setText(number);
        placeNumber();
    });
}

QString MarkerLabel::playerName() const
{
    return _name.text();
}

void MarkerLabel::setPlayerName(const QString &name)
{
    if (name == _name.text())
        return;
    change([&] { _name.setText(name); });
    // The name's size changed, so its place has to be worked out again.
    _layoutPass.request();
}

void MarkerLabel::setPosition(int position)
{
    _position = position;
    _layoutPass.request();
}

void MarkerLabel::setNumberColor(quint32 color)
{
    if ((color & 0xFFFFFFu) == _numberColor)
        return;
    _numberColor = color & 0xFFFFFFu;
    change([&] { _number.setColor(colorOf(color)); });
}

void MarkerLabel::setNameColor(quint32 color)
{
    if ((color & 0xFFFFFFu) == _nameColor)
        return;
    _nameColor = color & 0xFFFFFFu;
    change([&] { _name.setColor(colorOf(color)); });
}

void MarkerLabel::setNumberOnField(bool onField)
{
    if (onField == _number.hasHalo())
        return;
    change([&] { _number.setHalo(onField); });
}

void MarkerLabel::setFontFamily(const QString &family)
{
    if (family == _fontFamily)
        return;
    _fontFamily = family;
    change([this] {
        applyFont();
        placeNumber();
    });
    _layoutPass.request();
}

void MarkerLabel::applyFont()
{
    QFont font = _number.font();
    // An empty family keeps the family already in force. Both texts get the same font.
    if (!_fontFamily.isEmpty())
        font.setFamily(Util::fontFamily(_fontFamily));
    font.setPixelSize(FONT_SIZE);
    font.setWeight(QFont::Normal);
    _number.setFont(font);
    _name.setFont(font);
}

QRectF MarkerLabel::numberRect() const
{
    return QRectF(_number.pos(), _number.size());
}

QRectF MarkerLabel::nameRect() const
{
    return QRectF(_name.pos(), _name.size());
}

Qt::Alignment MarkerLabel::nameAlignment() const
{
    return _name.alignment();
}

void MarkerLabel::validateNow()
{
    // Places the name without waiting for the deferred pass, for callers that read nameRect right
    // after a change.
    _layoutPass.runNow();
}

QRectF MarkerLabel::boundingRect() const
{
    return _number.paintedRect() | _name.paintedRect();
}

void MarkerLabel::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (_look.isEmpty()) {
        const QString numberLook = _number.look();
        // The number's look goes in with its length first, so that no other pair of texts can run
        // together into the same key.
        _look
            = QStringLiteral("label %1:%2 %3").arg(numberLook.size()).arg(numberLook, _name.look());
    }
    LookCache::paint(*painter, _look, boundingRect(), [this](QPainter &onto) { paintTexts(onto); });
}

void MarkerLabel::paintTexts(QPainter &painter) const
{
    _number.paint(painter);
    _name.paint(painter);
}

void MarkerLabel::placeNumber()
{
    const QSizeF size = _number.size();
    // An empty text or one such as "GK" reads as 0 and is compared as that.
    const double shift
        = wholeNumber(_number.text()) < FIRST_TWO_DIGIT_NUMBER ? SINGLE_DIGIT_SHIFT : 0.0;
    _number.setPos(QPointF(-size.width() / 2 + shift, -size.height() / 2 + NUMBER_DROP));
}

void MarkerLabel::placeName()
{
    const auto place = NamePlacement::place(_position, _name.size(), _radius);
    // With no place for _position the name keeps its last alignment and spot.
    if (!place)
        return;
    change([&] {
        // Realigning shifts lines only within the widest one and leaves the size unchanged, so the
        // place worked out from that size still holds.
        _name.setAlignment(place->alignment);
        _name.setPos(place->topLeft);
    });
}

} // namespace pitchnote::graphics
