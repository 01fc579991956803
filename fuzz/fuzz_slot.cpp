// libFuzzer target: any bytes as a board slot's file, loaded by the board file tab's path. A
// slot that holds no board document leaves the board as it was; one that does puts a board on
// it that the tab saves into another slot and loads back to the same text.

#include "FuzzHarness.h"
#include "SlotFiles.h"

#include <cstdint>

using pitchnote::controls::MobileFileControl;
namespace fuzz = pitchnote::fuzz;

namespace {

constexpr int INPUT_SLOT = 1;
constexpr int SAVED_SLOT = 2;

fuzz::SlotFiles *files = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::start("fuzz_slot");
    files = new fuzz::SlotFiles;
    files->setBoard(&fuzz::board().board());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    fuzz::startOver();
    const QByteArray before = fuzz::written();
    fuzz::SlotFiles::put(MobileFileControl::boardSlotPath(INPUT_SLOT), bytes);
    files->loadSlot(INPUT_SLOT);
    const QByteArray loaded = fuzz::written();
    if (!fuzz::isBoardDocument(bytes)) {
        fuzz::expectSame("A slot without a board document changed the board", before, loaded);
        return 0;
    }
    files->saveSlot(SAVED_SLOT);
    fuzz::startOver();
    files->loadSlot(SAVED_SLOT);
    fuzz::expectSame("A board saved into a slot loads back differently", loaded, fuzz::written());
    return 0;
}
