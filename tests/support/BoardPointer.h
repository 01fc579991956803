#pragma once

#include "support/ViewportPointer.h"

#include <QList>
#include <QPointF>

#include <memory>

namespace pitchnote::boards {
class Board;
}

namespace pitchnote::testing {

// Gestures on a board's viewport at field points, under ViewportPointer's rules: the test
// fixtures and the benchmarks press, move and release through it. A fixture aims it at its board
// once the board exists; each gesture before that refuses with a warning.
class BoardPointer
{
public:
    explicit BoardPointer(ViewportPointer::Reach reach = ViewportPointer::Reach::Checked);
    explicit BoardPointer(boards::Board &board,
                          ViewportPointer::Reach reach = ViewportPointer::Reach::Checked);
    virtual ~BoardPointer();

    // Where a field point lands on the board's viewport.
    QPointF toViewport(const QPointF &fieldPoint) const;

    [[nodiscard]] bool press(const QPointF &fieldPoint);
    // The second press of a quick double tap, as the platform reports it.
    [[nodiscard]] bool doublePress(const QPointF &fieldPoint);
    [[nodiscard]] bool move(const QPointF &fieldPoint);
    [[nodiscard]] bool release(const QPointF &fieldPoint);
    // A pointer move with no button held.
    [[nodiscard]] bool hover(const QPointF &fieldPoint);
    [[nodiscard]] bool tap(const QPointF &fieldPoint);
    // Press, optional moves, release.
    [[nodiscard]] bool drag(const QPointF &from, const QList<QPointF> &steps);

protected:
    void aim(boards::Board &board);
    // Runs after a hover, a tap and a drag: a fixture lets the board catch up there.
    virtual void settle() const { }

private:
    bool aimed() const;

    boards::Board *_board = nullptr;
    ViewportPointer::Reach _reach;
    std::unique_ptr<ViewportPointer> _pointer;
};

} // namespace pitchnote::testing
