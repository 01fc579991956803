/*
 * Runs an event's listeners synchronously in the order they were added, then, if it bubbles, those
 * of each dispatcher reached through eventParent. The target stays the sender throughout, while
 * currentTarget moves with each delivery. The static lookups climb Qt's item, scene and object
 * parents to find a dispatcher.
 */
#include "pitchnote/events/EventDispatcher.h"

#include "pitchnote/events/Event.h"

#include <QGraphicsItem>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QWidget>

#include <algorithm>

namespace pitchnote::events {

EventDispatcher::~EventDispatcher() = default;

int EventDispatcher::addEventListener(const QString &type, Handler handler)
{
    const int id = _nextId++;
    // Shared, so a handler removed while it runs stays alive through the copy that deliver holds.
    _listeners.push_back({ type, id, std::make_shared<Handler>(std::move(handler)) });
    return id;
}

void EventDispatcher::removeEventListener(const QString &type, int id)
{
    std::erase_if(_listeners, [&](const Listener &listener) {
        return listener.id == id && listener.type == type;
    });
}

void EventDispatcher::dispatchEvent(Event &event)
{
    event._target = this;
    deliver(event);
    if (!event.bubbles())
        return;
    // The parent is looked up after the sender's own handlers have run, so a change they make to
    // the chain counts.
    for (EventDispatcher *parent = eventParent(); parent; parent = parent->eventParent())
        parent->deliver(event);
}

void EventDispatcher::deliver(Event &event)
{
    // A listener may add or remove listeners; run the ones registered when delivery began.
    std::vector<std::shared_ptr<Handler>> handlers;
    for (const Listener &listener : _listeners) {
        if (listener.type == event.type())
            handlers.push_back(listener.handler);
    }
    event._currentTarget = this;
    for (const std::shared_ptr<Handler> &handler : handlers)
        (*handler)(event);
}

EventDispatcher *EventDispatcher::dispatcherAbove(const QGraphicsItem *item)
{
    if (!item)
        return nullptr;
    // The climb starts at the parent, so the item itself is not returned even if it is a
    // dispatcher.
    for (QGraphicsItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (auto *dispatcher = dynamic_cast<EventDispatcher *>(parent))
            return dispatcher;
    }
    const QGraphicsScene *scene = item->scene();
    return scene ? dispatcherFrom(scene->parent()) : nullptr;
}

EventDispatcher *EventDispatcher::dispatcherAbove(const QWidget *widget)
{
    return widget ? dispatcherFrom(widget->parentWidget()) : nullptr;
}

EventDispatcher *EventDispatcher::dispatcherFrom(const QObject *object)
{
    for (const QObject *current = object; current; current = current->parent()) {
        // The cast goes sideways between unrelated bases, so it needs the object's runtime type.
        if (auto *dispatcher = dynamic_cast<EventDispatcher *>(const_cast<QObject *>(current)))
            return dispatcher;
    }
    return nullptr;
}

} // namespace pitchnote::events
