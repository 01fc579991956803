#pragma once

#include <QPoint>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace pitchnote::testing {

// A left click at a point of a control through its window, as a coach's finger or pointer gives
// it, its page scrolled to it first. Returns false, with a warning, when the control is missing,
// hidden or covered there; then nothing is sent.
[[nodiscard]] inline bool clickThroughWindow(QWidget *control, const QPoint &at)
{
    if (!control) {
        qWarning("no such control");
        return false;
    }
    if (!control->isVisible()) {
        qWarning("%s is hidden", qPrintable(control->objectName()));
        return false;
    }
    // A coach scrolls a long page to the control first.
    for (QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
        if (auto *page = qobject_cast<QScrollArea *>(up)) {
            page->ensureWidgetVisible(control);
            break;
        }
    }
    QWidget *window = control->window();
    const QPoint inWindow = control->mapTo(window, at);
    const QWidget *under = window->childAt(inWindow);
    if (under != control && !control->isAncestorOf(under)) {
        qWarning("%s is covered by %s", qPrintable(control->objectName()),
                 under ? qPrintable(under->objectName()) : "nothing");
        return false;
    }
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow);
    return true;
}

} // namespace pitchnote::testing
