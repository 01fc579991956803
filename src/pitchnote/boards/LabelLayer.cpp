/*
 * Draws two small texts in opposite corners of a box, creating them only when they are first
 * needed. Colour, number and scale are kept in members as well as on the texts, so the setters
 * work before the texts exist and ensureLabels applies what was stored. Anything that changes a
 * size ends in place, which works out both positions again.
 */
#include "pitchnote/boards/LabelLayer.h"

#include "pitchnote/Config.h"
#include "pitchnote/Util.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsSimpleTextItem>

namespace pitchnote::boards {

namespace {

QGraphicsSimpleTextItem *makeLabel(int pixelSize, const QColor &color, QGraphicsItem *parent)
{
    auto *label = new QGraphicsSimpleTextItem(parent);
    QFont font(Util::gothicFamily());
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    label->setFont(font);
    label->setBrush(color);
    label->setAcceptedMouseButtons(Qt::NoButton);
    return label;
}

} // namespace

LabelLayer::LabelLayer(int bleed, QGraphicsItem *parent)
    : Container(parent)
    , _bleed(bleed)
{
}

void LabelLayer::ensureLabels() const
{
    // Both texts are made together, so this one pointer answers for the pair here and in the
    // setters.
    if (_boardId)
        return;
    auto *self = const_cast<LabelLayer *>(this);
    _boardId = makeLabel(NUMBER_FONT_SIZE, _color, self);
    _poweredby = makeLabel(CREDIT_FONT_SIZE, _color, self);
    _boardId->setText(_number);
    _poweredby->setText(QStringLiteral("powered by ") + Config::siteName());
    for (QGraphicsSimpleTextItem *label : { _boardId, _poweredby })
        label->setScale(_scale);
    place();
}

QVariant LabelLayer::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt sends this before the item turns visible, so the texts are there for its first paint.
    if (change == ItemVisibleChange && value.toBool())
        ensureLabels();
    return Container::itemChange(change, value);
}

void LabelLayer::setColor(quint32 color)
{
    _color = QColor::fromRgb(color & 0xFFFFFF);
    if (!_boardId)
        return;
    const QBrush brush { _color };
    _boardId->setBrush(brush);
    _poweredby->setBrush(brush);
}

void LabelLayer::setBoardId(const QString &boardId)
{
    _number = boardId.isEmpty() ? QString() : QStringLiteral("No.") + boardId;
    if (!_boardId)
        return;
    _boardId->setText(_number);
    place();
}

void LabelLayer::setScale(double scale)
{
    _scale = scale;
    if (!_boardId)
        return;
    _boardId->setScale(scale);
    _poweredby->setScale(scale);
    place();
}

void LabelLayer::setBox(double width, double height)
{
    setSize(width, height);
    if (_boardId)
        place();
}

QString LabelLayer::creditText() const
{
    ensureLabels();
    return _poweredby->text();
}

QRectF LabelLayer::numberRect() const
{
    ensureLabels();
    return _boardId->sceneBoundingRect();
}

void LabelLayer::place() const
{
    const double inset = _bleed + INSET;
    _boardId->setPos(inset, inset);
    const QRectF credit = _poweredby->boundingRect();
    // The bounding rectangle ignores the label's own scale, hence the factor. With a width of 400,
    // an inset of 3 and a credit 80 wide at scale 2, x is 400 - 3 - 160 = 237.
    _poweredby->setPos(width() - inset - credit.width() * _scale,
                       height() - inset - credit.height() * _scale);
}

} // namespace pitchnote::boards
