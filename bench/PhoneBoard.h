#pragma once

#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Layer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <malloc.h>

#include <memory>

namespace pitchnote::bench {

// A phone's screen in device pixels.
constexpr int PHONE_WIDTH = 1170;
constexpr int PHONE_HEIGHT = 2532;

// A pointer event on the board's viewport at a field point, as a finger gives it.
inline void send(boards::Board &board, QEvent::Type type, const QPointF &fieldPoint,
                 Qt::MouseButton button, Qt::MouseButtons held)
{
    const QPointF at = board.viewportTransform().map(board.layer()->mapToScene(fieldPoint));
    QMouseEvent event(type, at, board.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(board.viewport(), &event);
}

inline void tap(boards::Board &board, const QPointF &at)
{
    send(board, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(board, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// The board as the app shows it on a phone: football1, whole and upright, in the Gothic face.
inline std::unique_ptr<boards::Board> phoneBoard()
{
    auto board = std::make_unique<boards::Board>();
    board->setDisplayMaxWidth(PHONE_WIDTH);
    board->setDisplayMaxHeight(PHONE_HEIGHT);
    board->changeField(QStringLiteral("football1"), QStringLiteral("vertical"),
                       QStringLiteral("full"));
    board->setFontFamily(Util::gothicFamily());
    board->validateNow();
    board->show();
    QApplication::processEvents();
    return board;
}

// Counts the paints that reach a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Lets the scene process its changes and the window repaint, as the event loop does between two
// pointer moves.
inline void settle(const PaintCounter &counter)
{
    const int before = counter.paints;
    for (int round = 0; round < 4 && counter.paints == before; ++round)
        QCoreApplication::processEvents();
}

// Heap in use, the blocks glibc maps on their own included (they never show in uordblks).
inline double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

} // namespace pitchnote::bench
