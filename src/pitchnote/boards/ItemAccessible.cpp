/*
 * Answers an assistive tool's questions about one board item from the live item and board. The
 * QAccessibleObject base holds the item, so isValid() turns false once it is deleted; text, state,
 * rect and the actions test that before touching it. doAction passes the choice to the board, and
 * state reads the board's selection back.
 */
#include "pitchnote/boards/ItemAccessible.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/ItemWords.h"
#include "pitchnote/frames/FrameBase.h"

namespace pitchnote::boards {

ItemAccessible::ItemAccessible(frames::FrameBase *item, Board *board)
    : QAccessibleObject(item)
    , _board(board)
{
}

frames::FrameBase *ItemAccessible::item() const
{
    // The constructor takes only a FrameBase, so the cast holds; a deleted item gives null.
    return static_cast<frames::FrameBase *>(object());
}

QAccessibleInterface *ItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(_board);
}

QString ItemAccessible::text(QAccessible::Text type) const
{
    if (type != QAccessible::Name || !isValid())
        return {};
    return ItemWords::name(*item(), _board->field());
}

QAccessible::State ItemAccessible::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    state.selectable = true;
    state.focusable = true;
    state.selected = _board->selectedFrame() == item();
    if (!item()->isVisible() || item()->parked()) {
        state.invisible = true;
        state.offscreen = true;
    }
    if (!_board->isEnabled())
        state.disabled = true;
    return state;
}

QRect ItemAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRectF inScene = item()->sceneBoundingRect();
    // The mapped shape is a polygon, so its upright bounds are taken; mapToGlobal then only moves
    // them.
    const QRect inView = _board->mapFromScene(inScene).boundingRect();
    const QWidget *viewport = _board->viewport();
    return QRect(viewport->mapToGlobal(inView.topLeft()), inView.size());
}

void *ItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Cast before it becomes void*: the second base lies at another address than this object.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList ItemAccessible::actionNames() const
{
    if (!isValid() || !_board->isEnabled())
        return {};
    return { pressAction(), setFocusAction() };
}

void ItemAccessible::doAction(const QString &actionName)
{
    // The list is empty for a deleted item or a disabled board, so this one test covers those too.
    if (!actionNames().contains(actionName))
        return;
    _board->chooseFrame(item());
}

} // namespace pitchnote::boards
