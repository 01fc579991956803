#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointF>
#include <QStringList>

#include <memory>

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::boards {

class Board;

// The board as assistive tools see it: a list named after the board with one entry per item
// shown on it (ItemAccessible), in drawing order. After each step of the history it tells them
// what the step changed: each placed, moved, changed or removed item through its own event, and
// the whole in one sentence, the board's description, with an alert ("Undone: Removed: Home
// player 7, left wing, own half").
class BoardAccessible : public QAccessibleWidget
{
public:
    explicit BoardAccessible(Board *board);
    ~BoardAccessible() override;

    // Gives every board this interface; once for the application, before the first query.
    static void install();

    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    struct Seen
    {
        QPointF point;
        QString name;
    };

    Board *board() const;
    QList<frames::FrameBase *> items() const;
    QAccessibleInterface *itemInterface(frames::FrameBase *item) const;
    QHash<const frames::FrameBase *, Seen> look() const;
    void listen();
    // Compares the board with what it last held and tells each change.
    void noticeStep();
    void tellItem(frames::FrameBase *item, QAccessible::Event event);
    void announce();

    mutable QHash<const frames::FrameBase *, QAccessible::Id> _ids;
    QHash<const frames::FrameBase *, Seen> _seen;
    QStringList _changes;
    QString _stepWord;
    QString _announcement;
    bool _announcing = false;
    // Handlers left on the board outlive this interface when the cache drops it first.
    std::shared_ptr<BoardAccessible *> _self;
};

} // namespace pitchnote::boards
