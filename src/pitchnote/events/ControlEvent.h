/*
 * Names the event types that panels and service clients announce, as texts that EventDispatcher
 * compares exactly. The inherited constructor leaves bubbling off unless the sender asks for it.
 */
#pragma once

#include "pitchnote/events/Event.h"

namespace pitchnote::events {

// Announcements of panels and service clients.
class ControlEvent : public Event
{
public:
    using Event::Event;

    inline static const QString CHANGE_ACTION = QStringLiteral("changeAction");
    inline static const QString ADD_FOOTBALL_COMPLETE = QStringLiteral("addFootballComplete");
    inline static const QString GET_FOOTBALL_COMPLETE = QStringLiteral("getFootballComplete");
    // The text differs from the constant's name, so a listener must use the constant or match the
    // text itself.
    inline static const QString ADD_BMD_COMPLETE = QStringLiteral("addBitmapDataComplete");
    inline static const QString ADD_BMD_ERROR = QStringLiteral("addBitmapDataError");
    inline static const QString ADD_ANIMATION_COMPLETE = QStringLiteral("addAnimationComplete");
    inline static const QString ADD_ANIMATION_ERROR = QStringLiteral("addAnimationError");
    inline static const QString TEXT_EDIT = QStringLiteral("textEdit");
};

} // namespace pitchnote::events
