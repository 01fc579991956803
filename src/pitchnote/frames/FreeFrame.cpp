#include "pitchnote/frames/FreeFrame.h"

#include "pitchnote/balls/IBall.h"
#include "pitchnote/boards/BoardNames.h"

namespace pitchnote::frames {

FreeFrame::FreeFrame(QGraphicsItem *pointerLayer, QGraphicsItem *parent)
    : FrameBase(false, parent)
    , _pointerLayer(pointerLayer)
{
}

void FreeFrame::setFieldValue(quint32, std::unique_ptr<balls::IBall>)
{
}

QVariant FreeFrame::getProperty(const QString &) const
{
    return {};
}

void FreeFrame::setProperty(const QString &, const QVariant &)
{
}

void FreeFrame::addGUI()
{
}

QString FreeFrame::frameType() const
{
    return boards::BoardNames::FREE_ACTION;
}

QString FreeFrame::layer() const
{
    return boards::BoardNames::FREE_LAYER;
}

bool FreeFrame::setData(const pugi::xml_node &)
{
    return true;
}

QRectF FreeFrame::boundingRect() const
{
    return {};
}

void FreeFrame::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

} // namespace pitchnote::frames
