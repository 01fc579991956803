#include "support/BoardPointer.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Layer.h"

namespace pitchnote::testing {

BoardPointer::BoardPointer(ViewportPointer::Reach reach)
    : _reach(reach)
{
}

BoardPointer::BoardPointer(boards::Board &board, ViewportPointer::Reach reach)
    : _reach(reach)
{
    aim(board);
}

BoardPointer::~BoardPointer() = default;

void BoardPointer::aim(boards::Board &board)
{
    _board = &board;
    _pointer = std::make_unique<ViewportPointer>(board.viewport(), _reach);
}

bool BoardPointer::aimed() const
{
    if (!_pointer)
        qWarning("a gesture before the pointer has a board");
    return _pointer != nullptr;
}

QPointF BoardPointer::toViewport(const QPointF &fieldPoint) const
{
    if (!_board)
        return fieldPoint;
    const QPointF scenePoint = _board->layer()->mapToScene(fieldPoint);
    return _board->viewportTransform().map(scenePoint);
}

bool BoardPointer::press(const QPointF &fieldPoint)
{
    return aimed() && _pointer->press(toViewport(fieldPoint));
}

bool BoardPointer::doublePress(const QPointF &fieldPoint)
{
    return aimed() && _pointer->doublePress(toViewport(fieldPoint));
}

bool BoardPointer::move(const QPointF &fieldPoint)
{
    return aimed() && _pointer->move(toViewport(fieldPoint));
}

bool BoardPointer::release(const QPointF &fieldPoint)
{
    return aimed() && _pointer->release(toViewport(fieldPoint));
}

bool BoardPointer::hover(const QPointF &fieldPoint)
{
    const bool reached = aimed() && _pointer->hover(toViewport(fieldPoint));
    settle();
    return reached;
}

bool BoardPointer::tap(const QPointF &fieldPoint)
{
    const bool tapped = press(fieldPoint) && release(fieldPoint);
    settle();
    return tapped;
}

bool BoardPointer::drag(const QPointF &from, const QList<QPointF> &steps)
{
    if (!press(from))
        return false;
    for (const QPointF &step : steps) {
        if (!move(step))
            return false;
    }
    const bool released = release(steps.isEmpty() ? from : steps.last());
    settle();
    return released;
}

} // namespace pitchnote::testing
