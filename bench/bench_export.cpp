// Picture export of the busy board at the 600-pixel fit and at scale 2: drawing and PNG encoding
// apart and together, at several deflate levels, beside a bare fill and the encoding of a white
// picture of the same size.
#include "BenchApp.h"
#include "BusyBoard.h"
#include "PhoneBoard.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/controls/ImageControlBase.h"
#include "pitchnote/controls/MobileImageControl.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace pitchnote;
using bench::busyBoard;
using bench::heapInUse;
using boards::Board;
using controls::ImageControlBase;

namespace {

enum Size { FIT, SCALE_2 };

// Qt's PNG quality: 90 stores (deflate level 0), 80 is level 1, 50 level 4, -1 the default (6).
// OWN stands for the board's own encoder (graphics/PngEncoder, level 1, one filter, in bands).
constexpr int OWN = -100;
const int QUALITIES[] = { OWN, 90, 80, 50, -1 };

Board &board()
{
    return bench::shared<Board>([] { return busyBoard(); });
}

struct Target
{
    int width;
    int height;
    double scale;
};

// The fit as the export panel proposes it, or the board at twice its size.
Target target(Size size)
{
    const int w = board().imageWidth();
    const int h = board().imageHeight();
    if (size == SCALE_2)
        return { w * 2, h * 2, 2.0 };
    const double scale = double(controls::PictureSize::DEFAULT_SIZE) / std::max(w, h);
    return { int(w * scale), int(h * scale), scale };
}

QImage draw(Size size)
{
    const Target at = target(size);
    return board().getBitmapData(at.width, at.height, at.scale, QStringLiteral("123"));
}

QByteArray encode(const QImage &picture, int quality)
{
    if (quality == OWN)
        return ImageControlBase::pngBytes(picture);
    return ImageControlBase::encode(picture, "PNG", quality);
}

void sizeCounters(benchmark::State &state, const QImage &picture)
{
    state.counters["width"] = picture.width();
    state.counters["height"] = picture.height();
}

void BM_ExportDraw(benchmark::State &state)
{
    const auto size = Size(state.range(0));
    QImage picture;
    for (auto _ : state) {
        picture = draw(size);
        benchmark::DoNotOptimize(picture.constBits());
    }
    sizeCounters(state, picture);
}
BENCHMARK(BM_ExportDraw)->Arg(FIT)->Arg(SCALE_2)->Unit(benchmark::kMillisecond);

// Arguments: size, PNG quality.
void BM_ExportEncodePng(benchmark::State &state)
{
    const QImage picture = draw(Size(state.range(0)));
    const int quality = int(state.range(1));
    QByteArray bytes;
    for (auto _ : state) {
        bytes = encode(picture, quality);
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["bytes"] = double(bytes.size());
    sizeCounters(state, picture);
}

// What the user waits for: the picture drawn and encoded at the panel's PNG level; the fit goes
// through the panel itself, from the size in its inputs to the bytes.
void BM_ExportPngTotal(benchmark::State &state)
{
    const auto size = Size(state.range(0));
    QByteArray bytes;
    if (size == FIT) {
        class Panel : public controls::MobileImageControl
        {
        public:
            using MobileImageControl::getPng;
        } panel;
        panel.setBoard(&board());
        // The field chosen again: the next refresh proposes the fit.
        board().changeField(board().fieldName(), board().fieldLayout(), board().fieldSize());
        board().validateNow();
        panel.update();
        for (auto _ : state) {
            bytes = panel.getPng(QStringLiteral("123"));
            benchmark::DoNotOptimize(bytes.constData());
        }
    } else {
        for (auto _ : state) {
            bytes = ImageControlBase::pngBytes(draw(size));
            benchmark::DoNotOptimize(bytes.constData());
        }
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ExportPngTotal)->Arg(FIT)->Arg(SCALE_2)->Unit(benchmark::kMillisecond);

void BM_ExportJpegTotal(benchmark::State &state)
{
    const auto size = Size(state.range(0));
    QByteArray bytes;
    for (auto _ : state) {
        bytes = ImageControlBase::jpgBytes(draw(size));
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ExportJpegTotal)->Arg(FIT)->Arg(SCALE_2)->Unit(benchmark::kMillisecond);

// Baseline: a bare painter fill of a new picture of the same size.
void BM_BaselineFill(benchmark::State &state)
{
    const Target at = target(Size(state.range(0)));
    for (auto _ : state) {
        QImage picture(at.width, at.height, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), Qt::white);
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_BaselineFill)->Arg(FIT)->Arg(SCALE_2)->Unit(benchmark::kMillisecond);

// Baseline: a white picture of the same size through the same encoder.
void BM_BaselineEncodeWhite(benchmark::State &state)
{
    const Target at = target(Size(state.range(0)));
    QImage white(at.width, at.height, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    const int quality = int(state.range(1));
    QByteArray bytes;
    for (auto _ : state) {
        bytes = encode(white, quality);
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["bytes"] = double(bytes.size());
}

// Lets queued passes and deferred deletions run, as the event loop does after a user action.
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Heap still held once an export has returned and its picture is gone, at once and after the
// event loop's next turn. The board has shown itself and drawn one picture before, so what its
// screen keeps anyway (the field, pieces and drawings at the screen's scale) is not counted.
void BM_ExportHeapKept(benchmark::State &state)
{
    const auto size = Size(state.range(0));
    const Target at = target(size);
    const auto exportOnce = [&at](Board &board) {
        const QByteArray bytes = ImageControlBase::pngBytes(
            board.getBitmapData(at.width, at.height, at.scale, QStringLiteral("123")));
        benchmark::DoNotOptimize(bytes.constData());
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = busyBoard();
        exportOnce(*fresh);
        settle();
        state.ResumeTiming();
        const double before = heapInUse();
        exportOnce(*fresh);
        state.counters["kept_at_return"] = heapInUse() - before;
        settle();
        state.counters["kept_after_events"] = heapInUse() - before;
    }
}
BENCHMARK(BM_ExportHeapKept)->Arg(FIT)->Arg(SCALE_2)->Iterations(1)->Unit(benchmark::kMillisecond);

void registerLevels()
{
    for (const int quality : QUALITIES) {
        for (const Size size : { FIT, SCALE_2 }) {
            benchmark::RegisterBenchmark("BM_ExportEncodePng", BM_ExportEncodePng)
                ->Args({ size, quality })
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_BaselineEncodeWhite", BM_BaselineEncodeWhite)
                ->Args({ size, quality })
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv, [] {
        Util::installFonts();
        registerLevels();
    });
}
