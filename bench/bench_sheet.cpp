// Session sheets of busy boards, four a page, against the same boards drawn by render into PNG
// files in the same run: the time per page and the file's size per page, without and with free
// drawings.
#include "BenchApp.h"
#include "BusyBoard.h"
#include "pitchnote/Util.h"
#include "pitchnote/views/RenderCommand.h"
#include "pitchnote/views/SheetCommand.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

using namespace pitchnote;

namespace {

constexpr int PER_PAGE = 4;
constexpr int STROKES = 200;

// The directory object is kept beside the paths because its destruction removes the files they
// name.
struct Boards
{
    QTemporaryDir dir;
    QString busy;
    QString drawn;
};

bool writeText(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Built on first use and shared by the benchmarks after that. It must not move to namespace scope:
// drawing the strokes needs a board, which is a widget and cannot be made before the application
// object exists.
Boards &boards()
{
    static Boards kept = [] {
        Boards made;
        made.busy = made.dir.filePath(QStringLiteral("busy.xml"));
        made.drawn = made.dir.filePath(QStringLiteral("drawn.xml"));
        writeText(made.busy, bench::busyDocument().toUtf8());
        std::ostringstream text;
        bench::busyBoard(STROKES)->getData()->save(text);
        writeText(made.drawn, QByteArray::fromStdString(text.str()));
        return made;
    }();
    return kept;
}

// The same document is named once for every place on the sheet, so 4 pages ask for 16 boards,
// followed by the options.
QStringList sheetArguments(const QString &document, int pages, const QString &output)
{
    QStringList arguments;
    for (int index = 0; index < pages * PER_PAGE; ++index)
        arguments << document;
    return arguments + QStringList { QStringLiteral("--per-page"), QString::number(PER_PAGE),
                                     QStringLiteral("--title"),    QStringLiteral("Session"),
                                     QStringLiteral("-o"),         output };
}

void sheet(benchmark::State &state, const QString &document)
{
    const int pages = int(state.range(0));
    // Each iteration writes over the same file, so the size read after the loop is that of one
    // sheet, not a sum.
    const QString output = boards().dir.filePath(QStringLiteral("session.pdf"));
    const QStringList arguments = sheetArguments(document, pages, output);
    // Both streams write into this one string, which is emptied after every run so that messages
    // do not pile up over the iterations.
    QString discard;
    QTextStream out(&discard);
    QTextStream err(&discard);
    // Wall time, since the sheet's cost is the wait a coach sees.
    std::chrono::duration<double, std::milli> spent {};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        views::SheetCommand command;
        if (command.run(arguments, out, err) != views::SheetCommand::EXIT_OK)
            state.SkipWithError("the sheet failed");
        // Added up over the iterations, with the command's construction included and the clearing
        // of the messages left out.
        spent += std::chrono::steady_clock::now() - start;
        discard.clear();
    }
    state.counters["pages"] = pages;
    // Divided by runs and then by pages: 3 runs of 4 pages taking 1200 ms together give 100 ms per
    // page.
    state.counters["ms_per_page"] = spent.count() / double(state.iterations()) / pages;
    state.counters["KB_per_page"] = double(QFileInfo(output).size()) / 1024 / pages;
}

void BM_SheetBusy(benchmark::State &state)
{
    sheet(state, boards().busy);
}
// One page against four shows how much of the cost is fixed per file and how much grows with the
// pages.
BENCHMARK(BM_SheetBusy)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_SheetBusyWithFreeDrawing(benchmark::State &state)
{
    sheet(state, boards().drawn);
}
BENCHMARK(BM_SheetBusyWithFreeDrawing)->Arg(1)->Unit(benchmark::kMillisecond);

// The baseline: the same four boards as four PNG pictures of the export panel's size.
void BM_RenderPngFour(benchmark::State &state)
{
    const QString output = boards().dir.filePath(QStringLiteral("board.png"));
    const QStringList arguments { boards().busy, QStringLiteral("-o"), output };
    QString discard;
    QTextStream out(&discard);
    QTextStream err(&discard);
    for (auto _ : state) {
        // A fresh command for each picture, as the sheet benchmark makes one for each sheet; one
        // iteration is therefore the counterpart of a single full page.
        for (int index = 0; index < PER_PAGE; ++index) {
            views::RenderCommand command;
            if (command.run(arguments, out, err) != views::RenderCommand::EXIT_OK)
                state.SkipWithError("the render failed");
        }
        discard.clear();
    }
    // The four pictures overwrite one another under one name, so the size of the file left is
    // multiplied by four: 50 KB on disk counts as 200.
    state.counters["KB_per_four"] = double(QFileInfo(output).size()) * PER_PAGE / 1024;
}
BENCHMARK(BM_RenderPngFour)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv, [] { Util::installFonts(); });
}
