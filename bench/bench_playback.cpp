// A play on the home screen's board at a phone's density: every frame of a 10 s play of a busy
// board with 22 players moving, each timed from the frame's move to its repaint on the window,
// beside bare repaints of the same window's board and bar.
#include "BenchApp.h"
#include "BusyBoard.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/BoardPlayback.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/models/PlayModel.h"
#include "pitchnote/views/HomeView.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace pitchnote;
using boards::Board;
using views::HomeView;

namespace {

// A phone's window, drawn at three device pixels per pixel unless told otherwise.
constexpr int PHONE_WIDTH = 390;
constexpr int PHONE_HEIGHT = 844;
// Four steps: three moves of 2 s between holds of 1 s, 10 s in all.
constexpr int STEPS = 4;
constexpr double FRAME = 1.0 / 60;
constexpr double BUDGET_MS = 4;
constexpr double DISPLAY_MS = 1000.0 / 60;

// Counts the paints that reach any widget of the window.
struct PaintCount : QObject
{
    PaintCount() { QApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == board)
            ++boardPaints;
        return false;
    }
    QObject *board = nullptr;
    int boardPaints = 0;
};

struct Home
{
    Home()
    {
        view->resize(PHONE_WIDTH, PHONE_HEIGHT);
        view->show();
        paints.board = board().viewport();
        makePlay();
        settle();
    }

    Board &board() const { return *view->findChild<Board *>(QStringLiteral("board")); }

    // The busy board as its first step; each later step has every player elsewhere, so all 22
    // move in every move, and every line, area, caption and stroke is in every step.
    void makePlay()
    {
        Board &shown = board();
        pugi::xml_document document;
        document.load_string(bench::busyDocument().toUtf8().constData());
        shown.setData(document);
        bench::drawStrokes(shown, 200);
        for (int step = 1; step < STEPS; ++step)
            shown.addStep();
        models::PlayModel play = shown.playModel();
        for (int step = 1; step < STEPS; ++step) {
            int player = 0;
            for (models::ItemValue &item : play.steps()[size_t(step)].items) {
                if (item.type() != Board::MARKER_ACTION)
                    continue;
                // Across and along the field by turns, a different way for each player.
                const double across = (player % 2 ? 1 : -1) * (60 + 15 * (player % 5));
                const double along = (step % 2 ? 1 : -1) * (90 + 20 * (player % 4));
                item.place += QPointF(step % 2 ? across : -across, along);
                ++player;
            }
        }
        shown.setData(*play.toDocument());
        shown.validateNow();
    }

    // The queued passes, the window's repaint of what changed, and the work the screen queues
    // behind its first frame (the panels built while the coach looks).
    void settle() const
    {
        for (int round = 0; round < 10; ++round)
            QApplication::processEvents();
    }

    // One frame: the play shown at the time, then the event loop until the board has painted.
    void frame(double time)
    {
        const int before = paints.boardPaints;
        board().playback().seek(time);
        for (int round = 0; round < 8 && paints.boardPaints == before; ++round)
            QApplication::processEvents();
    }

    std::unique_ptr<HomeView> view = std::make_unique<HomeView>();
    PaintCount paints;
};

// Every frame of the 10 s play at 60 Hz, each an iteration; the first argument plays it once
// before (the pictures of every step's items drawn at this scale already).
void BM_PlaybackFrame(benchmark::State &state)
{
    Home home;
    boards::BoardPlayback &playback = home.board().playback();
    const double duration = home.board().stepTiming().duration();
    const int frames = int(duration / FRAME);
    if (state.range(0) != 0) {
        for (int frame = 0; frame <= frames; ++frame)
            home.frame(frame * FRAME);
        playback.stop();
        home.settle();
    }
    // Each frame is shown as the play's timer shows it (seek and tick share the way), the play
    // held between frames, so that no frame of the timer's own falls among the measured ones.
    std::vector<double> times;
    int frame = 0;
    int moved = 0;
    const QPointF start
        = home.board().layer()->frameLayer(Board::MARKER_LAYER)->frameAt(0)->point();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        home.frame(std::min(frame * FRAME, duration));
        const double elapsed = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        times.push_back(elapsed * 1000);
        if (home.board().layer()->frameLayer(Board::MARKER_LAYER)->frameAt(0)->point() != start)
            ++moved;
        ++frame;
    }
    playback.stop();
    std::sort(times.begin(), times.end());
    state.counters["worst_ms"] = times.back();
    state.counters["p99_ms"] = times[size_t(double(times.size() - 1) * 0.99)];
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["over_4ms"] = double(
        std::count_if(times.begin(), times.end(), [](double ms) { return ms > BUDGET_MS; }));
    state.counters["over_16.7ms"] = double(
        std::count_if(times.begin(), times.end(), [](double ms) { return ms > DISPLAY_MS; }));
    state.counters["frames"] = double(times.size());
    // Proof that the frames showed the play: the first player was away from his place.
    state.counters["moved_frames"] = moved;
    state.counters["ratio"] = home.view->devicePixelRatioF();
}

// The baselines, on the same window with the same play on step 1, nothing moving: the board and
// the step bar repainted whole through the window's event loop, as a frame reaches the screen,
// and the board's viewport repainted at once.
void BM_BareFrameBaseline(benchmark::State &state)
{
    Home home;
    QWidget *bar = home.view->findChild<QWidget *>(QStringLiteral("stepBar"));
    int painted = 0;
    for (auto _ : state) {
        const int before = home.paints.boardPaints;
        home.board().viewport()->update();
        bar->update();
        for (int round = 0; round < 8 && home.paints.boardPaints == before; ++round)
            QApplication::processEvents();
        painted += home.paints.boardPaints - before;
    }
    state.counters["board_paints_per_frame"] = double(painted) / double(state.iterations());
    state.counters["ratio"] = home.view->devicePixelRatioF();
}

void BM_BoardRepaintBaseline(benchmark::State &state)
{
    Home home;
    for (auto _ : state)
        home.board().viewport()->repaint();
}

} // namespace

BENCHMARK(BM_PlaybackFrame)
    ->ArgNames({ "warm" })
    ->Arg(0)
    ->Arg(1)
    ->Iterations(601)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFrameBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardRepaintBaseline)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // A phone's density, as the window's paint path meets it there.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "3");
    return bench::runBenchmarks(argc, argv, [] { Util::installFonts(); });
}
