#pragma once

#include "pitchnote/boards/PlaySteps.h"
#include "pitchnote/commands/ICommand.h"

#include <QList>
#include <QString>

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::boards {

class Board;

// The whole board replaced, by a document or a step operation of a play: the field, layout and
// size, the steps with the items of each and the step shown, before and after. Both sets of
// items stay parked while the step is in the history, so the steps on either side still hold
// live items. Built before the change, invoked after it.
class ReplaceCommand : public commands::ICommand
{
public:
    explicit ReplaceCommand(Board &board);

    void invoke() override;
    void undo() override;
    void redo() override;

private:
    struct BoardState
    {
        QString field;
        QString layout;
        QString size;
        PlaySteps steps;
    };

    BoardState current() const;
    void restore(const BoardState &state);

    Board &_board;
    BoardState _before;
    BoardState _after;
};

} // namespace pitchnote::boards
