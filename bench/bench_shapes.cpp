// The busy board: repaint, a line's drag as the user feels it (with its repaint), and the history
// cost of reshaping.
#include "BenchApp.h"
#include "BusyBoard.h"
#include "PhoneBoard.h"
#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/IFrame.h"

#include <QApplication>
#include <QImage>
#include <QString>

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

using namespace pitchnote;
using bench::busyBoard;
using bench::busyDocument;
using bench::fingerOn;
using bench::heapInUse;
using bench::phoneBoard;
using bench::sent;
using boards::Board;

namespace {

int itemCount(Board &board)
{
    int count = 0;
    for (const boards::FrameLayer *layer : board.layer()->layerList())
        count += layer->count();
    return count;
}

// Both repaint benchmarks run through here, so their times differ only by the board handed in.
void repaint(benchmark::State &state, Board &board)
{
    QImage screen(board.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // One render before the timed loop, so whatever the board prepares on its first paint is not
    // counted as repainting.
    board.viewport()->render(&screen);
    for (auto _ : state) {
        board.viewport()->render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["pixels"] = double(screen.width()) * screen.height();
    state.counters["items"] = itemCount(board);
}

void BM_RepaintFieldOnly(benchmark::State &state)
{
    auto board = phoneBoard();
    repaint(state, *board);
}
BENCHMARK(BM_RepaintFieldOnly)->Unit(benchmark::kMillisecond);

// The argument is the number of free-hand strokes.
void BM_RepaintBusyBoard(benchmark::State &state)
{
    auto board = busyBoard(int(state.range(0)));
    repaint(state, *board);
}
BENCHMARK(BM_RepaintBusyBoard)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

// A line on an empty board, or the first line of the busy board, dragged by its outline.
void BM_DragLineWithRepaint(benchmark::State &state)
{
    // Argument 0 is the board with one line, 1 the busy board.
    const bool busy = state.range(0) != 0;
    auto board = busy ? busyBoard() : phoneBoard();
    if (!busy) {
        pugi::xml_document document;
        document.load_string(busyDocument().toUtf8().constData());
        pugi::xml_document one;
        // The line is copied under a "data" root of its own, so the single-line board gets the
        // same line, at the same coordinates, as the busy one and the same press point hits it.
        pugi::xml_node root = one.append_child("data");
        root.append_copy(document.document_element().find_child_by_attribute("type", "line"));
        board->setData(one);
        board->validateNow();
    }
    // The first line runs from (40, 80) to (140, 230) through its bend at (100, 140); the
    // press lands on its second piece, clear of the players and captions.
    const QPointF start(120, 185);
    bench::PaintCounter counter(board->viewport());
    testing::BoardPointer finger = fingerOn(*board);
    sent(finger.press(start));
    // Kept from the press on, to check after the loop that the drag really took hold of the line.
    frames::IFrame *dragged = board->selectedFrame();
    // The first move and its repaint happen before the paint count is read, so the start of the
    // drag stays out of the figures.
    sent(finger.move(start + QPointF(0, 40)));
    bench::settle(counter);
    const int paintsBefore = counter.paints;
    int step = 0;
    for (auto _ : state) {
        // Consecutive steps never share a position, so no move is a null one: x runs from 220 to
        // 318, y from 325 to 433. Step 0 gives (220, 325), step 50 gives (220, 364), and the pairs
        // repeat only after 50 * 37 = 1850 steps.
        const QPointF at = start + QPointF(100 + (step % 50) * 2, 140 + (step % 37) * 3);
        sent(finger.move(at));
        bench::settle(counter);
        ++step;
    }
    state.counters["paints_per_step"]
        = double(counter.paints - paintsBefore) / double(state.iterations());
    // A check on the benchmark itself: 0 means the press selected no line or the line still starts
    // at (40, 80), and the times then say nothing about dragging.
    state.counters["moved"] = dragged && dragged->frameType() == Board::LINE_ACTION
            && dragged->point() != QPointF(40, 80)
        ? 1
        : 0;
    state.counters["items"] = itemCount(*board);
    sent(finger.release(start));
}
BENCHMARK(BM_DragLineWithRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Bytes the history keeps per anchor drag of a rectangle's corner.
void BM_AnchorMoveStepMemory(benchmark::State &state)
{
    constexpr int MOVES = 2000;
    for (auto _ : state) {
        auto board = phoneBoard();
        testing::BoardPointer finger = fingerOn(*board);
        board->changeAction(Board::RECT_ACTION);
        sent(finger.press({ 200, 300 }));
        sent(finger.move({ 400, 600 }));
        sent(finger.release({ 400, 600 }));
        board->validateNow();
        frames::IFrame *rect = board->selectedFrame();
        // The drag spans 200 by 300, but the dragged corner ends above the finger by the touch
        // offset, so the next press has to aim that much higher.
        QPointF corner = rect->point() + QPointF(200, 300 - Util::touchOffset());
        // Read once the rectangle exists and is laid out, so only the corner drags add to the
        // difference.
        const double before = heapInUse();
        for (int move = 0; move < MOVES; ++move) {
            // Both coordinates change from one move to the next, so each drag has a new target:
            // move 0 goes to (350, 500), move 1 to (360, 510), move 7 to (350, 570).
            const QPointF to(350 + (move % 7) * 10, 500 + (move % 11) * 10);
            sent(finger.press(corner));
            sent(finger.move(to));
            sent(finger.release(to));
            board->validateNow();
            corner = to - QPointF(0, Util::touchOffset());
        }
        const double after = heapInUse();
        // The count comes from the history itself, not from MOVES; the one taken off is the
        // drawing of the rectangle, done before the first heap reading.
        const int steps = board->layer()->commandInvoker().undoCount() - 1;
        state.counters["steps"] = steps;
        state.counters["bytes_per_step"] = steps > 0 ? (after - before) / steps : 0;
    }
}
BENCHMARK(BM_AnchorMoveStepMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv, [] { Util::installFonts(); });
}
