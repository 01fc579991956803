/*
 * Swaps whole board states for undo and redo. The constructor captures the state before the change
 * and invoke() the one after it; restore() puts either back.
 */
#include "pitchnote/boards/ReplaceCommand.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Layer.h"

namespace pitchnote::boards {

ReplaceCommand::ReplaceCommand(Board &board)
    : _board(board)
    , _before(current())
{
}

void ReplaceCommand::invoke()
{
    _after = current();
}

void ReplaceCommand::undo()
{
    restore(_before);
}

void ReplaceCommand::redo()
{
    restore(_after);
}

ReplaceCommand::BoardState ReplaceCommand::current() const
{
    return { _board.fieldName(), _board.fieldLayout(), _board.fieldSize(), _board.shownSteps() };
}

void ReplaceCommand::restore(const BoardState &state)
{
    Layer *layer = _board.layer();
    // Emptied first, since PlaySteps::show() adds to whatever the layers already hold.
    layer->takeAllOut();
    // The field first: items coming back take its values as they are added.
    _board.changeField(state.field, state.layout, state.size);
    _board.showSteps(state.steps);
}

} // namespace pitchnote::boards
