// Board repaint, drag step, history growth and team operations.
#include "BenchApp.h"
#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/MarkerFrame.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace pitchnote;
using boards::Board;

namespace {

// A phone's screen in device pixels.
constexpr int PHONE_WIDTH = 1170;
constexpr int PHONE_HEIGHT = 2532;

void send(Board &board, QEvent::Type type, const QPointF &fieldPoint, Qt::MouseButton button,
          Qt::MouseButtons held)
{
    const QPointF at = board.viewportTransform().map(board.layer()->mapToScene(fieldPoint));
    QMouseEvent event(type, at, board.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(board.viewport(), &event);
}

void tap(Board &board, const QPointF &at)
{
    send(board, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(board, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

std::unique_ptr<Board> phoneBoard()
{
    auto board = std::make_unique<Board>();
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

// Two teams of eleven and two balls, numbered and named like a match.
void fillWithPlayers(Board &board)
{
    board.changeAction(Board::MARKER_ACTION);
    for (int index = 0; index < 24; ++index) {
        const double x = 120 + (index % 6) * 110;
        const double y = 150 + (index / 6) * 230;
        tap(board, { x, y });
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

void repaint(benchmark::State &state, Board &board)
{
    QImage screen(board.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    board.viewport()->render(&screen);
    for (auto _ : state) {
        board.viewport()->render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["pixels"] = double(screen.width()) * screen.height();
}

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
    fillWithPlayers(*board);
    const QPointF start(120, 150);
    send(*board, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    frames::IFrame *dragged = board->selectedFrame();
    send(*board, QEvent::MouseMove, start + QPointF(0, 40), Qt::NoButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        const QPointF at = start + QPointF((step % 50) * 2, 40 + (step % 37) * 3);
        send(*board, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        ++step;
    }
    // Proof that the steps moved the marker rather than missing it.
    state.counters["moved"] = dragged && dragged->point() != start ? 1 : 0;
    send(*board, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

void BM_HistoryGrowth(benchmark::State &state)
{
    constexpr int MOVES = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = phoneBoard();
        board->changeAction(Board::MARKER_ACTION);
        tap(*board, { 300, 300 });
        board->changeAction(Board::MOVE_ACTION);
        frames::IFrame *marker = board->layer()->frameLayer(Board::MARKER_LAYER)->frameAt(0);
        const size_t before = mallinfo2().uordblks;
        for (int move = 0; move < MOVES; ++move) {
            const QPointF from = marker->point();
            const QPointF to(300 + (move % 7) * 20, 300 + (move % 11) * 20 + 60);
            send(*board, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            send(*board, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            send(*board, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        }
        const size_t after = mallinfo2().uordblks;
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
        board->undo();
        colour ^= 0x0000FF;
    }
}
BENCHMARK(BM_TeamColourChangeAndUndo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv, [] { Util::installFonts(); });
}
