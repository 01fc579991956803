#pragma once

#include "pitchnote/boards/Board.h"
#include "pitchnote/views/HomeView.h"
#include "support/BoardPointer.h"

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
// through the window on named controls, the footer, and gestures on the board's viewport at field
// coordinates. Every way in goes only where a coach's finger or pointer could: a click on a
// control that is hidden or covered, a press or hover on a board point that an open panel, the
// header, the footer or the wall covers (or that lies off the viewport), and a move or release
// with no press held are refused: they warn, send nothing and return false. The moves and the
// release of a held press go to the board wherever they are, as the viewport keeps the mouse.
// Each returns a [[nodiscard]] bool, so every call is checked: QVERIFY(home.press(point)). An
// open panel darkens the whole board: a test closes it (closePanel) before touching the board.
class HomeFixture : public BoardPointer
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
    [[nodiscard]] bool click(QWidget *control) const;
    // The same at a point of the control.
    [[nodiscard]] bool click(QWidget *control, const QPoint &at) const;
    [[nodiscard]] bool click(const QString &name) const;
    [[nodiscard]] bool clickChoice(const QString &group, const QVariant &value) const;
    // A footer entry by its value: "home", "item", "edit", "team", "file".
    [[nodiscard]] bool tapFooter(const QString &value) const;
    // Picks a tool the way a coach does: the footer's "item", then the tool's button.
    [[nodiscard]] bool chooseTool(const QString &action) const;
    // Closes the open panel as a coach does, by a tap on the darkened board above it; true at
    // once when no panel is open.
    [[nodiscard]] bool closePanel() const;

    // Runs the board's pending passes and the queued calls.
    void settle() const override;

private:
    std::unique_ptr<views::HomeView> _view;
};

} // namespace pitchnote::testing
