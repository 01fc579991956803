/*
 * Builds a panel's widgets on first need and lets its logic read and write controls of different
 * kinds by name. setVisible and member both lead to ensureBuilt, which runs build once, corrects
 * the Tab order and, if there is a board, lets the panel catch up with it. Controls found by
 * member go to getSelectedValue or setSelectedValue, which try one widget class after another.
 * Listeners added through listenToBoard are kept with their ids, so that they can be removed when
 * the board changes or the panel is destroyed.
 */
#include "pitchnote/controls/ControlBase.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/TabMenu.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace pitchnote::controls {

ControlBase::ControlBase(QWidget *parent)
    : QWidget(parent)
{
    // Panels paint their own background from the style sheet.
    setAttribute(Qt::WA_StyledBackground);
}

ControlBase::~ControlBase()
{
    stopListening();
}

void ControlBase::setBoard(boards::Board *board)
{
    // The listeners belong to the old board, so they must go while _board still points to it.
    stopListening();
    _board = board;
}

void ControlBase::setVisible(bool visible)
{
    // QWidget's show() and hide() call this virtual method too, so they also build the panel in
    // time.
    if (visible)
        ensureBuilt();
    QWidget::setVisible(visible);
}

void ControlBase::build()
{
}

void ControlBase::catchUpWithBoard()
{
}

void ControlBase::ensureBuilt() const
{
    if (_built)
        return;
    // Building is no change of what the panel shows: a const reader may do it.
    auto *self = const_cast<ControlBase *>(this);
    // Set before build runs: build may call member, which comes back here and would otherwise
    // build again without end.
    self->_built = true;
    self->build();
    self->keepTabOrder();
    if (_board)
        self->catchUpWithBoard();
}

void ControlBase::keepTabOrder()
{
    // Made after the rest of the screen, the controls stand last in its Tab order, in the order
    // they joined it; they move up behind the panel, where a panel built whole would have them.
    // Only controls that take the focus can be moved, behind the last one before the panel.
    const auto takesFocus
        = [](const QWidget *widget) { return widget->focusPolicy() != Qt::NoFocus; };
    QWidget *window = this->window();
    QWidget *previous = nullptr;
    // Walks the focus ring backwards to the nearest focusable widget outside the panel. Reaching
    // the window first leaves previous null, and the order stays as it is.
    for (QWidget *before = previousInFocusChain(); before != window && !previous;
         before = before->previousInFocusChain()) {
        if (takesFocus(before) && !isAncestorOf(before))
            previous = before;
    }
    if (!previous)
        return;
    // Collected before anything moves, because setTabOrder rearranges the very chain this loop
    // walks.
    QList<QWidget *> joined;
    for (QWidget *next = window->nextInFocusChain(); next != window;
         next = next->nextInFocusChain()) {
        if (isAncestorOf(next) && takesFocus(next))
            joined.append(next);
    }
    // Each control goes behind the one moved before it. With A before the panel, B after it and
    // the panel's X and Y at the end, A, B, X, Y becomes A, X, Y, B.
    for (QWidget *control : std::as_const(joined)) {
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void ControlBase::listenToBoard(const QString &type, events::EventDispatcher::Handler handler)
{
    // Without a board the handler is dropped, so listeners must be added after setBoard, and again
    // after each change of board.
    if (_board)
        _boardListeners.append({ type, _board->addEventListener(type, std::move(handler)) });
}

void ControlBase::stopListening()
{
    // The QPointer is null once the board is destroyed; then only the list needs clearing.
    if (_board) {
        for (const auto &[type, id] : std::as_const(_boardListeners))
            _board->removeEventListener(type, id);
    }
    _boardListeners.clear();
}

boards::Board *ControlBase::board() const
{
    return _board;
}

events::EventDispatcher *ControlBase::eventParent() const
{
    return events::EventDispatcher::dispatcherAbove(this);
}

QWidget *ControlBase::member(const QString &name) const
{
    ensureBuilt();
    // Searches nested children too, and gives null when no widget has the name.
    return findChild<QWidget *>(name);
}

bool ControlBase::valuesEqual(const QVariant &a, const QVariant &b)
{
    return dsp::ChoiceGroup::valuesEqual(a, b);
}

QVariant ControlBase::getSelectedValue(const QObject *control)
{
    if (const auto *group = qobject_cast<const dsp::ChoiceGroup *>(control))
        return group->selectedValue();
    if (const auto *list = qobject_cast<const QAbstractItemView *>(control)) {
        const QModelIndex current = list->currentIndex();
        // A view can keep a current item that is not selected; that counts as no value.
        return current.isValid() && list->selectionModel()->isSelected(current)
            ? current.data(dsp::ChoiceGroup::VALUE_ROLE)
            : QVariant();
    }
    if (const auto *box = qobject_cast<const QCheckBox *>(control))
        return box->isChecked();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(control))
        return rich->toPlainText();
    // A null control fails every cast and ends here too, so an absent member reads as an invalid
    // value.
    return {};
}

void ControlBase::setSelectedValue(QObject *control, const QVariant &value)
{
    if (auto *group = qobject_cast<dsp::ChoiceGroup *>(control)) {
        group->selectValue(value);
        return;
    }
    if (auto *list = qobject_cast<QAbstractItemView *>(control)) {
        const QAbstractItemModel *model = list->model();
        // Only the first column of the top level is searched, and the first equal row wins.
        for (int row = 0; model && row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (valuesEqual(index.data(dsp::ChoiceGroup::VALUE_ROLE), value)) {
                const QSignalBlocker quiet(list->selectionModel());
                list->setCurrentIndex(index);
                return;
            }
        }
        return;
    }
    if (auto *box = qobject_cast<QCheckBox *>(control)) {
        const QSignalBlocker quiet(box);
        box->setChecked(value.toBool());
        return;
    }
    const QString text = value.toString();
    if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(text);
    } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
        // Setting an equal text again would move the cursor and clear the undo history, so it is
        // skipped here and in the editors below.
        if (line->text() != text)
            line->setText(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
        if (plain->toPlainText() != text)
            plain->setPlainText(text);
    } else if (auto *rich = qobject_cast<QTextEdit *>(control)) {
        if (rich->toPlainText() != text)
            rich->setPlainText(text);
    }
}

void ControlBase::initMenu()
{
    _menu = findChild<dsp::TabMenu *>(MENU);
    if (!_menu)
        return;
    _menu->setSelectedIndex(0);
    // Called directly because the signal is connected only afterwards, and index 0 may have been
    // selected already.
    _menu->showSelectedGroup();
    connect(_menu, &dsp::TabMenu::selectedChanged, _menu, &dsp::TabMenu::showSelectedGroup);
}

} // namespace pitchnote::controls
