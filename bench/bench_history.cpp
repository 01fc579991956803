// What one history step costs: heap held per step and the time of the step, for a marker's
// colour and for a team's colour on a board of two teams and two balls; and how the removal of a
// team and its undo grow with the team on a hostile board of thousands of players; and what adding
// a step to a busy board costs, beside replacing the whole board as one step.
#include "BenchApp.h"
#include "BusyBoard.h"
#include "PhoneBoard.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/models/PlayModel.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <malloc.h>

using namespace pitchnote;
using bench::fingerOn;
using bench::heapInUse;
using bench::phoneBoard;
using bench::sent;
using boards::Board;

namespace {

constexpr int PLAYERS_PER_TEAM = 11;
constexpr int BALLS = 2;
constexpr int MARKERS = 2 * PLAYERS_PER_TEAM + BALLS;
// Fixed counts: the history is never trimmed, so free-running iterations would hold gigabytes.
constexpr int MARKER_STEPS = 2000;
constexpr int TEAM_STEPS = 200;
constexpr int MOVE_STEPS = 2000;
constexpr quint32 HOME_RED = 0xFF0000;
constexpr quint32 AWAY_BLUE = 0x0000FF;

QPointF placeOf(int index)
{
    return { 120.0 + (index % 6) * 110, 150.0 + (index / 6) * 230 };
}

// Two teams of eleven and two balls, numbered and named like a match, through the marker tool
// and the panel's writes into the new marker.
void fillWithPlayers(Board &board)
{
    board.changeAction(Board::MARKER_ACTION);
    testing::BoardPointer finger = fingerOn(board);
    for (int index = 0; index < MARKERS; ++index) {
        sent(finger.tap(placeOf(index)));
        frames::IFrame *marker = board.selectedFrame();
        const bool ball = index >= 2 * PLAYERS_PER_TEAM;
        marker->setProperty(QStringLiteral("team"), index % 2 ? "away" : "home");
        marker->setProperty(QStringLiteral("pieceType"), ball ? "ball" : "piece");
        marker->setProperty(QStringLiteral("color"), index % 2 ? AWAY_BLUE : HOME_RED);
        marker->setProperty(QStringLiteral("number"), QString::number(index / 2 + 1));
        marker->setProperty(QStringLiteral("playerName"), QStringLiteral("Player"));
        marker->setProperty(QStringLiteral("position"), 8);
    }
    board.changeAction(Board::MOVE_ACTION);
    board.layer()->changeFrame(nullptr);
    board.validateNow();
}

frames::IFrame *markerAt(Board &board, int index)
{
    return board.layer()->frameLayer(Board::MARKER_LAYER)->frameAt(index);
}

int undoSteps(Board &board)
{
    return board.layer()->commandInvoker().undoCount();
}

// The steps the loop added and the heap they hold, once the loop is over.
void countSteps(benchmark::State &state, Board &board, int stepsBefore, double heapBefore)
{
    const int steps = undoSteps(board) - stepsBefore;
    state.counters["steps"] = steps;
    state.counters["bytes_per_step"] = steps ? (heapInUse() - heapBefore) / steps : 0;
}

// The repaint that the user sees after the step, when the argument asks for it.
void drawStep(Board &board, QImage &screen, bool repaint)
{
    board.validateNow();
    if (repaint)
        board.viewport()->render(&screen);
}

void BM_MarkerColourStep(benchmark::State &state)
{
    const bool repaint = state.range(0) != 0;
    auto board = phoneBoard();
    testing::BoardPointer finger = fingerOn(*board);
    fillWithPlayers(*board);
    QImage screen(board->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // Selected by a tap, as the marker panel finds it.
    sent(finger.tap(placeOf(0)));
    frames::IFrame *marker = board->selectedFrame();
    quint32 colour = 0x00FF00;
    const int stepsBefore = undoSteps(*board);
    const double heapBefore = heapInUse();
    for (auto _ : state) {
        marker->setProperty(QStringLiteral("color"), colour);
        drawStep(*board, screen, repaint);
        colour ^= 0x0000FF;
    }
    countSteps(state, *board, stepsBefore, heapBefore);
}
BENCHMARK(BM_MarkerColourStep)
    ->ArgName("repaint")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(MARKER_STEPS)
    ->Unit(benchmark::kMicrosecond);

void BM_TeamColourStep(benchmark::State &state)
{
    const bool repaint = state.range(0) != 0;
    auto board = phoneBoard();
    fillWithPlayers(*board);
    QImage screen(board->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    quint32 colour = 0x00FF00;
    const int stepsBefore = undoSteps(*board);
    const double heapBefore = heapInUse();
    for (auto _ : state) {
        board->changeTeamColor(QStringLiteral("home"), colour);
        drawStep(*board, screen, repaint);
        colour ^= 0x0000FF;
    }
    countSteps(state, *board, stepsBefore, heapBefore);
}
BENCHMARK(BM_TeamColourStep)
    ->ArgName("repaint")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(TEAM_STEPS)
    ->Unit(benchmark::kMicrosecond);

// What the event loop does between two of the user's steps (the scene polishes new items).
void settleBoard(Board &board)
{
    board.validateNow();
    QApplication::processEvents();
}

// A home team of `players` with an away player after every tenth of them and two balls on top,
// read from a document as a hostile one would bring it.
void fillWithTeam(Board &board, int players)
{
    QByteArray text = "<data layout=\"vertical\" size=\"full\" field=\"football1\">";
    const auto marker = [&text](int index, const char *team, const char *piece) {
        text += "<object type=\"marker\" x=\"" + QByteArray::number(60 + index % 680) + "\" y=\""
            + QByteArray::number(60 + index / 680 % 1030) + "\"><number>"
            + QByteArray::number(index % 99 + 1)
            + "</number><name>Player</name><color>16711680</color><pieceType>" + piece
            + "</pieceType><position>8</position><transparent>false</transparent><team>" + team
            + "</team><visible>true</visible></object>";
    };
    for (int index = 0; index < players; ++index) {
        marker(index, "home", "piece");
        if (index % 10 == 9)
            marker(index, "away", "piece");
    }
    marker(0, "home", "ball");
    marker(1, "away", "ball");
    text += "</data>";
    pugi::xml_document document;
    DocumentText::read(text, document);
    board.setData(document);
    settleBoard(board);
}

int markerCount(Board &board)
{
    return board.layer()->frameLayer(Board::MARKER_LAYER)->count();
}

// The removal of the whole home team as one step, timed alone; its undo puts the board back
// for the next round.
void BM_RemoveTeam(benchmark::State &state)
{
    auto board = phoneBoard();
    fillWithTeam(*board, int(state.range(0)));
    const int markers = markerCount(*board);
    for (auto _ : state) {
        board->removeTeam(QStringLiteral("home"));
        state.PauseTiming();
        settleBoard(*board);
        board->undo();
        settleBoard(*board);
        if (markerCount(*board) != markers)
            state.SkipWithError("the undo did not bring the team back");
        state.ResumeTiming();
    }
    state.counters["markers"] = markers;
}
BENCHMARK(BM_RemoveTeam)
    ->ArgName("players")
    ->Arg(1000)
    ->Arg(8000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The undo of that removal, which brings every marker of the layer back in its order.
void BM_UndoRemoveTeam(benchmark::State &state)
{
    auto board = phoneBoard();
    fillWithTeam(*board, int(state.range(0)));
    const int markers = markerCount(*board);
    for (auto _ : state) {
        state.PauseTiming();
        board->removeTeam(QStringLiteral("home"));
        settleBoard(*board);
        state.ResumeTiming();
        board->undo();
        state.PauseTiming();
        settleBoard(*board);
        if (markerCount(*board) != markers)
            state.SkipWithError("the undo did not bring the team back");
        state.ResumeTiming();
    }
    state.counters["markers"] = markers;
}
BENCHMARK(BM_UndoRemoveTeam)
    ->ArgName("players")
    ->Arg(1000)
    ->Arg(8000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Baseline: a drag, the smallest step, whose command holds two points.
void BM_BaselineMoveStep(benchmark::State &state)
{
    auto board = phoneBoard();
    testing::BoardPointer finger = fingerOn(*board);
    fillWithPlayers(*board);
    frames::IFrame *marker = markerAt(*board, 0);
    const QPointF home = marker->point();
    const QPointF away = home + QPointF(0, 60);
    const int stepsBefore = undoSteps(*board);
    const double heapBefore = heapInUse();
    bool out = true;
    for (auto _ : state) {
        const QPointF from = marker->point();
        const QPointF to = out ? away : home;
        sent(finger.press(from));
        sent(finger.move(from + QPointF(0, 20)));
        sent(finger.move(to));
        sent(finger.release(to));
        board->validateNow();
        out = !out;
    }
    countSteps(state, *board, stepsBefore, heapBefore);
}
BENCHMARK(BM_BaselineMoveStep)->Iterations(MOVE_STEPS)->Unit(benchmark::kMicrosecond);

// Baseline: what one marker element costs when kept as its own pugixml document.
void BM_BaselineElementAsDocument(benchmark::State &state)
{
    auto board = phoneBoard();
    fillWithPlayers(*board);
    const std::unique_ptr<pugi::xml_document> data = board->getData();
    const pugi::xml_node element = data->document_element().first_child();
    std::vector<std::unique_ptr<pugi::xml_document>> kept;
    kept.reserve(MARKER_STEPS);
    const double heapBefore = heapInUse();
    for (auto _ : state) {
        auto copy = std::make_unique<pugi::xml_document>();
        copy->append_copy(element);
        kept.push_back(std::move(copy));
    }
    state.counters["bytes_per_copy"] = (heapInUse() - heapBefore) / double(kept.size());
}
BENCHMARK(BM_BaselineElementAsDocument)->Iterations(MARKER_STEPS)->Unit(benchmark::kMicrosecond);

// A step added to the busy board (players, lines, areas, captions and a free drawing): the copy
// of every item, one step of the history, as many times as a play takes steps.
void BM_AddStep(benchmark::State &state)
{
    auto board = bench::busyBoard();
    for (auto _ : state)
        board->addStep();
    if (board->stepCount() != models::PlayModel::MAX_STEPS)
        state.SkipWithError("a step was not added");
}
BENCHMARK(BM_AddStep)->Iterations(models::PlayModel::MAX_STEPS - 1)->Unit(benchmark::kMillisecond);

// Baseline: the same board's document imported over it, the whole board replaced as one step.
void BM_BaselineImportBoard(benchmark::State &state)
{
    auto board = bench::busyBoard();
    const std::unique_ptr<pugi::xml_document> document = board->getData();
    for (auto _ : state)
        board->importData(*document);
}
BENCHMARK(BM_BaselineImportBoard)
    ->Iterations(models::PlayModel::MAX_STEPS - 1)
    ->Unit(benchmark::kMillisecond);

// Heap in use, mapped blocks included.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// What a play of twenty steps of the busy board holds beyond the board of one step, beside
// twenty times the text of that one step: the budget a play keeps within.
void BM_PlayOfTwentySteps(benchmark::State &state)
{
    constexpr int STEPS = 20;
    double grown = 0;
    double documentBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = bench::busyBoard(int(state.range(0)));
        documentBytes = double(DocumentText::write(*board->getData()).size());
        // The history keeps the steps added too, as it keeps every edit.
        const double before = heapBytes();
        state.ResumeTiming();
        for (int step = 1; step < STEPS; ++step)
            board->addStep();
        state.PauseTiming();
        grown = heapBytes() - before;
        if (board->stepCount() != STEPS)
            state.SkipWithError("a step was not added");
        board.reset();
        state.ResumeTiming();
    }
    state.counters["one_step_KB"] = documentBytes / 1024;
    state.counters["grown_KB"] = grown / 1024;
    state.counters["x_twenty_documents"] = grown / (STEPS * documentBytes);
}
BENCHMARK(BM_PlayOfTwentySteps)
    ->ArgName("strokes")
    ->Arg(0)
    ->Arg(200)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv, [] { Util::installFonts(); });
}
