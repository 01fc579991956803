#include "support/HomeFixture.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/dsp/ChoiceButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

namespace pitchnote::testing {

namespace {

// Tool buttons are the "action" group's choices.
const QString ACTION_GROUP = QStringLiteral("action");
// How far below the top of the darkened board a coach taps it: above any panel.
constexpr int WALL_TAP_DEPTH = 20;

} // namespace

HomeFixture::HomeFixture(const QSize &size)
{
    Util::installFonts();
    _view = std::make_unique<views::HomeView>();
    _view->resize(size);
    _view->show();
    if (!QTest::qWaitForWindowExposed(_view.get()))
        qWarning("home screen was not exposed");
    _pointer = std::make_unique<ViewportPointer>(board().viewport());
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
    return click(control, control->rect().center());
}

bool HomeFixture::click(QWidget *control, const QPoint &at) const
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

bool HomeFixture::closePanel() const
{
    QWidget *wall = find(QStringLiteral("wall"));
    if (wall && !wall->isVisible())
        return true;
    return click(wall, QPoint(wall ? wall->width() / 2 : 0, WALL_TAP_DEPTH));
}

QPointF HomeFixture::toViewport(const QPointF &fieldPoint) const
{
    const QPointF scenePoint = board().layer()->mapToScene(fieldPoint);
    return board().viewportTransform().map(scenePoint);
}

bool HomeFixture::press(const QPointF &fieldPoint)
{
    return _pointer->press(toViewport(fieldPoint));
}

bool HomeFixture::move(const QPointF &fieldPoint)
{
    return _pointer->move(toViewport(fieldPoint));
}

bool HomeFixture::release(const QPointF &fieldPoint)
{
    return _pointer->release(toViewport(fieldPoint));
}

bool HomeFixture::hover(const QPointF &fieldPoint)
{
    const bool reached = _pointer->hover(toViewport(fieldPoint));
    settle();
    return reached;
}

bool HomeFixture::tap(const QPointF &fieldPoint)
{
    const bool tapped = press(fieldPoint) && release(fieldPoint);
    settle();
    return tapped;
}

bool HomeFixture::drag(const QPointF &from, const QList<QPointF> &steps)
{
    if (!press(from))
        return false;
    for (const QPointF &step : steps) {
        if (!move(step))
            return false;
    }
    const bool released = release(steps.isEmpty() ? from : steps.last());
    settle();
    return released;
}

void HomeFixture::settle() const
{
    QCoreApplication::processEvents();
    board().validateNow();
    QCoreApplication::processEvents();
}

} // namespace pitchnote::testing
