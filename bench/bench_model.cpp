// A busy board (22 players, 30 lines and curves, 10 areas, 10 captions, a free drawing of 200
// strokes) read from its text into the board model and written back to text, without a scene,
// beside the baseline of a bare pugixml parse and serialise of the same text.
#include "BenchApp.h"
#include "BusyBoard.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/StoredForm.h"
#include "pitchnote/models/BoardModel.h"
#include "pitchnote/views/CommandBoard.h"

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <string>

using namespace pitchnote;

namespace {

class StringWriter : public pugi::xml_writer
{
public:
    void write(const void *data, size_t size) override
    {
        text.append(static_cast<const char *>(data), size);
    }
    std::string text;
};

// The text a slot holds of the busy board, with its free drawing or without.
const QByteArray &busyText(bool withDrawing)
{
    static QByteArray texts[2];
    QByteArray &text = texts[withDrawing ? 1 : 0];
    if (text.isEmpty()) {
        auto board = bench::busyBoard(withDrawing ? 200 : 0);
        text = DocumentText::write(*board->getData());
    }
    return text;
}

void BM_BareParseAndSerialise(benchmark::State &state)
{
    const QByteArray &text = busyText(state.range(0) != 0);
    for (auto _ : state) {
        pugi::xml_document document;
        document.load_buffer(text.constData(), size_t(text.size()));
        StringWriter writer;
        document.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration);
        benchmark::DoNotOptimize(writer.text.data());
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_BareParseAndSerialise)->ArgName("free")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What normalize does: the text read, the model made by the document rules, written again as
// text straight from the model.
void BM_ModelReadWrite(benchmark::State &state)
{
    const QByteArray &text = busyText(state.range(0) != 0);
    QByteArray written;
    for (auto _ : state) {
        pugi::xml_document document;
        DocumentText::read(text, document);
        const models::BoardModel model = views::CommandBoard::read(document);
        written = model.toText();
        benchmark::DoNotOptimize(written.constData());
    }
    if (written != text)
        state.SkipWithError("the model wrote another text than the board");
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_ModelReadWrite)->ArgName("free")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same through a board and its scene, as normalize read and wrote before the model.
void BM_SceneReadWrite(benchmark::State &state)
{
    const QByteArray &text = busyText(state.range(0) != 0);
    views::CommandBoard board;
    QByteArray written;
    for (auto _ : state) {
        pugi::xml_document document;
        DocumentText::read(text, document);
        board.load(document);
        written = DocumentText::write(*board.board().getData());
        benchmark::DoNotOptimize(written.constData());
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_SceneReadWrite)->ArgName("free")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Where the model's time goes, without the free drawing: 0 the text read; 1 the model read from
// it, straight from the stored form; 2 the old way round for reading, a copy turned into the
// working form by the converter and read; 3 the model written as a tree in the stored form;
// 4 that tree as text; 5 the text written straight from the model (what BM_ModelReadWrite
// writes); beside them 6 a bare pugixml parse and 7 a bare serialise of the same text.
void BM_ModelSteps(benchmark::State &state)
{
    const QByteArray &text = busyText(false);
    const int phase = int(state.range(0));
    pugi::xml_document parsed;
    DocumentText::read(text, parsed);
    const models::BoardModel model = views::CommandBoard::read(parsed);
    for (auto _ : state) {
        if (phase == 0) {
            pugi::xml_document document;
            DocumentText::read(text, document);
        } else if (phase == 1) {
            benchmark::DoNotOptimize(views::CommandBoard::read(parsed));
        } else if (phase == 2) {
            pugi::xml_document working;
            working.reset(parsed);
            StoredForm::toWorking(working);
            benchmark::DoNotOptimize(
                models::BoardModel::fromWorking(working, views::CommandBoard::startField()));
        } else if (phase == 3) {
            benchmark::DoNotOptimize(model.toDocument());
        } else if (phase == 4) {
            auto doc = model.toDocument();
            benchmark::DoNotOptimize(DocumentText::write(*doc));
        } else if (phase == 5) {
            benchmark::DoNotOptimize(model.toText());
        } else if (phase == 6) {
            pugi::xml_document document;
            document.load_buffer(text.constData(), size_t(text.size()));
        } else {
            StringWriter writer;
            parsed.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration);
            benchmark::DoNotOptimize(writer.text.data());
        }
    }
}
BENCHMARK(BM_ModelSteps)->ArgName("step")->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

} // namespace
int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv);
}
