#include "pitchnote/boards/FreeLayer.h"

namespace pitchnote::boards {

FreeLayer::FreeLayer(QString name, QGraphicsItem *store, QGraphicsItem *parent)
    : FrameLayer(std::move(name), store, parent)
{
}

QImage FreeLayer::flatten(const QSize &size) const
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace pitchnote::boards
