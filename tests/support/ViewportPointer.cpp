#include "support/ViewportPointer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace pitchnote::testing {

namespace {

void send(QWidget *viewport, QEvent::Type type, const QPointF &at, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

} // namespace

ViewportPointer::ViewportPointer(QWidget *viewport, Reach reach)
    : _viewport(viewport)
    , _reach(reach)
{
}

bool ViewportPointer::reaches(const QPointF &at) const
{
    if (_reach == Reach::Trusted)
        return true;
    const QPoint point = at.toPoint();
    if (!_viewport->isVisible() || !_viewport->rect().contains(point)) {
        qWarning("(%g, %g) is not on the board's viewport", at.x(), at.y());
        return false;
    }
    QWidget *window = _viewport->window();
    const QWidget *under = window->childAt(_viewport->mapTo(window, point));
    if (under != _viewport && !_viewport->isAncestorOf(under)) {
        qWarning("(%g, %g) on the board's viewport is covered by %s", at.x(), at.y(),
                 under ? qPrintable(under->objectName()) : "nothing");
        return false;
    }
    return true;
}

bool ViewportPointer::held(const char *what) const
{
    if (!_held)
        qWarning("a %s with no press held", what);
    return _held;
}

bool ViewportPointer::press(const QPointF &at)
{
    if (!reaches(at))
        return false;
    _held = true;
    send(_viewport, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    return true;
}

bool ViewportPointer::doublePress(const QPointF &at)
{
    if (!reaches(at))
        return false;
    _held = true;
    send(_viewport, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    return true;
}

bool ViewportPointer::move(const QPointF &at) const
{
    if (!held("move"))
        return false;
    send(_viewport, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    return true;
}

bool ViewportPointer::release(const QPointF &at)
{
    if (!held("release"))
        return false;
    _held = false;
    send(_viewport, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    return true;
}

bool ViewportPointer::hover(const QPointF &at) const
{
    if (!reaches(at))
        return false;
    send(_viewport, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    return true;
}

} // namespace pitchnote::testing
