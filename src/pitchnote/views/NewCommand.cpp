/*
 * Carries out the new command: it writes a board document for a chosen field, with a formation for
 * either team if asked, or prints the known formations. parse() checks the options against the
 * tables and collects them in _request; run() then opens the output, has board() build the model
 * and writes it as text. Failures leave their message through fail() or in _error, and run() ends
 * with failed(). The checks in parse() depend on their order, since formations are looked up by
 * the sport of the field already taken.
 */
#include "pitchnote/views/NewCommand.h"

#include "pitchnote/ColourWords.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/fields/FieldDimensions.h"
#include "pitchnote/fields/FieldGeometry.h"
#include "pitchnote/formations/FormationTable.h"
#include "pitchnote/formations/FormationTeam.h"
#include "pitchnote/views/CommandBoard.h"
#include "pitchnote/views/OutputFile.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <memory>

namespace pitchnote::views {

namespace {

using boards::BoardNames;
using fields::FieldDimensions;
using fields::FieldGeometry;
using formations::FormationTable;

// The one value that --formation accepts.
const QString LIST = QStringLiteral("list");
constexpr int HEX_BASE = 16;

QString separated(const QStringList &choices)
{
    return choices.join(QStringLiteral(", "));
}

// Feeds both the error text of takeColour() and usage(), so the two name the same colours.
QStringList colourNames()
{
    QStringList names;
    for (const ColourWords::Colour &colour : ColourWords::colours())
        names.append(QString::fromUtf8(colour.english));
    return names;
}

// Looks the formation up under the sport of the board's own field and appends its players to the
// items. A name the table does not have for that sport adds nothing and reports nothing; parse()
// has turned such names down beforehand.
void addTeam(models::BoardModel &board, const QString &formationName, const QString &team,
             quint32 colour)
{
    const QString sport = FieldDimensions::sportOf(board.field().name);
    const formations::Formation *formation = FormationTable::standard().find(sport, formationName);
    if (!formation)
        return;
    for (models::ItemValue &player : formations::FormationTeam::players(
             FormationTable::standard(), *formation, board.field().name, team, {}, colour))
        board.items().push_back(std::move(player));
}

} // namespace

NewCommand::NewCommand()
    : CommandBase(QStringLiteral("new"))
{
}

bool NewCommand::parse(const QStringList &arguments)
{
    // Starts from a fresh request, so nothing of an earlier call remains when an option is left
    // out this time.
    _request = Request();
    QCommandLineParser parser;
    const QCommandLineOption field(QStringLiteral("field"), QString(), QStringLiteral("F"));
    const QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("S"));
    const QCommandLineOption layout(QStringLiteral("layout"), QString(), QStringLiteral("L"));
    const QCommandLineOption home(QStringLiteral("home"), QString(), QStringLiteral("FORMATION"));
    const QCommandLineOption away(QStringLiteral("away"), QString(), QStringLiteral("FORMATION"));
    const QCommandLineOption homeColor(QStringLiteral("home-color"), QString(),
                                       QStringLiteral("C"));
    const QCommandLineOption awayColor(QStringLiteral("away-color"), QString(),
                                       QStringLiteral("C"));
    const QCommandLineOption formation(QStringLiteral("formation"), QString(),
                                       QStringLiteral("list"));
    const QCommandLineOption output({ QStringLiteral("o"), QStringLiteral("output") }, QString(),
                                    QStringLiteral("BOARD.xml"));
    parser.addOptions({ field, size, layout, home, away, homeColor, awayColor, formation, output });
    if (!parseOptions(parser, arguments))
        return false;
    if (helpRequested())
        return true;
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument ")
                    + quoted(parser.positionalArguments().constFirst()));
    // Comes before the check for --field, because listing needs no field and no output. The other
    // options are not looked at in this case, so a wrong --home beside --formation list goes
    // unreported.
    if (parser.isSet(formation)) {
        QString chosen;
        if (!takeChoice(QStringLiteral("--formation"), parser.value(formation), { LIST }, chosen))
            return false;
        _request.listFormations = true;
        return true;
    }
    if (!parser.isSet(field))
        return fail(QStringLiteral("missing --field; expected one of ")
                    + separated(FieldDimensions::names()));
    models::BoardModel::Field &chosen = _request.field;
    // Size and layout start from the start field and are replaced only if their option is given;
    // the name has no default, which is why --field is required.
    chosen.size = CommandBoard::startField().size;
    chosen.layout = CommandBoard::startField().layout;
    // The chain stops at the first choice that fails, so the error is about that one. The name
    // must be taken here, before the formations below, which need it to find the sport.
    if (!takeChoice(QStringLiteral("field"), parser.value(field), FieldDimensions::names(),
                    chosen.name)
        || (parser.isSet(size)
            && !takeChoice(QStringLiteral("size"), parser.value(size), FieldGeometry::sizes(),
                           chosen.size))
        || (parser.isSet(layout)
            && !takeChoice(QStringLiteral("layout"), parser.value(layout), FieldGeometry::layouts(),
                           chosen.layout)))
        return false;
    // The start colours go in first, so an option that is not given leaves them standing. A colour
    // is checked even if its team has no formation, though board() then has no use for it.
    _request.homeColor = formations::FormationTeam::startColour(BoardNames::HOME_TEAM);
    _request.awayColor = formations::FormationTeam::startColour(BoardNames::AWAY_TEAM);
    if ((parser.isSet(home) && !takeFormation(parser.value(home), _request.home))
        || (parser.isSet(away) && !takeFormation(parser.value(away), _request.away))
        || (parser.isSet(homeColor) && !takeColour(parser.value(homeColor), _request.homeColor))
        || (parser.isSet(awayColor) && !takeColour(parser.value(awayColor), _request.awayColor)))
        return false;
    // An option that is not set reads as an empty string, so this one test covers both a missing
    // -o and an empty name.
    _request.output = parser.value(output);
    if (_request.output.isEmpty())
        return fail(QStringLiteral("missing -o BOARD.xml"));
    return true;
}

