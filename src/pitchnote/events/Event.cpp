/*
 * Builds an event with its type and flags; both targets stay null until it is dispatched.
 */
#include "pitchnote/events/Event.h"

#include <utility>

namespace pitchnote::events {

Event::Event(QString type, bool bubbles, bool cancelable)
    : _type(std::move(type))
    , _bubbles(bubbles)
    , _cancelable(cancelable)
{
}

} // namespace pitchnote::events
