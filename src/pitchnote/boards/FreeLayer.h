#pragma once

#include "pitchnote/boards/FrameLayer.h"

#include <QImage>
#include <QSize>

namespace pitchnote::boards {

// The free-drawing layer: its strokes are blended as one group, so eraser strokes clear only
// free drawing.
class FreeLayer : public FrameLayer
{
    Q_OBJECT

public:
    FreeLayer(QString name, QGraphicsItem *store, QGraphicsItem *parent = nullptr);

    // The free drawing at scale 1 from the layer's origin, transparent where nothing is drawn.
    QImage flatten(const QSize &size) const;
};

} // namespace pitchnote::boards
