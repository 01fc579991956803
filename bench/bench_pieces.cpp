#include "BenchApp.h"

#include "pitchnote/balls/AmericanBall.h"
#include "pitchnote/balls/SoccerBall.h"
#include "pitchnote/graphics/Blur.h"
#include "pitchnote/graphics/CompositeItem.h"
#include "pitchnote/graphics/Piece.h"
#include "pitchnote/graphics/PieceShading.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using pitchnote::balls::AmericanBall;
using pitchnote::balls::SoccerBall;
using pitchnote::graphics::Blur;
using pitchnote::graphics::CompositeItem;
using pitchnote::graphics::Piece;
using pitchnote::graphics::PieceShading;

namespace {

constexpr double RADIUS = 16;
// A marker on a zoomed phone board: three device pixels per unit.
constexpr double ZOOM = 3;
constexpr int SIDE = 160;

void paintOnce(QImage &image, QGraphicsItem &item)
{
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(SIDE / 2.0, SIDE / 2.0);
    painter.scale(ZOOM, ZOOM);
    CompositeItem::paintTree(painter, &item);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

// Blurs per iteration: 0 shows that the picture came from what was kept.
void countBlurs(benchmark::State &state, int before)
{
    state.counters["blurs"]
        = benchmark::Counter(double(Blur::count() - before), benchmark::Counter::kAvgIterations);
}

// The first picture of a counter: shape built, shadow blurred, everything painted.
void BM_CounterFirstRender(benchmark::State &state)
{
    QImage image(SIDE, SIDE, QImage::Format_ARGB32_Premultiplied);
    Piece piece;
    const int before = Blur::count();
    for (auto _ : state) {
        PieceShading::clearCache();
        piece.render(QStringLiteral("piece"), 0xFF0000, RADIUS);
        paintOnce(image, piece);
    }
    countBlurs(state, before);
}
BENCHMARK(BM_CounterFirstRender)->Unit(benchmark::kMicrosecond);

// A draw pass of the marker: the shape is built again, the shadow comes from the cache.
void BM_CounterRenderAgain(benchmark::State &state)
{
    QImage image(SIDE, SIDE, QImage::Format_ARGB32_Premultiplied);
    Piece piece;
    piece.render(QStringLiteral("piece"), 0xFF0000, RADIUS);
    paintOnce(image, piece);
    const int before = Blur::count();
    for (auto _ : state) {
        piece.render(QStringLiteral("piece"), 0xFF0000, RADIUS);
        paintOnce(image, piece);
    }
    countBlurs(state, before);
}
BENCHMARK(BM_CounterRenderAgain)->Unit(benchmark::kMicrosecond);

// A repaint of an unchanged counter, as when the board scrolls or another item moves.
void BM_CounterRepaint(benchmark::State &state)
{
    QImage image(SIDE, SIDE, QImage::Format_ARGB32_Premultiplied);
    Piece piece;
    piece.render(QStringLiteral("piece"), 0xFF0000, RADIUS);
    paintOnce(image, piece);
    const int before = Blur::count();
    for (auto _ : state)
        paintOnce(image, piece);
    countBlurs(state, before);
}
BENCHMARK(BM_CounterRepaint)->Unit(benchmark::kMicrosecond);

void BM_SoccerBallFirstRender(benchmark::State &state)
{
    QImage image(SIDE, SIDE, QImage::Format_ARGB32_Premultiplied);
    SoccerBall ball;
    const int before = Blur::count();
    for (auto _ : state) {
        PieceShading::clearCache();
        ball.render(RADIUS);
        paintOnce(image, ball);
    }
    countBlurs(state, before);
}
BENCHMARK(BM_SoccerBallFirstRender)->Unit(benchmark::kMicrosecond);

void BM_SoccerBallRepaint(benchmark::State &state)
{
    QImage image(SIDE, SIDE, QImage::Format_ARGB32_Premultiplied);
    SoccerBall ball;
    ball.render(RADIUS);
    paintOnce(image, ball);
    const int before = Blur::count();
    for (auto _ : state)
        paintOnce(image, ball);
    countBlurs(state, before);
}
BENCHMARK(BM_SoccerBallRepaint)->Unit(benchmark::kMicrosecond);

// The American ball composites four almonds offscreen, three of them blurred.
void BM_AmericanBallFirstRender(benchmark::State &state)
{
    QImage image(SIDE, SIDE, QImage::Format_ARGB32_Premultiplied);
    AmericanBall ball;
    const int before = Blur::count();
    for (auto _ : state) {
        ball.render(RADIUS);
        paintOnce(image, ball);
    }
    countBlurs(state, before);
}
BENCHMARK(BM_AmericanBallFirstRender)->Unit(benchmark::kMicrosecond);

void BM_AmericanBallRepaint(benchmark::State &state)
{
    QImage image(SIDE, SIDE, QImage::Format_ARGB32_Premultiplied);
    AmericanBall ball;
    ball.render(RADIUS);
    paintOnce(image, ball);
    const int before = Blur::count();
    for (auto _ : state)
        paintOnce(image, ball);
    countBlurs(state, before);
}
BENCHMARK(BM_AmericanBallRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv);
}
