// libFuzzer target: any text, read as a document, loaded into one board made once, written back
// and loaded again. Whatever the text, nothing may crash, and the board's own output must load
// back to the same text (what the board writes is what it reads).

#include "pitchnote/DocumentText.h"
#include "pitchnote/Util.h"
#include "pitchnote/controls/FieldControlBase.h"
#include "pitchnote/views/CommandBoard.h"

#include <QApplication>
#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

using pitchnote::DocumentText;
using pitchnote::views::CommandBoard;

namespace {

// A picture small enough to keep the fuzzer fast, large enough to draw every item.
constexpr double PICTURE_SCALE = 0.125;

CommandBoard *board = nullptr;

QByteArray written()
{
    return DocumentText::write(*board->board().getData());
}

[[noreturn]] void differs(const QByteArray &first, const QByteArray &second)
{
    std::fprintf(stderr,
                 "The board's own document loads back differently.\nFirst:\n%s\nThen:\n%s\n",
                 first.constData(), second.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The fuzzer's own arguments stay away from Qt's parser.
    static int argc = 1;
    static char name[] = "fuzz_document";
    static char *argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at the fuzzer's exit Qt's thread storage is gone before static objects.
    new QApplication(argc, argv);
    pitchnote::Util::installFonts();
    // One board for every input, as the app keeps one board for every document it loads.
    board = new CommandBoard;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pugi::xml_document document;
    // Other roots leave the board as the last input left it.
    if (!DocumentText::read(QByteArrayView(data, qsizetype(size)), document)
        || !DocumentText::isBoardDocument(document))
        return 0;
    // A document without a field keeps the board's: always the app's first one, so that every
    // finding reproduces on its own.
    board->showField(pitchnote::controls::FieldControlBase::START_FIELD,
                     pitchnote::controls::FieldControlBase::START_LAYOUT,
                     pitchnote::controls::FieldControlBase::START_SIZE);
    board->load(document);
    const QByteArray first = written();
    for (const QString &team : CommandBoard::teams())
        DocumentText::write(*board->board().getTeamData(team));
    const QSize picture = board->pictureSize() * PICTURE_SCALE;
    if (!picture.isEmpty())
        board->board().getBitmapData(picture.width(), picture.height(), PICTURE_SCALE, "1");

    pugi::xml_document again;
    if (!DocumentText::read(first, again))
        differs(first, "(not XML)");
    board->load(again);
    const QByteArray second = written();
    if (second != first)
        differs(first, second);

    // The same text as an imported team, then that step undone and done again.
    board->board().setTeamData(document, CommandBoard::teams().at(int(size % 2)));
    board->board().undo();
    board->board().redo();
    written();
    return 0;
}
