/*
 * Extends Event with a pointer to the frame concerned and names the types that items and item
 * layers send. The same event object is passed to every handler by reference, so a frame filled in
 * by one of them is seen by those that run later.
 */
#pragma once

#include "pitchnote/events/Event.h"

namespace pitchnote::frames {
class IFrame;
}

namespace pitchnote::events {

// Announcements of items and item layers; item layers fill in the frame.
class FrameEvent : public Event
{
public:
    using Event::Event;

    // Null until someone sets it, so a listener that may hear the event earlier has to check.
    frames::IFrame *frame = nullptr;

    inline static const QString FRAME_ADDED = QStringLiteral("frameAdded");
    inline static const QString FRAME_REMOVED = QStringLiteral("frameRemoved");
    inline static const QString FRAME_CREATED = QStringLiteral("frameCreated");
    inline static const QString FRAME_MOVED = QStringLiteral("frameMoved");
    inline static const QString PROPERTY_CHANGE = QStringLiteral("framePropertyChange");
    // The "frame" prefix keeps this apart from BoardEvent's constant of the same name.
    inline static const QString SET_PROPERTIES = QStringLiteral("frameSetProperties");
    inline static const QString FRAME_MOUSE_DOWN = QStringLiteral("frameMouseDown");
    inline static const QString TEAM_MEMBER_CHANGE = QStringLiteral("frameTeamMemberChange");
    inline static const QString MEMBER_NAME_CHANGE = QStringLiteral("frameMemberNameChange");
};

} // namespace pitchnote::events
