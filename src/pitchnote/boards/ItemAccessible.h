#pragma once

#include <QAccessibleObject>

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::boards {

class Board;

// One item of the board as assistive tools see it: a list entry named in words (ItemWords),
// selected when the board's selection is this item; its press or focus action selects it the
// way a tap does, so the panels follow.
class ItemAccessible : public QAccessibleObject, public QAccessibleActionInterface
{
public:
    ItemAccessible(frames::FrameBase *item, Board *board);

    frames::FrameBase *item() const;

    QAccessibleInterface *parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    QRect rect() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    Board *_board;
};

} // namespace pitchnote::boards
