#include "support/HomeFixture.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/dsp/ChoiceButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

namespace pitchnote::testing {

namespace {

// Tool buttons are the "action" group's choices.
const QString ACTION_GROUP = QStringLiteral("action");

void send(QWidget *viewport, QEvent::Type type, const QPointF &at, Qt::MouseButton button,
          Qt::MouseButtons held)
{
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

} // namespace

HomeFixture::HomeFixture(const QSize &size)
{
    Util::installFonts();
    _view = std::make_unique<views::HomeView>();
    _view->resize(size);
    _view->show();
    if (!QTest::qWaitForWindowExposed(_view.get()))
        qWarning("home screen was not exposed");
    settle();
}

HomeFixture::~HomeFixture() = default;

boards::Board &HomeFixture::board() const
{
    return *_view->findChild<boards::Board *>(QStringLiteral("board"));
}

dsp::ChoiceButton *HomeFixture::choice(const QString &group, const QVariant &value) const
{
    return find<dsp::ChoiceButton>(group + QLatin1Char(':') + value.toString());
}

bool HomeFixture::click(QWidget *control) const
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
    const QPoint inWindow = control->mapTo(window, control->rect().center());
    const QWidget *under = window->childAt(inWindow);
    if (under != control && !control->isAncestorOf(under)) {
        qWarning("%s is covered by %s", qPrintable(control->objectName()),
                 under ? qPrintable(under->objectName()) : "nothing");
        return false;
    }
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow);
    settle();
    return true;
}

bool HomeFixture::click(const QString &name) const
{
    QWidget *control = find(name);
    if (!control)
        qWarning("no control named %s", qPrintable(name));
    return click(control);
}

bool HomeFixture::clickChoice(const QString &group, const QVariant &value) const
{
    QWidget *button = choice(group, value);
    if (!button)
        qWarning("no choice %s of %s", qPrintable(value.toString()), qPrintable(group));
    return click(button);
}

bool HomeFixture::tapFooter(const QString &value) const
{
    return click(value + QStringLiteral("Entry"));
}

bool HomeFixture::chooseTool(const QString &action) const
{
    return tapFooter(views::HomeView::ITEM) && clickChoice(ACTION_GROUP, action);
}

QPointF HomeFixture::toViewport(const QPointF &fieldPoint) const
{
    const QPointF scenePoint = board().layer()->mapToScene(fieldPoint);
    return board().viewportTransform().map(scenePoint);
}

void HomeFixture::press(const QPointF &fieldPoint) const
{
    send(board().viewport(), QEvent::MouseButtonPress, toViewport(fieldPoint), Qt::LeftButton,
         Qt::LeftButton);
}

void HomeFixture::move(const QPointF &fieldPoint) const
{
    send(board().viewport(), QEvent::MouseMove, toViewport(fieldPoint), Qt::NoButton,
         Qt::LeftButton);
}

void HomeFixture::release(const QPointF &fieldPoint) const
{
    send(board().viewport(), QEvent::MouseButtonRelease, toViewport(fieldPoint), Qt::LeftButton,
         Qt::NoButton);
}

void HomeFixture::tap(const QPointF &fieldPoint) const
{
    press(fieldPoint);
    release(fieldPoint);
    settle();
}

void HomeFixture::drag(const QPointF &from, const QList<QPointF> &steps) const
{
    press(from);
    for (const QPointF &step : steps)
        move(step);
    release(steps.isEmpty() ? from : steps.last());
    settle();
}

void HomeFixture::settle() const
{
    QCoreApplication::processEvents();
    board().validateNow();
    QCoreApplication::processEvents();
}

} // namespace pitchnote::testing
