// libFuzzer target: any text, read as a document, loaded into one board made once, written back
// and loaded again. Whatever the text, nothing may crash, the board's own output must load back
// to the same text (what the board writes is what it reads), the board model must write what
// the board writes, and a play's own text must read back to itself.

#include "FuzzHarness.h"

#include "pitchnote/DocumentText.h"
#include "pitchnote/controls/FieldControlBase.h"
#include "pitchnote/models/PlayModel.h"

#include <cstdint>

using pitchnote::DocumentText;
using pitchnote::views::CommandBoard;
namespace fuzz = pitchnote::fuzz;

namespace {

// A picture small enough to keep the fuzzer fast, large enough to draw every item.
constexpr double PICTURE_SCALE = 0.125;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::start("fuzz_document");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pugi::xml_document document;
    // Other roots leave the board as the last input left it.
    if (!DocumentText::read(QByteArrayView(data, qsizetype(size)), document)
        || !DocumentText::isBoardDocument(document))
        return 0;
    CommandBoard &board = fuzz::board();
    // A document without a field keeps the board's: always the app's first one, so that every
    // finding reproduces on its own.
    board.showField(pitchnote::controls::FieldControlBase::START_FIELD,
                    pitchnote::controls::FieldControlBase::START_LAYOUT,
                    pitchnote::controls::FieldControlBase::START_SIZE);
    board.load(document);
    // The board model, without a scene, writes what the board writes.
    const pitchnote::models::BoardModel model = CommandBoard::read(document);
    fuzz::expectSame("The model writes another document than the board",
                     DocumentText::write(*model.toDocument()), fuzz::written());
    // A play's text reads back to itself.
    const QByteArray play = DocumentText::write(
        *pitchnote::models::PlayModel::fromDocument(document, CommandBoard::startField())
             .toDocument());
    pugi::xml_document playAgain;
    DocumentText::read(play, playAgain);
    fuzz::expectSame("A play's own document reads back differently", play,
                     DocumentText::write(*pitchnote::models::PlayModel::fromDocument(
                                              playAgain, CommandBoard::startField())
                                              .toDocument()));
    for (const QString &team : CommandBoard::teams())
        DocumentText::write(*board.board().getTeamData(team));
    const QSize picture = board.pictureSize() * PICTURE_SCALE;
    if (!picture.isEmpty())
        board.board().getBitmapData(picture.width(), picture.height(), PICTURE_SCALE, "1");
    fuzz::expectRoundTrip();

    // The same text as an imported team, then that step undone and done again.
    board.board().setTeamData(document, CommandBoard::teams().at(int(size % 2)));
    board.board().undo();
    board.board().redo();
    fuzz::written();
    return 0;
}
