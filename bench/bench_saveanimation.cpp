// The share panel's Save animation on the example play at the shared picture's size: how long
// the window waits at most while the animation is made (the longest turn of its event loop),
// beside one frame's drawing and the whole animation made in one go, as a synchronous save
// would keep the window waiting.
#include "BenchApp.h"
#include "PhoneBoard.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/animation/GifWriter.h"
#include "pitchnote/animation/WebmWriter.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/PlayFrames.h"
#include "pitchnote/controls/AnimationExport.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <memory>

using pitchnote::boards::Board;
using pitchnote::boards::PlayFrames;
using pitchnote::controls::AnimationExport;

namespace {

const QString EXAMPLE = QStringLiteral(PITCHNOTE_SOURCE_DIR "/docs/example-play.xml");
// The shared picture of football1 upright: 600 on the longer side.
constexpr QSize PICTURE(417, 600);
constexpr double SCALE = 600.0 / 1150;

Board &exampleBoard()
{
    return pitchnote::bench::shared<Board>([] {
        std::unique_ptr<Board> board = pitchnote::bench::phoneBoard();
        QFile file(EXAMPLE);
        pugi::xml_document document;
        if (!file.open(QIODevice::ReadOnly)
            || !pitchnote::DocumentText::read(file.readAll(), document))
            qFatal("cannot read %s", qPrintable(EXAMPLE));
        board->setData(document);
        board->validateNow();
        return board;
    });
}

AnimationExport::Format formatOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? AnimationExport::Format::Gif : AnimationExport::Format::Webm;
}

// The baseline of the longest turn: one frame of the play drawn, going round its reel.
void BM_OneFrameDrawn(benchmark::State &state)
{
    Board &board = exampleBoard();
    Board hidden;
    hidden.setDisplayMaxWidth(board.displayMaxWidth());
    hidden.setDisplayMaxHeight(board.displayMaxHeight());
    hidden.setFontFamily(board.fontFamily());
    PlayFrames frames(board.playModel(), hidden);
    const std::vector<PlayFrames::Frame> reel = frames.reel(AnimationExport::GIF_FRAMES_PER_SECOND);
    size_t next = 0;
    double longest = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        benchmark::DoNotOptimize(frames.picture(reel[next].at, PICTURE, SCALE, QString()));
        longest = std::max(longest, double(clock.nsecsElapsed()) / 1e6);
        next = (next + 1) % reel.size();
    }
    state.counters["frames"] = double(reel.size());
    // The first frame of a hold or a move loads the step's items as well.
    state.counters["longest_frame_ms"] = longest;
}

// What a save on the interface thread alone would keep the window waiting: every frame drawn
// and written in one go.
void BM_WholeAnimationInOneGo(benchmark::State &state)
{
    Board &board = exampleBoard();
    const AnimationExport::Format format = formatOf(state);
    const QSize size = AnimationExport::frameSize(format, PICTURE);
    for (auto _ : state) {
        Board hidden;
        hidden.setDisplayMaxWidth(board.displayMaxWidth());
        hidden.setDisplayMaxHeight(board.displayMaxHeight());
        hidden.setFontFamily(board.fontFamily());
        PlayFrames frames(board.playModel(), hidden);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        std::unique_ptr<pitchnote::animation::AnimationWriter> writer;
        int rate = AnimationExport::WEBM_FRAMES_PER_SECOND;
        if (format == AnimationExport::Format::Gif) {
            auto gif = std::make_unique<pitchnote::animation::GifWriter>(&buffer);
            QList<QImage> stills;
            for (int step = 0; step < frames.play().stepCount(); ++step)
                stills.append(
                    frames.picture({ step, pitchnote::motion::PlayPosition::Phase::Holding, 0 },
                                   size, SCALE, QString()));
            gif->setPalette(AnimationExport::gifColours(), stills);
            writer = std::move(gif);
            rate = AnimationExport::GIF_FRAMES_PER_SECOND;
        } else {
            writer = std::make_unique<pitchnote::animation::WebmWriter>(&buffer);
        }
        writer->begin(size, rate);
        for (const PlayFrames::Frame &frame : frames.reel(rate))
            writer->addFrame(
                frames.picture(frame.at, PICTURE, SCALE, QString()).copy(QRect(QPoint(), size)),
                frame.durationMs);
        if (!writer->finish())
            state.SkipWithError("the animation was not written");
        state.counters["bytes"] = double(bytes.size());
    }
}

// The export as the panel runs it; the time is the whole animation's, the counters the turns of
// the event loop meanwhile: the longest is what the window waits at most.
void BM_ExportTurns(benchmark::State &state)
{
    Board &board = exampleBoard();
    const AnimationExport::Format format = formatOf(state);
    double longest = 0;
    double sum = 0;
    int turns = 0;
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        AnimationExport animation;
        QEventLoop loop;
        bool written = false;
        QObject::connect(&animation, &AnimationExport::finished, &loop, [&](bool done) {
            written = done;
            loop.quit();
        });
        QTimer ticker;
        ticker.setInterval(0);
        QElapsedTimer clock;
        QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
            const double gap = double(clock.nsecsElapsed()) / 1e6;
            clock.restart();
            longest = std::max(longest, gap);
            sum += gap;
            ++turns;
        });
        clock.start();
        ticker.start();
        animation.start(board, { PICTURE, SCALE, QString() }, format, &buffer);
        loop.exec();
        ticker.stop();
        if (!written)
            state.SkipWithError("the animation was not written");
    }
    state.counters["longest_turn_ms"] = longest;
    state.counters["mean_turn_ms"] = turns ? sum / turns : 0;
}

} // namespace

BENCHMARK(BM_OneFrameDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeAnimationInOneGo)
    ->ArgName("webm")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ExportTurns)
    ->ArgName("webm")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv);
}
