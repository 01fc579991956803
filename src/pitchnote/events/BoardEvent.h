#pragma once

#include "pitchnote/events/Event.h"

namespace pitchnote::events {

// The board's announcements to the panels; none bubbles.
class BoardEvent : public Event
{
public:
    using Event::Event;

    inline static const QString FIELD_UPDATE = QStringLiteral("boardFieldUpdate");
    inline static const QString ACTION_CHANGE = QStringLiteral("actionChange");
    inline static const QString FRAME_CHANGE = QStringLiteral("boardFrameChange");
    inline static const QString SET_PROPERTIES = QStringLiteral("boardSetProperties");
    inline static const QString MARKER_ADD = QStringLiteral("boardMarkerAdd");
    inline static const QString MARKER_REMOVE = QStringLiteral("boardMarkerRemove");
    inline static const QString TEAM_MEMBER_CHANGE = QStringLiteral("boardTeamMemberChange");
    inline static const QString MEMBER_NAME_CHANGE = QStringLiteral("boardMemberNameChange");
    // What getData writes may have changed: a step entered or left the history, the history
    // was emptied, or a field, size or layout was asked for.
    inline static const QString DOCUMENT_CHANGE = QStringLiteral("boardDocumentChange");
    // A step was undone or redone (after its DOCUMENT_CHANGE).
    inline static const QString STEP_UNDONE = QStringLiteral("boardStepUndone");
    inline static const QString STEP_REDONE = QStringLiteral("boardStepRedone");
    // The steps of the play, or the one shown, changed (after its DOCUMENT_CHANGE when it is a
    // step of the history).
    inline static const QString PLAY_STEP_CHANGE = QStringLiteral("boardStepChange");
};

} // namespace pitchnote::events