// Compares exactly, case included, and writes to chosen only on success, so a default already
// there survives a failed check. The error lists the choices in the order given.
bool NewCommand::takeChoice(const QString &what, const QString &value, const QStringList &choices,
                            QString &chosen)
{
    if (!choices.contains(value))
        return fail(QStringLiteral("unknown ") + what + QLatin1Char(' ') + quoted(value)
                    + QStringLiteral("; expected one of ") + separated(choices));
    chosen = value;
    return true;
}

bool NewCommand::takeFormation(const QString &value, QString &formation)
{
    // Reads the field from _request, so the name must have been taken before this is called. A
    // formation of another sport is refused as unknown.
    const QString sport = FieldDimensions::sportOf(_request.field.name);
    return takeChoice(sport + QStringLiteral(" formation"), value,
                      FormationTable::standard().names(sport), formation);
}

// Takes either # with six hex digits, in upper or lower case, or a palette name spelled exactly as
// in the table. On failure colour keeps its value.
bool NewCommand::takeColour(const QString &value, quint32 &colour)
{
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (hex.match(value).hasMatch()) {
        // Drops the # and reads the rest in base 16: #FF8000 becomes 0xFF8000, which is 16744448.
        colour = value.mid(1).toUInt(nullptr, HEX_BASE);
        return true;
    }
    for (const ColourWords::Colour &each : ColourWords::colours()) {
        if (value == QLatin1String(each.english)) {
            colour = each.rgb;
            return true;
        }
    }
    return fail(QStringLiteral("unknown colour ") + quoted(value)
                + QStringLiteral("; expected #RRGGBB or one of ") + separated(colourNames()));
}

int NewCommand::run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (!parse(arguments))
        return failed(err);
    if (helpRequested() || _request.listFormations) {
        // The + binds tighter than the ?:, so the newline is added to the formation list alone;
        // the usage text ends with its own.
        out << (helpRequested() ? usage() : formationLines().join(QLatin1Char('\n')) + '\n');
        out.flush();
        return EXIT_OK;
    }
    // Opened before the board is made; dropped unless whole, so a failure leaves no file.
    QSaveFile file(_request.output);
    // The helper is given _error directly, so no fail() is needed before failed(), unlike after
    // the write below.
    if (!OutputFile::open(file, _error))
        return failed(err);
    // Read back as a board takes a document ("half" is "half-top"), so that the text is what
    // normalize would write of it.
    const models::BoardModel made = board(_request);
    const std::unique_ptr<pugi::xml_document> document
        = models::BoardModel::fromDocument(*made.toDocument(), made.field()).toDocument();
    const QByteArray text = DocumentText::write(*document);
    // A short count is a failure as well as -1. Returning here skips the commit, and a QSaveFile
    // that is not committed discards what was written.
    if (file.write(text) != text.size()) {
        fail(QStringLiteral("cannot write ") + quoted(_request.output) + QStringLiteral(": ")
             + file.errorString());
        return failed(err);
    }
    // The text appears under the requested name only with this step, so success must not be
    // reported before it.
    if (!OutputFile::commit(file, _error))
        return failed(err);
    return EXIT_OK;
}

models::BoardModel NewCommand::board(const Request &request)
{
    models::BoardModel model(request.field);
    // An empty name means that the team was not asked for. The home players go in first and so
    // come before the away players in the items.
    if (!request.home.isEmpty())
        addTeam(model, request.home, BoardNames::HOME_TEAM, request.homeColor);
    if (!request.away.isEmpty())
        addTeam(model, request.away, BoardNames::AWAY_TEAM, request.awayColor);
    // Called once both teams are in, so that it works on the complete set of items.
    model.settle();
    return model;
}

QStringList NewCommand::formationLines()
{
    QStringList lines;
    for (const QString &sport : FieldDimensions::sports())
        lines.append(sport + QStringLiteral(": ")
                     + separated(FormationTable::standard().names(sport)));
    return lines;
}

QString NewCommand::usage()
{
    // The lists come from the same tables that parse() checks against, so the help follows them
    // when they change.
    return QStringLiteral(
               "Usage: pitchnote new --field F [--size S] [--layout L] [--home FORMATION]\n"
               "         [--away FORMATION] [--home-color C] [--away-color C] -o BOARD.xml\n"
               "       pitchnote new --formation list\n"
               "Writes a board document of the field F, shown whole and upright unless --size\n"
               "and --layout say otherwise, as the board saves it. --home and --away stand each\n"
               "team in a formation of the field's sport, the away team mirrored at its own\n"
               "end, the players numbered from 1; --formation list prints the formations of\n"
               "every sport. A colour C is #RRGGBB or a palette name (home red, away blue).\n"
               "  fields   %1\n"
               "  colours  %2\n"
               "A name the command does not know, or an output place that cannot be written,\n"
               "ends with exit status 2 and one line naming the choices, and leaves no file.\n")
        .arg(separated(FieldDimensions::names()), separated(colourNames()));
}

} // namespace pitchnote::views
