#include "pitchnote/graphics/MarkerLabel.h"

#include "pitchnote/graphics/LabelText.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pitchnote::graphics {

namespace {

constexpr int FIRST_PLACE = 1;
constexpr int LAST_PLACE = 9;
constexpr int COLUMNS = 3;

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
    return int(std::clamp(std::trunc(value), lowest, highest));
}

} // namespace

MarkerLabel::MarkerLabel(double radius, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _numberLabel(new LabelText(this))
    , _nameLabel(new LabelText(this))
    , _radius(radius)
    , _layoutPass(DeferredPass::Layout, [this] { placeName(); })
{
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    _numberLabel->setAlignment(Qt::AlignHCenter);
    applyFont();
    placeNumber();
}

MarkerLabel::~MarkerLabel() = default;

QString MarkerLabel::number() const
{
    return _numberLabel->text();
}

void MarkerLabel::setNumber(const QString &number)
{
    _numberLabel->setText(number);
    placeNumber();
}

QString MarkerLabel::playerName() const
{
    return _nameLabel->text();
}

void MarkerLabel::setPlayerName(const QString &name)
{
    if (name == _nameLabel->text())
        return;
    _nameLabel->setText(name);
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
    _numberColor = color & 0xFFFFFFu;
    _numberLabel->setColor(colorOf(color));
}

void MarkerLabel::setNameColor(quint32 color)
{
    _nameColor = color & 0xFFFFFFu;
    _nameLabel->setColor(colorOf(color));
}

void MarkerLabel::setFontFamily(const QString &family)
{
    if (family == _fontFamily)
        return;
    _fontFamily = family;
    applyFont();
    placeNumber();
    _layoutPass.request();
}

void MarkerLabel::applyFont()
{
    QFont font = _numberLabel->font();
    if (!_fontFamily.isEmpty())
        font.setFamily(_fontFamily);
    font.setPixelSize(FONT_SIZE);
    font.setWeight(QFont::Normal);
    _numberLabel->setFont(font);
    _nameLabel->setFont(font);
}

QRectF MarkerLabel::numberRect() const
{
    return QRectF(_numberLabel->pos(), _numberLabel->size());
}

QRectF MarkerLabel::nameRect() const
{
    return QRectF(_nameLabel->pos(), _nameLabel->size());
}

Qt::Alignment MarkerLabel::nameAlignment() const
{
    return _nameLabel->alignment();
}

void MarkerLabel::validateNow()
{
    _layoutPass.runNow();
}

void MarkerLabel::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

void MarkerLabel::placeNumber()
{
    const QSizeF size = _numberLabel->size();
    const double shift
        = wholeNumber(_numberLabel->text()) < FIRST_TWO_DIGIT_NUMBER ? SINGLE_DIGIT_SHIFT : 0.0;
    _numberLabel->setPos(-size.width() / 2 + shift, -size.height() / 2 + NUMBER_DROP);
}

void MarkerLabel::placeName()
{
    if (_position < FIRST_PLACE || _position > LAST_PLACE)
        return;
    const int row = (_position - FIRST_PLACE) / COLUMNS;
    const int column = (_position - FIRST_PLACE) % COLUMNS;
    const double w = _nameLabel->size().width();
    const double h = _nameLabel->size().height();

    double top = 0;
    double gap = 0;
    if (row == 0) {
        top = -(h + ROW_GAP * _radius);
    } else if (row == 1) {
        top = -h / 2;
        gap = SIDE_GAP * _radius;
    } else {
        top = ROW_GAP * _radius;
    }

    double left = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    if (column == 0) {
        left = -(w + gap);
        alignment = Qt::AlignRight;
    } else if (column == 1) {
        left = -w / 2;
        alignment = Qt::AlignHCenter;
    } else {
        left = gap;
    }
    _nameLabel->setAlignment(alignment);
    _nameLabel->setPos(left, top);
}

} // namespace pitchnote::graphics
