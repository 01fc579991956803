#pragma once

#include "pitchnote/dsp/TabMenu.h"
#include "pitchnote/events/EventDispatcher.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace pitchnote::boards {
class Board;
}

namespace pitchnote::controls {

// Base of every panel: a widget that fills the place its parent gives it, knows the board,
// reads and sets the value of any of its controls, runs its tab menu and sends its
// announcements up to the home screen.
class ControlBase : public QWidget, public events::EventDispatcher
{
    Q_OBJECT

public:
    // Name of the member that is a panel's tab menu.
    static constexpr const char *MENU = dsp::TabMenu::NAME;

    explicit ControlBase(QWidget *parent = nullptr);
    ~ControlBase() override;

    // Given once by the screen's layout.
    virtual void setBoard(boards::Board *board);

    // Builds the panel's widgets before it first shows.
    void setVisible(bool visible) override;
    // Builds them now, if not yet done: the screen does it once its first frame is shown.
    void ensureBuilt() const;

    events::EventDispatcher *eventParent() const override;

    // The value of a control whatever its kind: a choice group's or a list's selected value, a
    // text control's text, a check box's tick; none for anything else.
    static QVariant getSelectedValue(const QObject *control);
    // Selects the first choice equal to the value (a selection that matches nothing stays as
    // it was), sets a text or ticks a box. Sends no change notice.
    static void setSelectedValue(QObject *control, const QVariant &value);
    // Equal by value: a number equals a text that reads as that number.
    static bool valuesEqual(const QVariant &a, const QVariant &b);

protected:
    // The panel's widgets, made the first time the panel shows or its logic reaches a member, or
    // else right after the screen's first frame, so that the screen starts without building
    // and styling the panels it does not show.
    virtual void build();
    // After build: the new controls take what the board holds now.
    virtual void catchUpWithBoard();
    bool isBuilt() const { return _built; }

    boards::Board *board() const;
    // Hears one of the board's announcements until the board changes or the panel goes.
    void listenToBoard(const QString &type, events::EventDispatcher::Handler handler);

    // A member control by its name; asking for one builds the panel.
    QWidget *member(const QString &name) const;
    template<typename Control> Control *member(const QString &name) const
    {
        return qobject_cast<Control *>(member(name));
    }

    // Call once the panel's children exist: a panel with a member "menu" opens on its first
    // tab, and each later tab change shows that tab's group only.
    void initMenu();
    dsp::TabMenu *menu() const { return _menu; }

private:
    void stopListening();
    void keepTabOrder();

    QPointer<boards::Board> _board;
    QList<QPair<QString, int>> _boardListeners;
    dsp::TabMenu *_menu = nullptr;
    bool _built = false;
};

} // namespace pitchnote::controls
