// What keeping the working board costs the coach: a player's drag step on the busy board (press,
// a move past the threshold, release: one recorded step, then the repaint the window makes of
// it) without and with the working board kept, at a phone's density (device pixel ratio 3
// unless QT_SCALE_FACTOR says otherwise), its worst step beside the mean; and the write that
// follows the step once the gesture is over.
#include "BenchApp.h"
#include "BusyBoard.h"
#include "PhoneBoard.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/views/WorkingBoard.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace pitchnote;
using bench::busyBoard;
using bench::fingerOn;
using bench::sent;
using boards::Board;
using views::WorkingBoard;

namespace {

// Fixed counts: every step stays in the history.
constexpr int STEPS = 500;
constexpr double DRAG_DISTANCE = 40;

// One whole drag of the first player, down and back up by turns, so it stays on the field.
void dragStep(Board &board, testing::BoardPointer &finger, int step)
{
    frames::FrameBase *player = board.layer()->frameLayer(Board::MARKER_LAYER)->frameAt(0);
    const QPointF from = player->point();
    // A finger holds the player at the touch offset above it.
    const QPointF offset = player->getTouchOffset(board.fieldLayout(), false);
    const QPointF to = from + QPointF(0, step % 2 ? -DRAG_DISTANCE : DRAG_DISTANCE) + offset;
    sent(finger.press(from));
    sent(finger.move(to));
    sent(finger.release(to));
}

int undoSteps(Board &board)
{
    return board.layer()->commandInvoker().undoCount();
}

// The step itself, as the finger waits for it; with keeping on, the write is only asked for.
void BM_DragStep(benchmark::State &state)
{
    const bool keeping = state.range(0) != 0;
    auto board = busyBoard();
    testing::BoardPointer finger = fingerOn(*board);
    std::unique_ptr<WorkingBoard> working;
    if (keeping)
        working = std::make_unique<WorkingBoard>(board.get());
    bench::PaintCounter counter(board->viewport());
    const int before = undoSteps(*board);
    int step = 0;
    qint64 worst = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        dragStep(*board, finger, step++);
        board->validateNow();
        bench::settle(counter);
        worst = std::max(worst, clock.nsecsElapsed());
    }
    state.counters["steps"] = undoSteps(*board) - before;
    state.counters["paints"] = counter.paints;
    state.counters["worst_us"] = double(worst) / 1000.0;
    // The write asked for is left undone: the next benchmark measures it.
    working.reset();
}
BENCHMARK(BM_DragStep)
    ->ArgName("keeping")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(STEPS)
    ->Unit(benchmark::kMicrosecond);

// The write that follows a step a moment later, off the gesture's path: the board's document
// through QSaveFile into the storage folder, free drawing unchanged since the last write.
void BM_KeepAfterStep(benchmark::State &state)
{
    auto board = busyBoard();
    testing::BoardPointer finger = fingerOn(*board);
    WorkingBoard working(board.get());
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dragStep(*board, finger, step++);
        board->validateNow();
        state.ResumeTiming();
        working.keepNow();
    }
    state.counters["bytes"] = double(QFileInfo(WorkingBoard::path()).size());
}
BENCHMARK(BM_KeepAfterStep)->Iterations(STEPS)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The storage folder of a home of its own, never the user's.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "3");
    return pitchnote::bench::runBenchmarks(argc, argv);
}
