#pragma once

#include <QString>

class QGraphicsItem;

namespace pitchnote::frames {

class FrameBase;

// Makes the item of each kind by its type; the kinds themselves are listed in ItemKinds.
class FrameFactory
{
public:
    // The board's sublayers that items keep their companions on.
    struct Companions
    {
        QGraphicsItem *labelLayer = nullptr;
        QGraphicsItem *anchorLayer = nullptr;
    };

    FrameFactory() = delete;

    // A new item without a parent; nothing for "move" and any unknown type.
    static FrameBase *create(const QString &type, const Companions &companions);
};

} // namespace pitchnote::frames
