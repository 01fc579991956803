// Board repaint, drag as the user feels it (with its repaint), history growth and team operations.
#include "BenchApp.h"
#include "BlitWidget.h"
#include "DragSteps.h"
#include "PhoneBoard.h"
#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/frames/MarkerFrame.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <vector>

using namespace pitchnote;
using bench::fingerOn;
using bench::heapInUse;
using bench::PaintCounter;
using bench::PHONE_HEIGHT;
using bench::PHONE_WIDTH;
using bench::phoneBoard;
using bench::sent;
using bench::settle;
using boards::Board;

namespace {

// Two teams of eleven and two balls, numbered and named like a match.
void fillWithPlayers(Board &board)
{
    board.changeAction(Board::MARKER_ACTION);
    testing::BoardPointer finger = fingerOn(board);
    for (int index = 0; index < 24; ++index) {
        const double x = 120 + (index % 6) * 110;
        const double y = 150 + (index / 6) * 230;
        sent(finger.tap({ x, y }));
        frames::IFrame *marker = board.selectedFrame();
        const bool ball = index >= 22;
        marker->setProperty(QStringLiteral("team"), index % 2 ? "away" : "home");
        marker->setProperty(QStringLiteral("pieceType"), ball ? "ball" : "piece");
        marker->setProperty(QStringLiteral("color"), index % 2 ? 0x0000FF : 0xFF0000);
        marker->setProperty(QStringLiteral("number"), QString::number(index / 2 + 1));
        marker->setProperty(QStringLiteral("playerName"), QStringLiteral("Player"));
        marker->setProperty(QStringLiteral("position"), 8);
    }
    board.changeAction(Board::MOVE_ACTION);
    board.validateNow();
}

// Markers placed with the marker tool as a finger does: the first at the top left, where the
// drag runs; the others on a grid over the lower part of the field, or under the drag's path when
// crowded.
void fillWithMarkers(Board &board, int count, bool crowded)
{
    board.changeAction(Board::MARKER_ACTION);
    testing::BoardPointer finger = fingerOn(board);
    const int columns = 19;
    for (int index = 0; index < count; ++index) {
        const int other = index - 1;
        const QPointF at = index == 0
            ? QPointF(40, 60)
            : QPointF(40 + (other % columns) * 40, (crowded ? 120 : 560) + (other / columns) * 45);
        sent(finger.tap(at));
        board.selectedFrame()->setProperty(QStringLiteral("color"),
                                           index % 2 ? 0x0000FF : 0xFF0000);
        board.selectedFrame()->setProperty(QStringLiteral("number"),
                                           QString::number(index % 11 + 1));
    }
    board.changeAction(Board::MOVE_ACTION);
    board.validateNow();
}

// The same markers read from a document, as a loaded slot brings them: at a phone's density a
// finger's tap on a 40-unit grid would land on the marker beside it.
void loadMarkers(Board &board, int count)
{
    constexpr int COLUMNS = 19;
    QString text = QStringLiteral("<data>");
    for (int index = 0; index < count; ++index) {
        const int other = index - 1;
        const QPointF at = index == 0
            ? QPointF(40, 60)
            : QPointF(40 + (other % COLUMNS) * 40, 560 + (other / COLUMNS) * 45);
        text += QStringLiteral("<object type=\"marker\" x=\"%1\" y=\"%2\"><number>%3</number>"
                               "<color>%4</color></object>")
                    .arg(at.x())
                    .arg(at.y())
                    .arg(index % 11 + 1)
                    .arg(index % 2 ? 0x0000FF : 0xFF0000);
    }
    pugi::xml_document document;
    document.load_string((text + QStringLiteral("</data>")).toUtf8().constData());
    board.setData(document);
    board.validateNow();
    QCoreApplication::processEvents();
}

// The area a marker's drag step repaints on the phone board (old and new place with label).
constexpr int DRAG_AREA = 150;

void BM_DragRepaintBaseline(benchmark::State &state)
{
    bench::BlitWidget widget(QSize(PHONE_WIDTH, PHONE_HEIGHT / 2), 1, Qt::darkGreen);
    widget.show();
    PaintCounter counter(&widget);
    QCoreApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        widget.update(100 + (step % 50) * 2, 100 + (step % 37) * 3, DRAG_AREA, DRAG_AREA);
        settle(counter);
        ++step;
    }
    state.counters["paints_per_step"] = double(counter.paints) / double(state.iterations());
}
BENCHMARK(BM_DragRepaintBaseline)->Unit(benchmark::kMicrosecond);

