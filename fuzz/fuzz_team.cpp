// libFuzzer target: any bytes as a team slot's file, loaded into each team by the team file
// tab's path (Board::setTeamData). A file that holds no board document leaves the board as it
// was; a load is one step that undo takes back whole; the team saved into another slot loads
// back to the same text.

#include "FuzzHarness.h"
#include "SlotFiles.h"

#include "pitchnote/DocumentText.h"

#include <cstdint>

using pitchnote::DocumentText;
using pitchnote::controls::MobileFileControl;
using pitchnote::views::CommandBoard;
namespace fuzz = pitchnote::fuzz;

namespace {

constexpr int INPUT_SLOT = 1;
constexpr int SAVED_SLOT = 2;

fuzz::SlotFiles *files = nullptr;

QByteArray teamText(const QString &team)
{
    return DocumentText::write(*fuzz::board().board().getTeamData(team));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::start("fuzz_team");
    files = new fuzz::SlotFiles;
    files->setBoard(&fuzz::board().board());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const bool boardDocument = fuzz::isBoardDocument(bytes);
    fuzz::startOver();
    fuzz::SlotFiles::put(MobileFileControl::teamSlotPath(INPUT_SLOT), bytes);
    for (const QString &team : CommandBoard::teams()) {
        const QByteArray before = fuzz::written();
        const int steps = fuzz::historySteps();
        files->loadTeamSlot(INPUT_SLOT, team);
        if (!boardDocument) {
            fuzz::expectSame("A team file without a board document changed the board", before,
                             fuzz::written());
            continue;
        }
        fuzz::expectUndoable("A team load undone and redone", before, steps);

        const QByteArray saved = teamText(team);
        files->saveTeamSlot(SAVED_SLOT, team);
        files->loadTeamSlot(SAVED_SLOT, team);
        fuzz::expectSame("A team saved into a slot loads back differently", saved, teamText(team));
    }
    return 0;
}
