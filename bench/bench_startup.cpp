#include "BenchApp.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/views/HomeView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using pitchnote::boards::Board;
using pitchnote::views::HomeView;

namespace {

void firstPaint(QImage &image)
{
    HomeView view;
    view.resize(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT);
    // Showing delivers the first resize events, which give the board its display limits.
    view.show();
    view.findChild<Board *>(QStringLiteral("board"))->validateNow();
    QPainter painter(&image);
    view.render(&painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

// The application's start: embedded faces, style sheet and field drawing all met the first time.
// Registered first and run once, so nothing is warm yet.
void BM_ColdStart(benchmark::State &state)
{
    QImage image(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT,
                 QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        pitchnote::Util::installFonts();
        firstPaint(image);
    }
}
BENCHMARK(BM_ColdStart)->Iterations(1)->Unit(benchmark::kMillisecond);

// From nothing to the first picture of the screen: build, lay out, put the field on, paint.
void BM_HomeViewFirstPaint(benchmark::State &state)
{
    QImage image(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT,
                 QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        firstPaint(image);
}
BENCHMARK(BM_HomeViewFirstPaint)->Unit(benchmark::kMillisecond);

// A resize of the window: new display limits, one board layout pass, one paint.
void BM_HomeViewResizeAndPaint(benchmark::State &state)
{
    HomeView view;
    view.resize(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT);
    view.show();
    Board *board = view.findChild<Board *>(QStringLiteral("board"));
    board->validateNow();
    QImage image(HomeView::DEFAULT_WIDTH + 40, HomeView::DEFAULT_HEIGHT,
                 QImage::Format_ARGB32_Premultiplied);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        view.resize(HomeView::DEFAULT_WIDTH + (wide ? 40 : 0), HomeView::DEFAULT_HEIGHT);
        board->validateNow();
        QPainter painter(&image);
        view.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_HomeViewResizeAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // No fonts up front: the cold start measures loading them.
    return pitchnote::bench::runBenchmarks(argc, argv);
}
