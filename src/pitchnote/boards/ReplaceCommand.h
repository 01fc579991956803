#pragma once

#include "pitchnote/commands/ICommand.h"

#include <QList>
#include <QString>

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::boards {

class Board;

// The whole board replaced by a document: the items of every item layer and the field, layout
// and size, before and after. Both sets of items stay parked while the step is in the history,
// so the steps on either side still hold live items. Built before the change, invoked after it.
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
        // One list for each item layer, in the layer stack's order, each bottom to top.
        QList<QList<frames::FrameBase *>> items;
    };

    BoardState current() const;
    void restore(const BoardState &state);

    Board &_board;
    BoardState _before;
    BoardState _after;
};

} // namespace pitchnote::boards
