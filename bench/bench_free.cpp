// Free drawing as the user feels it: one more piece of a stroke with its repaint, on an empty board
// and among 200 finished strokes, with the pen and the eraser; undo and redo with their repaint;
// and what strokes drawn and undone leave in memory.
#include "BenchApp.h"
#include "PhoneBoard.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Container.h"
#include "pitchnote/boards/FreeLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/FreeFrame.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace pitchnote;
using bench::fingerOn;
using bench::heapInUse;
using bench::PaintCounter;
using bench::phoneBoard;
using bench::sent;
using bench::settle;
using boards::Board;

namespace {

constexpr int POINTS_PER_STROKE = 24;
constexpr quint32 RED = 0xFF0000;
constexpr double THICKNESS = 8;

boards::FreeLayer &freeLayer(Board &board)
{
    return *static_cast<boards::FreeLayer *>(board.layer()->frameLayer(Board::FREE_LAYER));
}

void press(Board &board, testing::BoardPointer &finger, const QPointF &at, quint32 color)
{
    sent(finger.press(at));
    // What the free panel writes into the new stroke.
    if (frames::IFrame *stroke = board.selectedFrame()) {
        stroke->setProperty(QStringLiteral("color"), color);
        stroke->setProperty(QStringLiteral("thickness"), THICKNESS);
    }
}

// A short wavy stroke, as a finger draws a run or a pass.
void drawStroke(Board &board, testing::BoardPointer &finger, const QPointF &start, quint32 color)
{
    press(board, finger, start, color);
    QPointF at = start;
    for (int point = 1; point < POINTS_PER_STROKE; ++point) {
        at = start + QPointF(point * 5, 12 * std::sin(point / 3.0));
        sent(finger.move(at));
    }
    sent(finger.release(at));
}

// Strokes over the whole field, one in ten of them an eraser stroke.
void fillWithStrokes(Board &board, int count)
{
    board.changeAction(Board::FREE_ACTION);
    testing::BoardPointer finger = fingerOn(board);
    for (int index = 0; index < count; ++index) {
        const QPointF start(60 + (index % 10) * 70, 80 + (index / 10) * 50);
        const quint32 color = index % 10 == 9 ? frames::FreeFrame::ERASER : 0x0000FF * (index % 2);
        drawStroke(board, finger, start, color);
    }
    board.validateNow();
}

// Where the stroke being measured goes next: a figure eight over the middle of the field,
// through the finished strokes, up to 20 units a move as a quick finger goes.
QPointF pathPoint(int step)
{
    const double turn = step * 0.05;
    return { 400 + 220 * std::sin(turn), 560 + 160 * std::sin(2 * turn) };
}

double penReach(bool eraser)
{
    return (eraser ? frames::FreeFrame::ERASER_WIDTH : THICKNESS) / 2 + 1;
}

// Appending a point to a stroke, the repaint included, among 0 or 200 finished strokes; the
// second argument draws with the eraser.
void BM_StrokeStep(benchmark::State &state)
{
    auto board = phoneBoard();
    fillWithStrokes(*board, int(state.range(0)));
    PaintCounter counter(board->viewport());
    settle(counter);
    const quint32 color = state.range(1) != 0 ? frames::FreeFrame::ERASER : RED;
    board->changeAction(Board::FREE_ACTION);
    testing::BoardPointer finger = fingerOn(*board);
    press(*board, finger, pathPoint(0), color);
    auto *stroke = dynamic_cast<frames::FreeFrame *>(board->selectedFrame());
    int step = 1;
    for (; step < 4; ++step) {
        sent(finger.move(pathPoint(step)));
        settle(counter);
    }
    const int paintsBefore = counter.paints;
    const int redrawsBefore = freeLayer(*board).redrawCount();
    for (auto _ : state) {
        sent(finger.move(pathPoint(step)));
        settle(counter);
        ++step;
    }
    // Proof that every move grew the stroke and reached the screen, without redrawing the rest.
    state.counters["points"] = stroke ? double(stroke->points().size()) : 0;
    state.counters["paints_per_step"]
        = double(counter.paints - paintsBefore) / double(state.iterations());
    state.counters["redraws"] = freeLayer(*board).redrawCount() - redrawsBefore;
    sent(finger.release(pathPoint(step)));
}
BENCHMARK(BM_StrokeStep)
    ->ArgNames({ "strokes", "eraser" })
    ->Args({ 0, 0 })
    ->Args({ 200, 0 })
    ->Args({ 0, 1 })
    ->Args({ 200, 1 })
    ->Unit(benchmark::kMicrosecond);

// The floor: the same board repainting, at each step, the area that one piece of the stroke
// repaints, with no drawing at all.
void BM_PieceRepaintBaseline(benchmark::State &state)
{
    auto board = phoneBoard();
    fillWithStrokes(*board, int(state.range(0)));
    board->changeAction(Board::MOVE_ACTION);
    PaintCounter counter(board->viewport());
    settle(counter);
    const double margin = penReach(state.range(1) != 0);
    int step = 1;
    for (auto _ : state) {
        const QRectF piece = QRectF(pathPoint(step - 1), pathPoint(step))
                                 .normalized()
                                 .adjusted(-margin, -margin, margin, margin);
        const QRectF onScreen
            = board->viewportTransform().mapRect(board->layer()->mapRectToScene(piece));
        // As the view does for antialiased items.
        board->viewport()->update(onScreen.toAlignedRect().adjusted(-2, -2, 2, 2));
        settle(counter);
        ++step;
    }
    state.counters["paints_per_step"] = double(counter.paints) / double(state.iterations());
}
BENCHMARK(BM_PieceRepaintBaseline)
    ->ArgNames({ "strokes", "eraser" })
    ->Args({ 0, 0 })
    ->Args({ 200, 0 })
    ->Args({ 0, 1 })
    ->Args({ 200, 1 })
    ->Unit(benchmark::kMicrosecond);

// Undo and redo of the last of 200 strokes, each with its repaint: the whole picture is drawn
// again once for the undo; the redo puts the stroke back on top of it.
void BM_UndoRedoWithRepaint(benchmark::State &state)
{
    auto board = phoneBoard();
    fillWithStrokes(*board, int(state.range(0)));
    PaintCounter counter(board->viewport());
    settle(counter);
    const int redrawsBefore = freeLayer(*board).redrawCount();
    for (auto _ : state) {
        board->undo();
        settle(counter);
        board->redo();
        settle(counter);
    }
    state.counters["redraws_per_pair"]
        = double(freeLayer(*board).redrawCount() - redrawsBefore) / double(state.iterations());
}
BENCHMARK(BM_UndoRedoWithRepaint)->ArgNames({ "strokes" })->Arg(200)->Unit(benchmark::kMillisecond);

// 1,000 strokes drawn, each reaching the screen, then all undone: what the history holds beyond
// the strokes' own points.
void BM_StrokeHistoryMemory(benchmark::State &state)
{
    constexpr int STROKES = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = phoneBoard();
        PaintCounter counter(board->viewport());
        board->changeAction(Board::FREE_ACTION);
        testing::BoardPointer finger = fingerOn(*board);
        settle(counter);
        const double before = heapInUse();
        for (int index = 0; index < STROKES; ++index) {
            drawStroke(*board, finger, { 60 + (index % 10) * 70.0, 80 + (index / 10) * 10.0 }, RED);
            settle(counter);
        }
        double pointBytes = 0;
        for (const frames::FrameBase *frame : freeLayer(*board).frames()) {
            if (const auto *stroke = dynamic_cast<const frames::FreeFrame *>(frame))
                pointBytes += double(stroke->points().size()) * double(sizeof(QPointF));
        }
        const double drawn = heapInUse();
        for (int index = 0; index < STROKES; ++index)
            board->undo();
        settle(counter);
        const double undone = heapInUse();
        state.counters["strokes"] = double(freeLayer(*board).count() == 0 ? STROKES : 0);
        state.counters["point_bytes_per_stroke"] = pointBytes / STROKES;
        state.counters["drawn_bytes_beyond_points"] = (drawn - before - pointBytes) / STROKES;
        state.counters["undone_bytes_beyond_points"] = (undone - before - pointBytes) / STROKES;
        // Baseline: what a bare display object of the scene holds, the least any item costs.
        const double bare = heapInUse();
        std::vector<std::unique_ptr<boards::Container>> objects;
        for (int index = 0; index < STROKES; ++index)
            objects.push_back(std::make_unique<boards::Container>());
        state.counters["bare_item_bytes"] = (heapInUse() - bare) / STROKES;
        objects.clear();
        board.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StrokeHistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv, [] { Util::installFonts(); });
}
