#pragma once

#include <QString>

namespace pitchnote::events {

class EventDispatcher;

// An announcement: a type text, whether it bubbles, and the object that sent it.
class Event
{
public:
    explicit Event(QString type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;

    const QString &type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }
    EventDispatcher *target() const { return _target; }
    EventDispatcher *currentTarget() const { return _currentTarget; }

    template<typename T> T *targetAs() const { return dynamic_cast<T *>(_target); }

private:
    friend class EventDispatcher;

    QString _type;
    bool _bubbles;
    bool _cancelable;
    EventDispatcher *_target = nullptr;
    EventDispatcher *_currentTarget = nullptr;
};

} // namespace pitchnote::events
