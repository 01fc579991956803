#pragma once

#include <QPointer>
#include <QWidget>

namespace pitchnote::boards {
class Board;
}

namespace pitchnote::portraits {

// The editor over the screen for a caption's text or a player's number and name.
class TextEditControl : public QWidget
{
    Q_OBJECT

public:
    explicit TextEditControl(QWidget *parent = nullptr);

    void setBoard(boards::Board *board);

private:
    QPointer<boards::Board> _board;
};

} // namespace pitchnote::portraits