// Pointer move, the scene's dirty pass and the real partial repaint, on boards of 1 to 200
// markers; the second argument puts the other markers under the dragged one's path.
void BM_DragWithRepaint(benchmark::State &state)
{
    auto board = phoneBoard();
    testing::BoardPointer finger = fingerOn(*board);
    fillWithMarkers(*board, int(state.range(0)), state.range(1) != 0);
    PaintCounter counter(board->viewport());
    const QPointF start(40, 60);
    sent(finger.press(start));
    frames::IFrame *dragged = board->selectedFrame();
    sent(finger.move(start + QPointF(0, 40)));
    settle(counter);
    const int paintsBefore = counter.paints;
    int step = 0;
    for (auto _ : state) {
        const QPointF at = start + QPointF(100 + (step % 50) * 2, 140 + (step % 37) * 3);
        sent(finger.move(at));
        settle(counter);
        ++step;
    }
    // Proof that every step moved the marker and reached the screen.
    state.counters["moved"] = dragged && dragged->point() != start ? 1 : 0;
    state.counters["paints_per_step"]
        = double(counter.paints - paintsBefore) / double(state.iterations());
    state.counters["items"] = double(board->scene()->items().size());
    sent(finger.release(start));
}
BENCHMARK(BM_DragWithRepaint)
    ->Args({ 1, 0 })
    ->Args({ 22, 0 })
    ->Args({ 200, 0 })
    ->Args({ 200, 1 })
    ->Unit(benchmark::kMicrosecond);

// Drags started afresh on boards of 1 to 200 markers, each step until the window has repainted
// it: the first marker again and again, or (second argument) each marker in turn, so every
// drag is the first after a change of the board (the drag before it).
void BM_DragFromRest(benchmark::State &state)
{
    constexpr int MOVES = 12;
    // How far a drag takes a marker, away from where it was put, towards the middle of the
    // field, and back by turns: far enough that every move passes the touch threshold.
    constexpr double REACH = 300;
    const int count = int(state.range(0));
    const bool eachInTurn = state.range(1) != 0;
    auto board = phoneBoard();
    loadMarkers(*board, count);
    boards::FrameLayer *markers = board->layer()->frameLayer(Board::MARKER_LAYER);
    if (markers->count() != count) {
        state.SkipWithError("a marker was not placed");
        return;
    }
    std::vector<QPointF> homes;
    for (int index = 0; index < count; ++index)
        homes.push_back(markers->frameAt(index)->point());
    // A finger holds the marker at the touch offset above it.
    const QPointF offset = markers->frameAt(0)->getTouchOffset(board->fieldLayout(), false);
    bench::DragSteps steps(*board);
    int drag = 0;
    for (auto _ : state) {
        const int index = eachInTurn ? drag % count : 0;
        frames::FrameBase *marker = markers->frameAt(index);
        const QPointF home = homes[size_t(index)];
        const QPointF from = marker->point();
        const double towardsMiddle = home.y() < board->fieldExtent().height() / 2 ? REACH : -REACH;
        const bool away = (from - home).manhattanLength() < REACH / 2;
        const QPointF to = away ? home + QPointF(0, towardsMiddle) : home;
        steps.drag(from, (to + offset - from) / MOVES, MOVES);
        ++drag;
    }
    steps.report(state);
}
BENCHMARK(BM_DragFromRest)
    ->ArgNames({ "markers", "each" })
    ->Args({ 1, 0 })
    ->Args({ 22, 0 })
    ->Args({ 200, 0 })
    ->Args({ 200, 1 })
    ->Unit(benchmark::kMicrosecond);

