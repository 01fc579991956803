// Piece and ball drawing, alone and as a phone board full of markers repaints them.
#include "BenchApp.h"
#include "PhoneBoard.h"

#include "pitchnote/Util.h"
#include "pitchnote/balls/AmericanBall.h"
#include "pitchnote/balls/SoccerBall.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/IFrame.h"
#include "pitchnote/graphics/Blur.h"
#include "pitchnote/graphics/CompositeItem.h"
#include "pitchnote/graphics/LookCache.h"
#include "pitchnote/graphics/Piece.h"
#include "pitchnote/graphics/PieceShading.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <array>
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

using pitchnote::Util;
using pitchnote::balls::AmericanBall;
using pitchnote::balls::SoccerBall;
using pitchnote::bench::fingerOn;
using pitchnote::bench::phoneBoard;
using pitchnote::bench::sent;
using pitchnote::boards::Board;
using pitchnote::graphics::Blur;
using pitchnote::graphics::CompositeItem;
using pitchnote::graphics::LookCache;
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

// Red and blue counters all named "Player", the same each with a name of its own, or every shape
// in turn in six colours, some half transparent, each named.
enum class Looks { CountersNamedAlike, RedAndBlueCounters, EveryShape };

// Markers placed with the marker tool on a grid over the pitch, numbered like two squads.
void fillWithMarkers(Board &board, int count, Looks looks)
{
    static const std::array<const char *, 13> shapes
        = { "piece", "circle", "square", "triangle", "triangle1", "triangle2", "cross",
            "bar",   "bar1",   "bar2",   "star",     "lozenge",   "dot" };
    static const std::array<quint32, 6> colours
        = { 0xFF0000, 0x0000FF, 0xFFFF00, 0x000000, 0xFFFFFF, 0x00AA00 };
    constexpr int columns = 10;
    const int rows = (count + columns - 1) / columns;
    board.changeAction(Board::MARKER_ACTION);
    pitchnote::testing::BoardPointer finger = fingerOn(board);
    for (int index = 0; index < count; ++index) {
        const QPointF at(80 + (index % columns) * 72.0, 80 + (index / columns) * 1000.0 / rows);
        sent(finger.tap(at));
        pitchnote::frames::IFrame *marker = board.selectedFrame();
        const bool home = index % 2 == 0;
        marker->setProperty(QStringLiteral("team"), home ? "home" : "away");
        if (looks != Looks::EveryShape) {
            marker->setProperty(QStringLiteral("pieceType"), "piece");
            marker->setProperty(QStringLiteral("color"), home ? 0xFF0000 : 0x0000FF);
        } else {
            marker->setProperty(QStringLiteral("pieceType"), shapes[index % shapes.size()]);
            marker->setProperty(QStringLiteral("color"), colours[index % colours.size()]);
            marker->setProperty(QStringLiteral("transparent"), index % 5 == 0 ? "on" : "off");
        }
        marker->setProperty(QStringLiteral("number"), QString::number(index / 2 % 11 + 1));
        marker->setProperty(QStringLiteral("playerName"),
                            looks == Looks::CountersNamedAlike
                                ? QStringLiteral("Player")
                                : QStringLiteral("Player %1").arg(index));
        marker->setProperty(QStringLiteral("position"), 8);
    }
    board.changeAction(Board::MOVE_ACTION);
    board.validateNow();
}

// Full repaints of the board's viewport, as after a scroll or a change that exposes everything.
void repaintBoard(benchmark::State &state, Board &board)
{
    QImage screen(board.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    board.viewport()->render(&screen);
    const int before = LookCache::renderCount();
    for (auto _ : state) {
        board.viewport()->render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["pixels"] = double(screen.width()) * screen.height();
    // Looks drawn per repaint: 0 shows that every piece and label came from its kept picture.
    state.counters["drawn"] = benchmark::Counter(double(LookCache::renderCount() - before),
                                                 benchmark::Counter::kAvgIterations);
}

// Baseline: one drawImage of a picture as large as the viewport.
void BM_BoardBlitBaseline(benchmark::State &state)
{
    auto board = phoneBoard();
    QImage source(board->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::darkGreen);
    QImage target(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, source);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["pixels"] = double(target.width()) * target.height();
}
BENCHMARK(BM_BoardBlitBaseline)->Unit(benchmark::kMillisecond);

// Baseline per marker: one drawImage of a translucent picture the size of a counter with its
// shadow at the board's scale, at as many places as there are markers.
void BM_MarkerBlitBaseline(benchmark::State &state)
{
    auto board = phoneBoard();
    const int count = int(state.range(0));
    const double scale = board->viewportTransform().m11() * board->layer()->sceneTransform().m11();
    const int side = int(std::ceil(2 * PieceShading::extent(RADIUS) * scale));
    Piece piece;
    piece.render(QStringLiteral("piece"), 0xFF0000, RADIUS);
    QImage source(side, side, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    {
        QPainter painter(&source);
        painter.translate(side / 2.0, side / 2.0);
        painter.scale(scale, scale);
        CompositeItem::paintTree(painter, &piece);
    }
    QImage target(board->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::darkGreen);
    for (auto _ : state) {
        QPainter painter(&target);
        for (int index = 0; index < count; ++index)
            painter.drawImage(QPoint(index % 10 * 110, index / 10 * 80), source);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["side"] = side;
}
BENCHMARK(BM_MarkerBlitBaseline)->Arg(22)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_RepaintFieldOnly(benchmark::State &state)
{
    auto board = phoneBoard();
    repaintBoard(state, *board);
}
BENCHMARK(BM_RepaintFieldOnly)->Unit(benchmark::kMillisecond);

// Arguments: how many markers, and which looks (0 counters named alike, 1 counters each named,
// 2 every shape).
void BM_RepaintMarkers(benchmark::State &state)
{
    auto board = phoneBoard();
    fillWithMarkers(*board, int(state.range(0)), Looks(state.range(1)));
    repaintBoard(state, *board);
}
BENCHMARK(BM_RepaintMarkers)
    ->Args({ 22, 0 })
    ->Args({ 200, 0 })
    ->Args({ 22, 1 })
    ->Args({ 200, 1 })
    ->Args({ 22, 2 })
    ->Args({ 200, 2 })
    ->Unit(benchmark::kMillisecond);

// The first repaint at a new zoom, when every look is drawn once more: the same arguments.
void BM_FirstRepaintAtANewScale(benchmark::State &state)
{
    auto board = phoneBoard();
    fillWithMarkers(*board, int(state.range(0)), Looks(state.range(1)));
    QImage screen(board->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const int before = LookCache::renderCount();
    for (auto _ : state) {
        LookCache::clear();
        PieceShading::clearCache();
        board->viewport()->render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["drawn"] = benchmark::Counter(double(LookCache::renderCount() - before),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstRepaintAtANewScale)
    ->Args({ 22, 1 })
    ->Args({ 200, 1 })
    ->Args({ 200, 2 })
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv, [] { Util::installFonts(); });
}
