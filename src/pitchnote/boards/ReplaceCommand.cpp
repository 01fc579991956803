#include "pitchnote/boards/ReplaceCommand.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FrameLayer.h"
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
    BoardState state { _board.fieldName(), _board.fieldLayout(), _board.fieldSize(), {} };
    for (const FrameLayer *layer : _board.layer()->layerList())
        state.items.append(layer->frames());
    return state;
}

void ReplaceCommand::restore(const BoardState &state)
{
    Layer *layer = _board.layer();
    layer->takeAllOut();
    // The field first: items coming back take its values as they are added.
    _board.changeField(state.field, state.layout, state.size);
    const QList<FrameLayer *> &layers = layer->layerList();
    for (qsizetype index = 0; index < layers.size(); ++index) {
        for (frames::FrameBase *frame : state.items.value(index))
            layers[index]->addFrame(frame);
    }
}

} // namespace pitchnote::boards
