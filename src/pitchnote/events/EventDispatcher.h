#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QGraphicsItem;
class QObject;
class QWidget;

namespace pitchnote::events {

class Event;

// Synchronous listeners by type; bubbling events go on to each dispatcher up the parent chain.
class EventDispatcher
{
public:
    using Handler = std::function<void(Event &)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher &) = delete;
    EventDispatcher &operator=(const EventDispatcher &) = delete;
    virtual ~EventDispatcher();

    // Returns an id for removeEventListener.
    int addEventListener(const QString &type, Handler handler);
    void removeEventListener(const QString &type, int id);
    void dispatchEvent(Event &event);

    // The next dispatcher up the display chain, or none.
    virtual EventDispatcher *eventParent() const { return nullptr; }

    // Nearest dispatcher above an item: its parent items, then the owner of its scene.
    static EventDispatcher *dispatcherAbove(const QGraphicsItem *item);
    // Nearest dispatcher among a widget's parents.
    static EventDispatcher *dispatcherAbove(const QWidget *widget);
    // Nearest dispatcher among an object's parents, starting with the object itself.
    static EventDispatcher *dispatcherFrom(const QObject *object);

private:
    struct Listener
    {
        QString type;
        int id;
        std::shared_ptr<Handler> handler;
    };

    void deliver(Event &event);

    std::vector<Listener> _listeners;
    int _nextId = 1;
};

} // namespace pitchnote::events
