#pragma once

#include "pitchnote/boards/Board.h"
#include "pitchnote/views/HomeView.h"

#include <QPointF>
#include <QString>
#include <QWidget>

#include <memory>

class QAbstractButton;

namespace pitchnote::dsp {
class ChoiceButton;
}

namespace pitchnote::testing {

// The home screen shown in a window, as the app starts it, with the user's ways in: real clicks
// through the window on named controls (failing when something covers them), the footer, and
// presses on the board's viewport at field coordinates.
class HomeFixture
{
public:
    explicit HomeFixture(const QSize &size
                         = QSize(views::HomeView::DEFAULT_WIDTH, views::HomeView::DEFAULT_HEIGHT));
    ~HomeFixture();

    views::HomeView &view() { return *_view; }
    boards::Board &board() const;

    // A control by object name anywhere on the screen, a shown one first when several panels
    // use the name ("team", "menu"); null when missing.
    template<typename Control = QWidget> Control *find(const QString &name) const
    {
        const QList<Control *> all = _view->findChildren<Control *>(name);
        for (Control *control : all) {
            if (control->isVisible())
                return control;
        }
        return all.value(0);
    }
    // The choice of a group by the group's member name and the choice's value.
    dsp::ChoiceButton *choice(const QString &group, const QVariant &value) const;

    // A left click at the control's centre through the window, its page scrolled to it first.
    // Returns false, with a warning, when the control is hidden or covered.
    bool click(QWidget *control) const;
    bool click(const QString &name) const;
    bool clickChoice(const QString &group, const QVariant &value) const;
    // A footer entry by its value: "home", "item", "edit", "team", "file".
    bool tapFooter(const QString &value) const;
    // Picks a tool the way a coach does: the footer's "item", then the tool's button.
    bool chooseTool(const QString &action) const;

    // Gestures on the board's viewport at field coordinates.
    QPointF toViewport(const QPointF &fieldPoint) const;
    void press(const QPointF &fieldPoint) const;
    void move(const QPointF &fieldPoint) const;
    void release(const QPointF &fieldPoint) const;
    void tap(const QPointF &fieldPoint) const;
    void drag(const QPointF &from, const QList<QPointF> &steps) const;

    // Runs the board's pending passes and the queued calls.
    void settle() const;

private:
    std::unique_ptr<views::HomeView> _view;
};

} // namespace pitchnote::testing
