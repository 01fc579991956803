/*
 * Names the event types used inside shape items; the class adds only these texts to Event.
 */
#pragma once

#include "pitchnote/events/Event.h"

namespace pitchnote::events {

// Announcements inside shape items.
class FigureEvent : public Event
{
public:
    using Event::Event;

    inline static const QString GRAPHICS_UPDATE = QStringLiteral("figureGraphicsUpdate");
    inline static const QString ANCHOR_MOUSE_DOWN = QStringLiteral("anchorMouseDown");
    inline static const QString ANCHOR_MOVE = QStringLiteral("anchorMove");
};

} // namespace pitchnote::events
