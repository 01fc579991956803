#pragma once

#include "pitchnote/events/Event.h"

namespace pitchnote::events {

// The layer stack's announcement of a new selection.
class LayerEvent : public Event
{
public:
    using Event::Event;

    inline static const QString FRAME_CHANGE = QStringLiteral("layerFrameChange");
};

} // namespace pitchnote::events
