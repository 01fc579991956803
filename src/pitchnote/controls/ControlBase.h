#pragma once

#include "pitchnote/events/EventDispatcher.h"

#include <QPointer>
#include <QWidget>

namespace pitchnote::boards {
class Board;
}

namespace pitchnote::controls {

// Base of every panel: a widget that fills the place its parent gives it, knows the board and
// sends its announcements up to the home screen.
class ControlBase : public QWidget, public events::EventDispatcher
{
    Q_OBJECT

public:
    explicit ControlBase(QWidget *parent = nullptr);
    ~ControlBase() override;

    // Given once by the screen's layout.
    virtual void setBoard(boards::Board *board);

    events::EventDispatcher *eventParent() const override;

protected:
    boards::Board *board() const;

private:
    QPointer<boards::Board> _board;
};

} // namespace pitchnote::controls
