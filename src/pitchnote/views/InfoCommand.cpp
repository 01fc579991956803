/*
 * Answers the info command: it reads a board document, builds a play from it and prints one "key:
 * value" line per key. run() drives the rest: parse() fills _document, the document is read and
 * turned into a PlayModel, and describe() makes the lines from that. keys() fixes their order, and
 * describe() and usage() both build on it, so a new key needs a place there and a value or a count
 * in describe().
 */
#include "pitchnote/views/InfoCommand.h"

#include "pitchnote/Decimal.h"
#include "pitchnote/DocumentFile.h"
#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/models/PlayModel.h"
#include "pitchnote/views/CommandBoard.h"

#include <QCommandLineParser>
#include <QHash>
#include <QTextStream>

#include <memory>

namespace pitchnote::views {

namespace {

using boards::BoardNames;

const QString FIELD_KEY = QStringLiteral("field");
const QString SIZE_KEY = QStringLiteral("size");
const QString LAYOUT_KEY = QStringLiteral("layout");
const QString PICTURE_KEY = QStringLiteral("picture");
const QString BALLS_KEY = QStringLiteral("balls");
// Begins with a space because it is appended straight to a team name, in keys() and in describe().
// Both must build the same text, or the count is not found.
const QString PLAYERS_SUFFIX = QStringLiteral(" players");
const QString STEPS_KEY = QStringLiteral("steps");
const QString DURATION_KEY = QStringLiteral("duration");

} // namespace

const QStringList &InfoCommand::keys()
{
    static const QStringList names = [] {
        QStringList all { FIELD_KEY, SIZE_KEY, LAYOUT_KEY, PICTURE_KEY };
        all += boards::ItemKinds::infoOrder();
        all.append(BALLS_KEY);
        for (const QString &team : CommandBoard::teams())
            all.append(team + PLAYERS_SUFFIX);
        // usage() finds the team keys by counting back from the end, so exactly two keys must
        // follow them.
        all += { STEPS_KEY, DURATION_KEY };
        return all;
    }();
    return names;
}

InfoCommand::InfoCommand()
    : CommandBase(QStringLiteral("info"))
{
}

bool InfoCommand::parse(const QStringList &arguments)
{
    _document.clear();
    QCommandLineParser parser;
    if (!parseOptions(parser, arguments))
        return false;
    // Help is accepted before a document is looked for, so asking for it needs no file name.
    return helpRequested() || takeDocument(parser.positionalArguments(), _document);
}

int InfoCommand::run(const QStringList &arguments, QTextStream &out, QTextStream &err,
                     const Startup &startup)
{
    // A value here ends the run with that status, before any document is read.
    if (const std::optional<int> answered = answerFirst(parse(arguments), usage(), out, err))
        return *answered;
    DocumentFile document;
    if (!readDocument(document, _document))
        return failed(err);
    // Calling an empty std::function throws, so the default argument has to be tested for.
    if (startup)
        startup();
    const models::PlayModel play
        = models::PlayModel::fromDocument(document.document(), CommandBoard::startField());
    for (const QString &line : describe(play))
        out << line << '\n';
    out.flush();
    return EXIT_OK;
}

QStringList InfoCommand::describe(const models::PlayModel &play)
{
    // The field and the items come from step 0, while the step count and the duration cover the
    // whole play.
    const models::BoardModel board = play.board(0);
    // Counted in what a board would keep of the document: only the items it could take.
    const models::BoardModel::Field &field = board.field();
    const QSize picture = board.pictureSize();
    QHash<QString, QString> values;
    values[FIELD_KEY] = field.name;
    values[SIZE_KEY] = field.size;
    values[LAYOUT_KEY] = field.layout;
    values[PICTURE_KEY] = QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height());
    values[STEPS_KEY] = QString::number(play.stepCount());
    values[DURATION_KEY] = Decimal::text(play.timing().duration());

    QHash<QString, int> counts;
    for (const models::ItemValue &item : board.items()) {
        const QString kind = item.type();
        ++counts[kind];
        if (kind != BoardNames::MARKER_ACTION)
            continue;
        // A marker counts twice, under its kind above and here as a ball or a player: ten players
        // and one ball give 11 markers.
        if (item.property("pieceType").toString() == BoardNames::BALL_PIECE)
            ++counts[BALLS_KEY];
        else
            ++counts[item.property("team").toString() + PLAYERS_SUFFIX];
    }

    QStringList lines;
    for (const QString &key : keys()) {
        // A key without a text value is a count, and a kind that did not occur reads as 0.
        const QString value
            = values.contains(key) ? values.value(key) : QString::number(counts.value(key));
        lines.append(key + QStringLiteral(": ") + value);
    }
    return lines;
}

QString InfoCommand::usage()
{
    // The last argument cuts the team keys out of keys(): with 20 keys and two teams, mid(16, 2)
    // stops just before steps and duration.
    return QStringLiteral(
               "Usage: pitchnote info BOARD.xml\n"
               "Reads a board document as a board takes it and prints what it holds, one\n"
               "\"key: value\" a line, with these keys in this order:\n"
               "  field, size, layout  the field it is drawn on\n"
               "  picture              the board's own picture size, WIDTHxHEIGHT (scale 1)\n"
               "  %1\n"
               "                       the number of items of each kind (free: 0 or 1)\n"
               "  %2                the markers that are balls\n"
               "  %3\n"
               "                       each team's players, balls not counted\n"
               "  steps                how many steps the play has (1 for a board)\n"
               "  duration             how long it plays once, in seconds\n"
               "A file that is missing, unreadable, not XML or not a board document ends with\n"
               "exit status 2.\n")
        .arg(boards::ItemKinds::infoOrder().join(QStringLiteral(", ")), BALLS_KEY,
             QStringList(keys().mid(keys().size() - CommandBoard::teams().size() - 2,
                                    CommandBoard::teams().size()))
                 .join(QStringLiteral(", ")));
}

} // namespace pitchnote::views
