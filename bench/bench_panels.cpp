#include "BenchApp.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/views/HomeView.h"
#include "support/BoardPointer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>

using pitchnote::boards::Board;
using pitchnote::views::HomeView;

using pitchnote::bench::tapControl;

namespace {

// A phone's window; the density is the environment's, 3 unless told otherwise.
constexpr int PHONE_WIDTH = 390;
constexpr int PHONE_HEIGHT = 844;

const QStringList FOOTER_PANELS { HomeView::ITEM, HomeView::EDIT, HomeView::TEAM, HomeView::FILE };

// Counts paints of any widget, so a measure paints once, as the user's screen does.
struct PaintCount : QObject
{
    explicit PaintCount() { QApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

struct Home
{
    Home()
    {
        view->resize(PHONE_WIDTH, PHONE_HEIGHT);
        view->show();
        board()->validateNow();
        show();
        // The work queued behind the first frame, as the screen does it while the coach looks.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    Board *board() const { return view->findChild<Board *>(QStringLiteral("board")); }
    QWidget *find(const QString &name) const { return view->findChild<QWidget *>(name); }
    void open(const QString &entry) const { tapControl(find(entry + QStringLiteral("Entry"))); }
    void close() const
    {
        // The wall closes whatever footer panel is open.
        tapControl(find(QStringLiteral("wall")));
        show();
    }
    // What the user sees change: the queued passes, then the screen's changed part painted, as
    // the window's next update does it.
    void show() const
    {
        QApplication::processEvents();
        if (paints.count == paintsBefore)
            view->repaint();
        paintsBefore = paints.count;
    }

    std::unique_ptr<HomeView> view = std::make_unique<HomeView>();
    PaintCount paints;
    mutable int paintsBefore = 0;
};

// The baseline: one repaint of the whole screen with nothing open.
void BM_ScreenRepaint(benchmark::State &state)
{
    Home home;
    for (auto _ : state)
        home.view->repaint();
}
BENCHMARK(BM_ScreenRepaint)->Unit(benchmark::kMillisecond);

// A footer tap through to the painted screen, the first time the panel is ever shown: its
// polish, layout and first paint all fall in here.
void BM_PanelFirstOpen(benchmark::State &state)
{
    const QString entry = FOOTER_PANELS.at(state.range(0));
    state.SetLabel(entry.toStdString());
    for (auto _ : state) {
        state.PauseTiming();
        auto home = std::make_unique<Home>();
        state.ResumeTiming();
        home->open(entry);
        home->show();
        state.PauseTiming();
        home.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PanelFirstOpen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The same tap once the panel has been open before.
void BM_PanelOpenAgain(benchmark::State &state)
{
    const QString entry = FOOTER_PANELS.at(state.range(0));
    state.SetLabel(entry.toStdString());
    Home home;
    home.open(entry);
    home.show();
    home.close();
    for (auto _ : state) {
        home.open(entry);
        home.show();
        state.PauseTiming();
        home.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PanelOpenAgain)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Its baseline: the whole screen repainted with the same panel open.
void BM_ScreenRepaintPanelOpen(benchmark::State &state)
{
    const QString entry = FOOTER_PANELS.at(state.range(0));
    state.SetLabel(entry.toStdString());
    Home home;
    home.open(entry);
    home.show();
    for (auto _ : state)
        home.view->repaint();
}
BENCHMARK(BM_ScreenRepaintPanelOpen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A tap on a tool button, line and curve in turn, to the board's new action; with the paint,
// through to the screen painted with the panel closed and the footer on "item".
void toolTaps(benchmark::State &state, bool paint)
{
    Home home;
    const QStringList tools { Board::LINE_ACTION, Board::CURVE_ACTION };
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        home.open(HomeView::ITEM);
        home.show();
        QWidget *tool = home.find(QStringLiteral("action:") + tools.at(turn++ % 2));
        state.ResumeTiming();
        tapControl(tool);
        if (paint)
            home.show();
        benchmark::DoNotOptimize(home.board()->currentAction());
    }
}

void BM_ToolTapToAction(benchmark::State &state)
{
    toolTaps(state, false);
}
BENCHMARK(BM_ToolTapToAction)->Unit(benchmark::kMillisecond);

void BM_ToolTapToPaintedScreen(benchmark::State &state)
{
    toolTaps(state, true);
}
BENCHMARK(BM_ToolTapToPaintedScreen)->Unit(benchmark::kMillisecond);

// A colour tap on the line panel with a line selected, through to the board's repaint.
void BM_ColourTapToRepaint(benchmark::State &state)
{
    Home home;
    Board *board = home.board();
    board->changeAction(Board::LINE_ACTION);
    // Drawn and selected as a finger does, outside the measure: the gestures check their points.
    pitchnote::testing::BoardPointer finger(*board);
    const bool drawn = finger.drag(QPointF(200, 300), { QPointF(400, 500), QPointF(600, 700) });
    board->changeAction(Board::MOVE_ACTION);
    if (!drawn || !finger.tap(QPointF(400, 500))) {
        state.SkipWithError("the line's gestures were refused");
        return;
    }
    home.open(HomeView::EDIT);
    home.show();
    QWidget *colourTab = home.find(QStringLiteral("colorGroupTab"));
    if (colourTab)
        tapControl(colourTab);
    home.show();
    const QList<QWidget *> colours { home.find(QStringLiteral("lineColor:255")),
                                     home.find(QStringLiteral("lineColor:16711680")) };
    if (!board->selectedFrame() || !colours.at(0) || !colours.at(1)) {
        state.SkipWithError("no selected line or no colour choices");
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        tapControl(colours.at(turn++ % 2));
        board->validateNow();
        board->viewport()->repaint();
    }
}
BENCHMARK(BM_ColourTapToRepaint)->Unit(benchmark::kMillisecond);

// Its baseline: the board's repaint alone.
void BM_BoardRepaint(benchmark::State &state)
{
    Home home;
    for (auto _ : state)
        home.board()->viewport()->repaint();
}
BENCHMARK(BM_BoardRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The window's own paint path at a phone's density.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "3");
    return pitchnote::bench::runBenchmarks(argc, argv, [] { pitchnote::Util::installFonts(); });
}
