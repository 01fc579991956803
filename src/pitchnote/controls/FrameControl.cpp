/*
 * Ties a property panel's visibility and contents to the board's current action and selected item.
 * Three board events drive it: an action change shows or hides the panel, a frame change fills it
 * or applies it, and a properties event reads the item again. On a frame change, values go from
 * item to controls during the move action and from controls to item otherwise. The virtual hooks
 * do nothing here, and the empty frames() list matches no type, so a subclass has to supply both.
 */
#include "pitchnote/controls/FrameControl.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/frames/IFrame.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace pitchnote::controls {

FrameControl::FrameControl(QWidget *parent)
    : ControlBase(parent)
{
    hide();
}

FrameControl::~FrameControl() = default;

void FrameControl::setBoard(boards::Board *board)
{
    ControlBase::setBoard(board);
    if (!board)
        return;
    using events::BoardEvent;
    const QList<QPair<QString, void (FrameControl::*)()>> handlers {
        { BoardEvent::ACTION_CHANGE, &FrameControl::onActionChange },
        { BoardEvent::FRAME_CHANGE, &FrameControl::onFrameChange },
        { BoardEvent::SET_PROPERTIES, &FrameControl::onSetProperties },
    };
    // The handler is captured by value because the list is gone by the time an event arrives.
    for (const auto &[type, handler] : handlers)
        listenToBoard(type, [this, handler = handler](events::Event &) { (this->*handler)(); });
}

void FrameControl::clear()
{
    if (board())
        board()->clear();
}

QStringList FrameControl::frames() const
{
    return {};
}

void FrameControl::getProperty(const QString &)
{
}

void FrameControl::setProperty(const QString &)
{
}

void FrameControl::changeVisible(const QString &)
{
}

frames::IFrame *FrameControl::selectedItem() const
{
    return board() ? board()->selectedFrame() : nullptr;
}

bool FrameControl::isMine(const QString &type) const
{
    return frames().contains(type);
}

bool FrameControl::moving() const
{
    // Needs a board, so it is called only from the handlers of the board's own events.
    return board()->currentAction() == boards::Board::MOVE_ACTION;
}

QString FrameControl::selectedTypeOfMine() const
{
    const frames::IFrame *item = selectedItem();
    if (!item || !isMine(item->frameType()))
        return {};
    return item->frameType();
}

void FrameControl::onActionChange()
{
    // Hidden first, so an action outside frames() leaves the panel hidden.
    hide();
    const QString action = board()->currentAction();
    if (!isMine(action))
        return;
    show();
    changeVisible(action);
}

void FrameControl::onFrameChange()
{
    // During the move action the panel returns only if the new selection is one of its types.
    // Otherwise it stays as the action change left it unless such an item is selected.
    if (moving())
        hide();
    const QString type = selectedTypeOfMine();
    if (type.isEmpty())
        return;
    // Both branches below work on the controls, which may not have been made yet.
    ensureBuilt();
    show();
    if (moving()) {
        changeVisible(type);
        getProperty(type);
    } else {
        // A drawing tool just made this item for a press: it takes the panel's choices before
        // its creation gesture starts.
        setProperty(type);
    }
}

void FrameControl::onSetProperties()
{
    if (moving())
        hide();
    const QString type = selectedTypeOfMine();
    if (type.isEmpty())
        return;
    ensureBuilt();
    if (moving()) {
        show();
        changeVisible(type);
    }
    // Runs outside the move action too: the controls then follow the item while the panel's
    // visibility is left alone.
    getProperty(type);
}

void FrameControl::getFrameProperty(QObject *control, const QString &key)
{
    if (frames::IFrame *item = selectedItem(); item && control)
        setSelectedValue(control, item->getProperty(key));
}

void FrameControl::getFrameText(QObject *control, const QString &key)
{
    frames::IFrame *item = selectedItem();
    if (!item || !control)
        return;
    const QString text = item->getProperty(key).toString();
    // Setting a Qt text input's text again moves its cursor and clears its undo history, so text
    // that already matches, as when the user has just typed it, is left alone.
    if (getSelectedValue(control).toString() != text)
        setSelectedValue(control, text);
}

void FrameControl::setFrameProperty(QObject *control, const QString &key)
{
    if (frames::IFrame *item = selectedItem(); item && control)
        item->setProperty(key, getSelectedValue(control));
}

void FrameControl::changeFrameProperty(const QString &memberName, const QString &key)
{
    if (!selectedItem())
        return;
    if (QWidget *control = member(memberName))
        setFrameProperty(control, key);
}

} // namespace pitchnote::controls
