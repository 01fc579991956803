#include "support/HomeFixture.h"

#include "pitchnote/Util.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "support/WindowClick.h"

#include <QAbstractButton>
#include <QApplication>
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
    aim(board());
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
    if (!clickThroughWindow(control, at))
        return false;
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

void HomeFixture::settle() const
{
    QCoreApplication::processEvents();
    board().validateNow();
    QCoreApplication::processEvents();
}

} // namespace pitchnote::testing
