#include "pitchnote/boards/LabelLayer.h"

#include "pitchnote/Config.h"
#include "pitchnote/Util.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsSimpleTextItem>

namespace pitchnote::boards {

namespace {

QGraphicsSimpleTextItem *makeLabel(int pixelSize, QGraphicsItem *parent)
{
    auto *label = new QGraphicsSimpleTextItem(parent);
    QFont font(Util::gothicFamily());
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    label->setFont(font);
    label->setAcceptedMouseButtons(Qt::NoButton);
    return label;
}

} // namespace

LabelLayer::LabelLayer(int bleed, QGraphicsItem *parent)
    : Container(parent)
    , _bleed(bleed)
    , _boardId(makeLabel(NUMBER_FONT_SIZE, this))
    , _poweredby(makeLabel(CREDIT_FONT_SIZE, this))
{
    _poweredby->setText(QStringLiteral("powered by ") + Config::siteName());
    place();
}

void LabelLayer::setColor(quint32 color)
{
    const QBrush brush { QColor::fromRgb(color & 0xFFFFFF) };
    _boardId->setBrush(brush);
    _poweredby->setBrush(brush);
}

void LabelLayer::setBoardId(const QString &boardId)
{
    _boardId->setText(boardId.isEmpty() ? QString() : QStringLiteral("No.") + boardId);
    place();
}

void LabelLayer::setScale(double scale)
{
    _scale = scale;
    _boardId->setScale(scale);
    _poweredby->setScale(scale);
    place();
}

void LabelLayer::setBox(double width, double height)
{
    setSize(width, height);
    place();
}

QString LabelLayer::creditText() const
{
    return _poweredby->text();
}

QRectF LabelLayer::numberRect() const
{
    return _boardId->sceneBoundingRect();
}

void LabelLayer::place()
{
    const double inset = _bleed + INSET;
    _boardId->setPos(inset, inset);
    const QRectF credit = _poweredby->boundingRect();
    _poweredby->setPos(width() - inset - credit.width() * _scale,
                       height() - inset - credit.height() * _scale);
}

} // namespace pitchnote::boards
