// Saving and loading the busy board as a slot does: the board's document to text and back. The
// baseline is a bare pugixml parse and serialise of the same text.
#include "BenchApp.h"
#include "BusyBoard.h"
#include "PhoneBoard.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FreeLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/fields/IField.h"
#include "pitchnote/graphics/PngEncoder.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <array>

using namespace pitchnote;
using bench::busyBoard;
using boards::Board;

namespace {

// The argument of the save and load benchmarks: what the free layer holds.
enum FreeDrawing { None = 0, Unchanged = 1, Changed = 2 };
constexpr int OWN = -100;

QByteArray savedText(Board &board)
{
    return DocumentText::write(*board.getData());
}

class StringWriter : public pugi::xml_writer
{
public:
    void write(const void *data, size_t size) override
    {
        text.append(static_cast<const char *>(data), size);
    }
    std::string text;
};

// Parse and serialise only: the least any document reader and writer does with this text.
void BM_BareParseAndSerialise(benchmark::State &state)
{
    auto board = busyBoard(0);
    const QByteArray text = savedText(*board);
    for (auto _ : state) {
        pugi::xml_document document;
        document.load_buffer(text.constData(), size_t(text.size()));
        StringWriter writer;
        document.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration);
        benchmark::DoNotOptimize(writer.text.data());
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_BareParseAndSerialise)->Unit(benchmark::kMicrosecond);

// The whole save of a slot: pending edits, the items' elements, the stored form and the text.
void BM_Save(benchmark::State &state)
{
    const auto free = FreeDrawing(state.range(0));
    auto board = busyBoard(free == None ? 0 : 200);
    QByteArray text = savedText(*board);
    for (auto _ : state) {
        if (free == Changed) {
            // The coach took back the last stroke, or put it back, since the last save.
            state.PauseTiming();
            if (state.iterations() % 2)
                board->redo();
            else
                board->undo();
            state.ResumeTiming();
        }
        text = savedText(*board);
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_Save)->ArgName("free")->Arg(None)->Arg(Unchanged)->Arg(Changed)->Unit(
    benchmark::kMillisecond);

// A slot's text onto the board until it is shown: parse, stored form, items, layout, a repaint.
void BM_Load(benchmark::State &state)
{
    const auto free = FreeDrawing(state.range(0));
    auto source = busyBoard(free == None ? 0 : 200);
    const QByteArray text = savedText(*source);
    auto board = bench::phoneBoard();
    QImage screen(board->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        pugi::xml_document document;
        DocumentText::read(text, document);
        board->setData(document);
        board->validateNow();
        board->viewport()->render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_Load)->ArgName("free")->Arg(None)->Arg(Unchanged)->Unit(benchmark::kMillisecond);

// The floor of any load: pugixml's parse of the same text.
void BM_BareParse(benchmark::State &state)
{
    auto board = busyBoard(0);
    const QByteArray text = savedText(*board);
    for (auto _ : state) {
        pugi::xml_document document;
        document.load_buffer(text.constData(), size_t(text.size()));
        benchmark::DoNotOptimize(document.first_child());
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMicrosecond);

// A slot's text onto the shown board as the coach waits for it: read, set, laid out and the
// first repaint the window makes, at the screen's density; the counters say where it goes.
void BM_LoadAsFelt(benchmark::State &state)
{
    const auto free = FreeDrawing(state.range(0));
    auto source = busyBoard(free == None ? 0 : 200);
    const QByteArray text = savedText(*source);
    source.reset();
    auto board = bench::phoneBoard();
    board->viewport()->repaint();
    std::array<double, 4> phases {};
    QElapsedTimer clock;
    const auto lap = [&](size_t phase) {
        phases[phase] += double(clock.nsecsElapsed()) / 1e6;
        clock.start();
    };
    for (auto _ : state) {
        clock.start();
        pugi::xml_document document;
        DocumentText::read(text, document);
        lap(0);
        board->setData(document);
        lap(1);
        board->validateNow();
        lap(2);
        board->viewport()->repaint();
        lap(3);
    }
    const double loads = double(state.iterations());
    state.counters["read_ms"] = phases[0] / loads;
    state.counters["set_ms"] = phases[1] / loads;
    state.counters["layout_ms"] = phases[2] / loads;
    state.counters["repaint_ms"] = phases[3] / loads;
}
BENCHMARK(BM_LoadAsFelt)->ArgName("free")->Arg(None)->Arg(Unchanged)->Unit(benchmark::kMillisecond);

// The free layer's stored picture at several PNG speeds (QImage's "quality": 0 is zlib's
// strongest compression, 100 none, -1 zlib's default) and through the board's own writer
// (OWN), to choose the one the board uses.
void BM_FreeDrawingPng(benchmark::State &state)
{
    const int speed = int(state.range(0));
    auto board = busyBoard(200);
    auto *free = static_cast<boards::FreeLayer *>(board->layer()->frameLayer(Board::FREE_LAYER));
    const QSize size(int(board->field()->width()), int(board->field()->height()));
    const QImage picture = free->flatten(size);
    QByteArray png;
    for (auto _ : state) {
        if (speed == OWN) {
            png = graphics::PngEncoder::encode(picture, false);
        } else {
            png.clear();
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG", speed);
        }
        benchmark::DoNotOptimize(png.constData());
    }
    state.counters["bytes"] = double(png.size());
}
BENCHMARK(BM_FreeDrawingPng)
    ->ArgName("speed")
    ->Arg(OWN)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(50)
    ->Arg(80)
    ->Arg(90)
    ->Unit(benchmark::kMillisecond);

// Drawing the free layer into its field-sized picture, which every changed save does first.
void BM_FreeDrawingFlatten(benchmark::State &state)
{
    auto board = busyBoard(200);
    auto *free = static_cast<boards::FreeLayer *>(board->layer()->frameLayer(Board::FREE_LAYER));
    const QSize size(int(board->field()->width()), int(board->field()->height()));
    for (auto _ : state) {
        const QImage picture = free->flatten(size);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_FreeDrawingFlatten)->Unit(benchmark::kMillisecond);

// Where a save's time goes: the items' elements in the stored form, then the text as well.
void BM_SaveSteps(benchmark::State &state)
{
    const bool withText = state.range(0) != 0;
    auto board = busyBoard(0);
    for (auto _ : state) {
        std::unique_ptr<pugi::xml_document> document = board->getData();
        if (withText) {
            const QByteArray text = DocumentText::write(*document);
            benchmark::DoNotOptimize(text.constData());
        }
        benchmark::DoNotOptimize(document.get());
    }
}
BENCHMARK(BM_SaveSteps)->ArgName("text")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Where a load's time goes: 0 the text read, 1 the items made, 2 laid out, 3 the first paint;
// the second argument as for BM_Load.
void BM_LoadSteps(benchmark::State &state)
{
    const int steps = int(state.range(0));
    auto source = busyBoard(FreeDrawing(state.range(1)) == None ? 0 : 200);
    const QByteArray text = savedText(*source);
    auto board = bench::phoneBoard();
    QImage screen(board->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        pugi::xml_document document;
        DocumentText::read(text, document);
        if (steps >= 1)
            board->setData(document);
        if (steps >= 2)
            board->validateNow();
        if (steps >= 3)
            board->viewport()->render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_LoadSteps)
    ->ArgNames({ "steps", "free" })
    ->ArgsProduct({ { 0, 1, 2, 3 }, { None, Unchanged } })
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv);
}
