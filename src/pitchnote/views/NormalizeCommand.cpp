/*
 * Reads a board document into a PlayModel and writes the model out again as text, either whole or
 * cut down to one team's players. run() parses the arguments into _request, reads the input, opens
 * the output file if one is named, and only then calls the startup hook and converts. A step that
 * fails leaves its reason in the error and run() returns through failed(); nothing is committed to
 * OUT before the full text has been written.
 */
#include "pitchnote/views/NormalizeCommand.h"

#include "pitchnote/DocumentFile.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/models/PlayModel.h"
#include "pitchnote/views/CommandBoard.h"
#include "pitchnote/views/OutputFile.h"

#include <QCommandLineParser>
#include <QIODevice>
#include <QSaveFile>
#include <QTextStream>

#include <memory>

namespace pitchnote::views {

NormalizeCommand::NormalizeCommand()
    : CommandBase(QStringLiteral("normalize"))
{
}

bool NormalizeCommand::parse(const QStringList &arguments)
{
    // Without this reset a second parse on the same object would keep the output or team of the
    // first.
    _request = Request();
    QCommandLineParser parser;
    const QCommandLineOption output({ QStringLiteral("o"), QStringLiteral("output") }, QString(),
                                    QStringLiteral("OUT"));
    const QCommandLineOption team(QStringLiteral("team"), QString(), QStringLiteral("TEAM"));
    parser.addOptions({ output, team });
    if (!parseOptions(parser, arguments))
        return false;
    // Help returns before the checks below, so --help works without a document; run() then prints
    // the usage.
    if (helpRequested())
        return true;
    if (!takeDocument(parser.positionalArguments(), _request.document))
        return false;
    // An empty _request.output stands for standard output, so -o "" has to be refused here or it
    // would silently print there.
    if (parser.isSet(output)) {
        _request.output = parser.value(output);
        if (_request.output.isEmpty())
            return fail(QStringLiteral("-o needs a file name"));
    }
    if (parser.isSet(team)) {
        _request.team = parser.value(team);
        if (!CommandBoard::teams().contains(_request.team))
            return fail(QStringLiteral("unknown team ") + quoted(_request.team)
                        + QStringLiteral("; expected one of ")
                        + CommandBoard::teams().join(QStringLiteral(", ")));
    }
    return true;
}

int NormalizeCommand::run(const QStringList &arguments, QIODevice &out, QTextStream &err,
                          const Startup &startup)
{
    if (!parse(arguments))
        return failed(err);
    if (helpRequested()) {
        out.write(usage().toUtf8());
        return EXIT_OK;
    }
    DocumentFile document;
    if (!readDocument(document, _request.document))
        return failed(err);
    // Opened before the board is built; dropped unless whole, so a failure leaves no file.
    std::unique_ptr<QSaveFile> file;
    if (!_request.output.isEmpty()) {
        file = std::make_unique<QSaveFile>(_request.output);
        if (!OutputFile::open(*file, _error))
            return failed(err);
    }
    // A default-constructed std::function is empty, and calling it would throw.
    if (startup)
        startup();
    // Read and written without a board: the document rules alone.
    const models::PlayModel play
        = models::PlayModel::fromDocument(document.document(), CommandBoard::startField());
    // A team file comes from board 0 alone: for a play of three steps, --team gives the players of
    // the first step, while without it the whole play is written.
    const std::unique_ptr<pugi::xml_document> written = _request.team.isEmpty()
        ? play.toDocument()
        : models::BoardModel::itemsDocument(play.board(0).members(_request.team));
    const QByteArray text = DocumentText::write(*written);

    QIODevice &target = file ? static_cast<QIODevice &>(*file) : out;
    // A short write counts as a failure just like -1. Returning before commit makes QSaveFile
    // discard what it holds.
    if (target.write(text) != text.size()) {
        fail(QStringLiteral("cannot write ")
             + (file ? quoted(_request.output) : QStringLiteral("the standard output"))
             + QStringLiteral(": ") + target.errorString());
        return failed(err);
    }
    if (file && !OutputFile::commit(*file, _error))
        return failed(err);
    return EXIT_OK;
}

QString NormalizeCommand::usage()
{
    return QStringLiteral(
               "Usage: pitchnote normalize BOARD.xml [-o OUT.xml] [--team %1]\n"
               "Reads a board document as a board takes it and writes it as the board saves\n"
               "it: the stored form, indented by two spaces, only what the board kept. With\n"
               "--team only that team's players, as a team file. The text goes to OUT.xml\n"
               "or, without -o, to the standard output. A file that is missing, unreadable,\n"
               "not XML or not a board document ends with exit status 2 and leaves no file\n"
               "behind.\n")
        .arg(CommandBoard::teams().join(QLatin1Char('|')));
}

} // namespace pitchnote::views