// The floor of a drag step on the screen: a widget that repaints the same area by one blit.
void BM_DragStepBaseline(benchmark::State &state)
{
    auto board = phoneBoard();
    bench::BlitWidget widget(board->viewport()->size(), bench::screenRatio(), Qt::darkGreen);
    widget.show();
    PaintCounter counter(&widget);
    QCoreApplication::processEvents();
    const int area = int(DRAG_AREA / bench::screenRatio());
    int step = 0;
    for (auto _ : state) {
        widget.update(30 + (step % 50), 30 + (step % 37), area, area);
        settle(counter);
        ++step;
    }
    state.counters["paints_per_step"] = double(counter.paints) / double(state.iterations());
}
BENCHMARK(BM_DragStepBaseline)->Unit(benchmark::kMicrosecond);

void repaint(benchmark::State &state, Board &board)
{
    QImage screen(board.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // One untimed render first, so that work done only on a first paint stays out of the loop.
    board.viewport()->render(&screen);
    for (auto _ : state) {
        board.viewport()->render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["pixels"] = double(screen.width()) * screen.height();
}

// The floor for a full repaint: one image copy at the viewport's size and in the format that
// repaint() uses. The board is built only to learn that size.
void BM_BlitBaseline(benchmark::State &state)
{
    auto board = phoneBoard();
    const QSize size = board->viewport()->size();
    QImage source(size, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::darkGreen);
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, source);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_BlitBaseline)->Unit(benchmark::kMillisecond);

void BM_RepaintFieldOnly(benchmark::State &state)
{
    auto board = phoneBoard();
    repaint(state, *board);
}
BENCHMARK(BM_RepaintFieldOnly)->Unit(benchmark::kMillisecond);

void BM_RepaintWithPlayers(benchmark::State &state)
{
    auto board = phoneBoard();
    fillWithPlayers(*board);
    repaint(state, *board);
}
BENCHMARK(BM_RepaintWithPlayers)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State &state)
{
    auto board = phoneBoard();
    testing::BoardPointer finger = fingerOn(*board);
    fillWithPlayers(*board);
    const QPointF start(120, 150);
    sent(finger.press(start));
    frames::IFrame *dragged = board->selectedFrame();
    sent(finger.move(start + QPointF(0, 40)));
    int step = 0;
    for (auto _ : state) {
        const QPointF at = start + QPointF((step % 50) * 2, 40 + (step % 37) * 3);
        sent(finger.move(at));
        ++step;
    }
    // Proof that the steps moved the marker rather than missing it.
    state.counters["moved"] = dragged && dragged->point() != start ? 1 : 0;
    sent(finger.release(start));
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

void BM_HistoryGrowth(benchmark::State &state)
{
    constexpr int MOVES = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = phoneBoard();
        testing::BoardPointer finger = fingerOn(*board);
        board->changeAction(Board::MARKER_ACTION);
        sent(finger.tap({ 300, 300 }));
        board->changeAction(Board::MOVE_ACTION);
        frames::IFrame *marker = board->layer()->frameLayer(Board::MARKER_LAYER)->frameAt(0);
        const double before = heapInUse();
        for (int move = 0; move < MOVES; ++move) {
            const QPointF from = marker->point();
            const QPointF to(300 + (move % 7) * 20, 300 + (move % 11) * 20 + 60);
            sent(finger.press(from));
            sent(finger.move(to));
            sent(finger.release(to));
        }
        const double after = heapInUse();
        const int steps = board->layer()->commandInvoker().undoCount();
        state.counters["steps"] = steps;
        state.counters["bytes_per_step"] = double(after - before) / steps;
        state.ResumeTiming();
        for (int step = 0; step < steps; ++step)
            board->undo();
        for (int step = 0; step < steps; ++step)
            board->redo();
        state.PauseTiming();
        state.counters["undo_redo_pairs"] = steps;
        board.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryGrowth)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TeamColourChangeAndUndo(benchmark::State &state)
{
    auto board = phoneBoard();
    fillWithPlayers(*board);
    quint32 colour = 0x00FF00;
    for (auto _ : state) {
        board->changeTeamColor(QStringLiteral("home"), colour);
        // Undoing each round puts the team's colours back and keeps the history from growing; the
        // new colour switches between 0x00FF00 and 0x00FFFF.
        board->undo();
        colour ^= 0x0000FF;
    }
}
BENCHMARK(BM_TeamColourChangeAndUndo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The fonts are in place before any benchmark builds a board, as phoneBoard sets the Gothic
    // family on it.
    return pitchnote::bench::runBenchmarks(argc, argv, [] { Util::installFonts(); });
}
