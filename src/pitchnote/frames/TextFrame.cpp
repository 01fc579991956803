#include "pitchnote/frames/TextFrame.h"

#include "pitchnote/balls/IBall.h"
#include "pitchnote/boards/BoardNames.h"

namespace pitchnote::frames {

TextFrame::TextFrame(QGraphicsItem *parent)
    : FrameBase(true, parent)
{
}

void TextFrame::setFieldValue(quint32, std::unique_ptr<balls::IBall>)
{
}

QVariant TextFrame::getProperty(const QString &) const
{
    return {};
}

void TextFrame::setProperty(const QString &, const QVariant &)
{
}

void TextFrame::addGUI()
{
}

QString TextFrame::frameType() const
{
    return boards::BoardNames::TEXT_ACTION;
}

QString TextFrame::layer() const
{
    return boards::BoardNames::TEXT_LAYER;
}

QRectF TextFrame::boundingRect() const
{
    return {};
}

void TextFrame::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

} // namespace pitchnote::frames
