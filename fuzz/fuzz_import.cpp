// libFuzzer target: any bytes as the sharing service's answer to an import, taken as the import
// panel takes it: the answer's text (UTF-8, as a whole answer is read) handed to the share
// client, which puts its board on the board whole or as either team. An answer that is no
// board document leaves the board as it was; a whole board saves and loads back to the same
// text; a team import is one step that undo takes back whole.

#include "FuzzHarness.h"

#include "pitchnote/controls/DownloadControl.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using pitchnote::controls::DownloadControl;
namespace fuzz = pitchnote::fuzz;

namespace {

// The share client with an answer arrived, without the network.
class AnsweredDownload : public DownloadControl
{
public:
    void answer(const QString &body) { answered(body); }
};

AnsweredDownload *download = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::start("fuzz_import");
    download = new AnsweredDownload;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString body = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    download->answer(body);
    const bool failure = body == DownloadControl::ERROR_ANSWER;
    pitchnote::boards::Board &board = fuzz::board().board();
    for (const QString &team : { QString(), QStringLiteral("home"), QStringLiteral("away") }) {
        fuzz::startOver();
        const QByteArray before = fuzz::written();
        const int steps = fuzz::historySteps();
        const DownloadControl::Import outcome = download->importInto(&board, team);
        if ((outcome == DownloadControl::Import::Failed) != failure) {
            std::fprintf(stderr, "Only the service's failure answer fails an import.\n");
            std::abort();
        }
        if (outcome != DownloadControl::Import::Imported) {
            fuzz::expectSame("An import without a board changed the board", before,
                             fuzz::written());
            continue;
        }
        if (team.isEmpty())
            fuzz::expectRoundTrip();
        else
            fuzz::expectUndoable("A team import undone and redone", before, steps);
    }
    return 0;
}
