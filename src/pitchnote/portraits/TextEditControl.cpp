#include "pitchnote/portraits/TextEditControl.h"

#include "pitchnote/boards/Board.h"

namespace pitchnote::portraits {

TextEditControl::TextEditControl(QWidget *parent)
    : QWidget(parent)
{
}

void TextEditControl::setBoard(boards::Board *board)
{
    _board = board;
}

} // namespace pitchnote::portraits
