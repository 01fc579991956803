#pragma once

#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Layer.h"
#include "support/BoardPointer.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <malloc.h>

#include <memory>

namespace pitchnote::bench {

// A phone's screen in device pixels.
constexpr int PHONE_WIDTH = 1170;
constexpr int PHONE_HEIGHT = 2532;

// A finger on the board's viewport at field points: the tests' gesture helper, trusted to reach
// its points, so a timed loop sends the events alone.
inline testing::BoardPointer fingerOn(boards::Board &board)
{
    return testing::BoardPointer(board, testing::ViewportPointer::Reach::Trusted);
}

// A refused gesture (a move or release with no press held) leaves nothing to measure.
inline void sent(bool reached)
{
    if (!reached)
        qFatal("a gesture on the board was refused");
}

// The screen's device pixels per logical pixel: 3 under QT_SCALE_FACTOR=3, as on a phone.
inline double screenRatio()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

// The board as the app shows it on a phone: football1, whole and upright, in the Gothic face,
// as many device pixels at any density.
inline std::unique_ptr<boards::Board> phoneBoard()
{
    auto board = std::make_unique<boards::Board>();
    board->setDisplayMaxWidth(int(PHONE_WIDTH / screenRatio()));
    board->setDisplayMaxHeight(int(PHONE_HEIGHT / screenRatio()));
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
