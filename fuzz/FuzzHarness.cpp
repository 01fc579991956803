/*
 * Sets up one process-wide board and checks the text it writes. start() has to run first, and
 * once: it makes the home folder, the application, the board and the parsed start document, which
 * the board functions then reach through file-level pointers without a null check. startOver()
 * puts that document back before an input, and the checks compare written() texts byte for byte.
 * The round-trip and undo checks work on the shared board itself, so they move its state as they
 * run.
 */
#include "FuzzHarness.h"

#include "pitchnote/DocumentText.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/controls/FieldControlBase.h"

#include <QApplication>

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace pitchnote::fuzz {

namespace {

using controls::FieldControlBase;

constexpr char START_DOCUMENT[] = R"(<data layout="vertical" size="full" field="football1">
  <object type="marker" x="300" y="400">
    <number>10</number><name>Hanako</name><color>16711680</color><pieceType>piece</pieceType>
    <position>8</position><transparent>false</transparent><team>home</team><visible>true</visible>
  </object>
  <object type="marker" x="500" y="300">
    <number>7</number><name>Ken</name><color>255</color><pieceType>star</pieceType>
    <position>2</position><transparent>true</transparent><team>away</team><visible>true</visible>
  </object>
  <object type="marker" x="403" y="578">
    <number /><name /><color>16777215</color><pieceType>ball</pieceType><position>0</position>
    <transparent>false</transparent><team>home</team><visible>true</visible>
  </object>
  <object type="line" x="100" y="200" width="60" height="-80">
    <color>0</color><lineStyle>solid</lineStyle><arrowType>normal</arrowType>
    <startArrow>false</startArrow><endArrow>true</endArrow><endBar>false</endBar>
    <controlPoints />
  </object>
</data>)";

views::CommandBoard *theBoard = nullptr;
pugi::xml_document *startDocument = nullptr;
// Allocated and never deleted, so the path is still readable when removeHomeFolder() runs at exit.
std::string *homeFolder = nullptr;

void removeHomeFolder()
{
    // The error_code overload reports a failed removal here instead of throwing, since an
    // exception leaving an atexit handler would terminate the process.
    std::error_code ignored;
    std::filesystem::remove_all(*homeFolder, ignored);
}

// Slot files go to the storage folder under the home folder: one of the fuzzer's own.
void makeHomeFolder()
{
    std::string pattern
        = (std::filesystem::temp_directory_path() / "pitchnote-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so on success pattern holds the real folder
    // name.
    if (!mkdtemp(pattern.data())) {
        std::perror("cannot make a home folder");
        std::abort();
    }
    homeFolder = new std::string(pattern);
    std::atexit(removeHomeFolder);
    qputenv("HOME", QByteArray::fromStdString(*homeFolder));
}

} // namespace

void start(const char *name)
{
    // The fuzzer's own arguments stay away from Qt's parser.
    static int argc = 1;
    // QApplication keeps referring to argc and argv for its whole life, so they are static and
    // outlive this call.
    static std::string program(name);
    static char *argv[] = { program.data(), nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    makeHomeFolder();
    // Never destroyed: at the fuzzer's exit Qt's thread storage is gone before static objects.
    new QApplication(argc, argv);
    Util::installFonts();
    theBoard = new views::CommandBoard;
    startDocument = new pugi::xml_document;
    if (!DocumentText::read(QByteArrayView(START_DOCUMENT), *startDocument))
        std::abort();
}

views::CommandBoard &board()
{
    return *theBoard;
}

void startOver()
{
    theBoard->board().reset();
    theBoard->showField(FieldControlBase::START_FIELD, FieldControlBase::START_LAYOUT,
                        FieldControlBase::START_SIZE);
    theBoard->load(*startDocument);
}

QByteArray written()
{
    theBoard->board().validateNow();
    return DocumentText::write(*theBoard->board().getData());
}

int historySteps()
{
    return theBoard->board().layer()->commandInvoker().undoCount();
}

bool isBoardDocument(QByteArrayView text)
{
    pugi::xml_document document;
    return DocumentText::read(text, document) && DocumentText::isBoardDocument(document);
}

void expectSame(const char *what, const QByteArray &expected, const QByteArray &seen)
{
    if (seen == expected)
        return;
    std::fprintf(stderr, "%s.\nExpected:\n%s\nSeen:\n%s\n", what, expected.constData(),
                 seen.constData());
    std::abort();
}

void expectRoundTrip()
{
    const QByteArray first = written();
    pugi::xml_document again;
    // Passing an empty seen text makes expectSame() print the unreadable document and abort.
    if (!DocumentText::read(first, again))
        expectSame("The board's own document is not XML", first, QByteArray());
    theBoard->load(again);
    expectSame("The board's own document loads back differently", first, written());
}

void expectUndoable(const char *what, const QByteArray &before, int stepsBefore)
{
    const QByteArray after = written();
    // With stepsBefore 3, a count still at 3 means nothing was recorded, so the texts must match;
    // a count of 4 goes on to the undo and redo below.
    if (historySteps() == stepsBefore) {
        expectSame(what, before, after);
        return;
    }
    theBoard->board().undo();
    expectSame(what, before, written());
    // The redo also leaves the board in its changed state, so a caller can go on working with what
    // the change made.
    theBoard->board().redo();
    expectSame(what, after, written());
}

} // namespace pitchnote::fuzz
