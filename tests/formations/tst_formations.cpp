/*
 * Runs the `new` command in process and checks the boards it writes, mostly by reading them back
 * through the board model. The tests share one temporary file: a run writes it, `written` loads it
 * into a `Board`, and the check helpers look at the players' places. Names of fields, sizes,
 * layouts and formations mostly come from the program's own tables, so rows added there are tested
 * without a change here. Other tests compare the command with `info` and `normalize`, check its
 * usage errors, or feed a formation table from text. The file is replaced by each run, so a test
 * must read its result before it runs the command again.
 */
#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/fields/FieldDimensions.h"
#include "pitchnote/fields/FieldGeometry.h"
#include "pitchnote/formations/FormationPlaces.h"
#include "pitchnote/formations/FormationTable.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/models/BoardModel.h"
#include "pitchnote/views/CommandBoard.h"
#include "pitchnote/views/InfoCommand.h"
#include "pitchnote/views/NewCommand.h"
#include "pitchnote/views/NormalizeCommand.h"
#include "support/FileBytes.h"

#include <QBuffer>
#include <QFile>
#include <QLineF>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <map>

using namespace pitchnote;
using boards::BoardNames;
using fields::FieldDimensions;
using fields::FieldGeometry;
using formations::FormationTable;
using views::NewCommand;

namespace {

// The least distance between two centres at which round pieces of this radius do not overlap.
// Pieces that just touch still count as apart, because checkApart compares with >=.
constexpr double PIECE_DIAMETER = 2 * frames::MarkerFrame::RADIUS;

// The exit status and the text of both streams from one run. The streams stay separate so that a
// test can demand silence on one of them: no errors after success, no output after a usage error.
struct Outcome
{
    int status;
    QString out;
    QString err;
};

// One team's players by their number.
using Team = std::map<int, QPointF>;

// A board read back from the file, with each team also sorted by player number. `written` fills it
// only when the run and the reading both succeed; until then the teams are empty.
struct Board
{
    models::BoardModel model;
    Team home;
    Team away;
};

// Keys the players by their "number" property, so two players with the same number fall into one
// entry. Comparing a team's size with the formation's number of spots therefore also catches
// repeated numbers.
Team teamOf(const models::BoardModel &model, const QString &team)
{
    Team players;
    for (const models::ItemValue &player : model.members(team))
        players[player.property("number").toString().toInt()] = player.place;
    return players;
}

// What a coach sees: the court position of each numbered player, from the table the app ships.
std::map<int, int> courtPositions(const QString &formationName)
{
    // Player numbers follow the order of the formation's spots: spot 0 is player 1, spot 5 is
    // player 6. A spot without a court position is recorded as 0, and an unknown formation gives
    // an empty map, which the caller's check for six entries turns into a failure.
    const formations::Formation *formation
        = FormationTable::standard().find(fields::VOLLEYBALL_SPORT, formationName);
    std::map<int, int> positions;
    if (!formation)
        return positions;
    for (size_t i = 0; i < formation->spots.size(); ++i)
        positions[int(i) + 1]
            = formations::FormationPlaces::courtPosition(formation->spots[i]).value_or(0);
    return positions;
}

} // namespace

// Qt Test runs the private slots as tests, feeding each one the rows of the slot with the same
// name plus `_data`. The helpers sit under plain `private` so that they are not taken for tests.
class TestFormations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFormationOnItsField_data();
    void everyFormationOnItsField();
    void formationsFacingEachOther_data();
    void formationsFacingEachOther();
    void volleyballRotations();
    void formationList();
    void newThenInfo_data();
    void newThenInfo();
    void teamColours_data();
    void teamColours();
    void badNames_data();
    void badNames();
    void clubRows();

private:
    Outcome runNew(const QStringList &arguments);
    Outcome runInfo(const QString &document);
    // The board `new` writes for the arguments, read back as a board takes it.
    bool written(const QStringList &arguments, Board &board);
    // Both checks use QVERIFY2, which on failure marks the test as failed but returns only from
    // the helper. A caller that has to stop must ask QTest::currentTestFailed() afterwards.
    static void checkApart(const Board &board);
    static void checkOnField(const Board &board, const FieldGeometry &geometry);

    // Removes the directory and the board in it when the test object goes away.
    QTemporaryDir _dir;
    QString _path;
};

void TestFormations::initTestCase()
{
    // The directory may fail to be created, and a failure in initTestCase keeps the tests that
    // need it from running.
    QVERIFY(_dir.isValid());
    _path = _dir.filePath(QStringLiteral("board.xml"));
}

Outcome TestFormations::runNew(const QStringList &arguments)
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int status = NewCommand().run(arguments, out, err);
    out.flush();
    err.flush();
    return { status, outText, errText };
}

// `document` is the path of a file, passed as the command's only argument, not the text of a
// board.
Outcome TestFormations::runInfo(const QString &document)
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int status = views::InfoCommand().run({ document }, out, err);
    out.flush();
    err.flush();
    return { status, outText, errText };
}

// Adds `-o` and the shared path to the arguments, runs the command and loads what it wrote. It
// returns false when the command fails or its file cannot be read, and leaves `board` as it was,
// so callers wrap it in QVERIFY.
bool TestFormations::written(const QStringList &arguments, Board &board)
{
    // Without this a run that wrote nothing could be hidden by the board left over from the run
    // before.
    QFile::remove(_path);
    const Outcome outcome = runNew(arguments + QStringList { QStringLiteral("-o"), _path });
    if (outcome.status != NewCommand::EXIT_OK) {
        // The caller's QVERIFY reports only that the result was false; the command's own message
        // goes to the log here.
        qWarning() << outcome.err;
        return false;
    }
    pugi::xml_document document;
    if (!DocumentText::read(testing::bytesOf(_path), document))
        return false;
    board.model = models::BoardModel::fromDocument(document, views::CommandBoard::startField());
    board.home = teamOf(board.model, BoardNames::HOME_TEAM);
    board.away = teamOf(board.model, BoardNames::AWAY_TEAM);
    return true;
}

// Puts both teams in one list so that opponents are compared as well as team mates. The numbers in
// the message are places in that list, counted from 0 with the home team first: with eleven a
// side, 0 to 10 are home and 11 to 21 are away.
void TestFormations::checkApart(const Board &board)
{
    std::vector<QPointF> everyone;
    for (const Team *team : { &board.home, &board.away }) {
        for (const auto &[number, place] : *team)
            everyone.push_back(place);
    }
    for (size_t i = 0; i < everyone.size(); ++i) {
        // Starting after i compares each pair once and keeps a player from being measured against
        // itself, where the distance would be 0.
        for (size_t j = i + 1; j < everyone.size(); ++j) {
            const double distance = QLineF(everyone[i], everyone[j]).length();
            QVERIFY2(distance >= PIECE_DIAMETER,
                     qPrintable(QStringLiteral("players %1 and %2 stand %3 apart")
                                    .arg(i)
                                    .arg(j)
                                    .arg(distance)));
        }
    }
}

// Tests the centre of each player against the playing area inside the margins. QRectF::contains
// counts the edges as inside, so a player standing exactly on a boundary line passes, even though
// half the piece lies over it.
void TestFormations::checkOnField(const Board &board, const FieldGeometry &geometry)
{
    const QRectF playing(geometry.marginX(), geometry.marginY(), geometry.fieldWidth(),
                         geometry.fieldHeight());
    for (const Team *team : { &board.home, &board.away }) {
        for (const auto &[number, place] : *team)
            QVERIFY2(playing.contains(place), qPrintable(QString::number(number)));
    }
}

// Pairs each field only with the formations of its own sport. Size and layout are looped over
// inside the test instead of being columns, because the test compares the places from one view to
// the next.
void TestFormations::everyFormationOnItsField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("formation");
    for (const QString &field : FieldDimensions::names()) {
        const QString sport = FieldDimensions::sportOf(field);
        for (const QString &formation : FormationTable::standard().names(sport))
            QTest::addRow("%s %s", qPrintable(field), qPrintable(formation)) << field << formation;
    }
}

void TestFormations::everyFormationOnItsField()
{
    QFETCH(QString, field);
    QFETCH(QString, formation);
    const formations::Formation *rows
        = FormationTable::standard().find(FieldDimensions::sportOf(field), formation);
    // The name came from the same table, so a null here means that names() and find() disagree.
    QVERIFY(rows);
    const int players = int(rows->spots.size());
    FieldGeometry geometry(*FieldDimensions::of(field));
    // The corner opposite the origin, margins included. Subtracting a place from it turns the
    // place half a turn about the middle of the field: on a board of 806 x 1156, (100, 200)
    // becomes (706, 956).
    const QPointF far(geometry.width(), geometry.height());

    // The home places from the first size and layout, against which the other views are compared.
    std::optional<Team> firstHome;
    for (const QString &size : FieldGeometry::sizes()) {
        for (const QString &layout : FieldGeometry::layouts()) {
            Board board;
            QVERIFY(written({ "--field", field, "--size", size, "--layout", layout, "--home",
                              formation, "--away", formation },
                            board));
            // "half" is the older name of "half-top".
            const QString kept = size == QLatin1String("half") ? QStringLiteral("half-top") : size;
            // The extra parentheses keep the commas inside the braces from being read as separate
            // macro arguments.
            QCOMPARE(board.model.field(), (models::BoardModel::Field { field, layout, kept }));
            QCOMPARE(int(board.home.size()), players);
            QCOMPARE(int(board.away.size()), players);
            checkOnField(board, geometry);
            checkApart(board);
            // The helpers cannot end this test themselves. Stopping here adds the size and layout
            // to the report, which the row name does not tell.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(size + QLatin1Char(' ') + layout));
            // Both teams use the same formation, so player n of the away team must stand where
            // player n of the home team lands after half a turn. The sizes were compared first
            // because at() throws for a missing number.
            for (const auto &[number, place] : board.home)
                QCOMPARE(board.away.at(number), far - place);
            // The view changes, the places do not.
            if (!firstHome)
                firstHome = board.home;
            QCOMPARE(board.home, *firstHome);
        }
    }
}

// One field for each of four sports is enough here, because formations are listed by sport and not
// by field.
void TestFormations::formationsFacingEachOther_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("soccer") << QStringLiteral("football1");
    QTest::newRow("futsal") << QStringLiteral("futsal");
    QTest::newRow("american football") << QStringLiteral("american2");
    QTest::newRow("volleyball") << QStringLiteral("Volleyball");
}

// Sets every formation of the sport against every other and against itself, so n formations give n
// x n boards. Only the distances matter here; everyFormationOnItsField covers the places on the
// field.
void TestFormations::formationsFacingEachOther()
{
    QFETCH(QString, field);
    const QStringList names = FormationTable::standard().names(FieldDimensions::sportOf(field));
    // With an empty list the loops would not run once and the test would pass without checking
    // anything.
    QVERIFY(!names.isEmpty());
    for (const QString &home : names) {
        for (const QString &away : names) {
            Board board;
            QVERIFY(written({ "--field", field, "--home", home, "--away", away }, board));
            checkApart(board);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(home + QStringLiteral(" against ") + away));
        }
    }
}

// Checks the six rotations in two stages. First the table must give each numbered player the right
// court position, then the written board must keep the players of each row and column in order.
// The second stage runs for the rotation and its receiving formation, and for both teams.
void TestFormations::volleyballRotations()
{
    const FieldGeometry geometry(fields::VOLLEYBALL_DIMENSIONS);
    // The net crosses the middle of the field's height, with the home team on the side of larger
    // y.
    const double net = geometry.height() / 2;
    const double middle = geometry.width() / 2;
    // The pairs of front-row and back-row players in one column, and each row from left to
    // right, by court position.
    const std::vector<std::pair<int, int>> columns { { 4, 5 }, { 3, 6 }, { 2, 1 } };
    const std::vector<std::vector<int>> rows { { 4, 3, 2 }, { 5, 6, 1 } };
    // Around the court a player moves from position 2 to 1, 1 to 6, ... 3 to 2.
    const auto next = [](int position) { return position == 1 ? 6 : position - 1; };

    const QStringList names = FormationTable::standard().names(fields::VOLLEYBALL_SPORT);
    for (int rotation = 1; rotation <= 6; ++rotation) {
        const QString rotated = QStringLiteral("5-1 rotation %1").arg(rotation);
        const QString receiving = QStringLiteral("5-1 receive %1").arg(rotation);
        QVERIFY2(names.contains(rotated) && names.contains(receiving), qPrintable(rotated));
        const std::map<int, int> positions = courtPositions(rotated);
        // Setter first, opposite fourth: always three positions apart, across the court.
        QCOMPARE(int(positions.size()), 6);
        // A rotation moves both players one position on, so the gap stays 3: positions 1 and 4
        // become 6 and 3.
        QCOMPARE(std::abs(positions.at(1) - positions.at(4)), 3);
        // Receiving may change where the players stand, but not which court position each of them
        // holds.
        QCOMPARE(courtPositions(receiving), positions);
        // Rotation 1 has no predecessor in the loop, so the comparison starts with rotation 2.
        if (rotation > 1) {
            const std::map<int, int> before
                = courtPositions(QStringLiteral("5-1 rotation %1").arg(rotation - 1));
            for (const auto &[number, position] : before)
                QCOMPARE(positions.at(number), next(position));
        }

        for (const QString &formation : { rotated, receiving }) {
            Board board;
            QVERIFY(written({ "--field", "Volleyball", "--home", formation, "--away", formation },
                            board));
            for (const QString &team : { BoardNames::HOME_TEAM, BoardNames::AWAY_TEAM }) {
                const bool home = team == BoardNames::HOME_TEAM;
                // Seen from the team's own side of the net.
                std::map<int, QPointF> byPosition;
                for (const auto &[number, place] : home ? board.home : board.away) {
                    // Flipping both signs for the away team lets one set of comparisons serve both
                    // sides. With the net at 500, a home player at y 600 and an away player at y
                    // 400 are both 100 from it, and a larger `across` is further to that team's
                    // own right.
                    const double fromNet = home ? place.y() - net : net - place.y();
                    const double across = home ? place.x() - middle : middle - place.x();
                    QVERIFY2(fromNet > 0, qPrintable(formation));
                    // Two players with the same court position would overwrite each other here,
                    // which the count of six below then reveals.
                    byPosition[positions.at(number)] = QPointF(across, fromNet);
                }
                QCOMPARE(int(byPosition.size()), 6);
                // A smaller y is nearer the net. Only the two players in a column are compared, so
                // a back-row player may stand nearer the net than a front-row player of another
                // column.
                for (const auto &[front, back] : columns)
                    QVERIFY2(byPosition[front].y() < byPosition[back].y(),
                             qPrintable(QStringLiteral("%1 %2: %3 not before %4")
                                            .arg(formation, team)
                                            .arg(front)
                                            .arg(back)));
                for (const std::vector<int> &row : rows) {
                    // Comparing neighbours is enough: if 4 is left of 3 and 3 is left of 2, then 4
                    // is left of 2.
                    for (size_t i = 1; i < row.size(); ++i)
                        QVERIFY2(byPosition[row[i - 1]].x() < byPosition[row[i]].x(),
                                 qPrintable(QStringLiteral("%1 %2: %3 not left of %4")
                                                .arg(formation, team)
                                                .arg(row[i - 1])
                                                .arg(row[i])));
                }
            }
        }
    }
}

// Asks for the list without a field or an output file. The list must have one line for each sport,
// in the form "sport: name, name".
void TestFormations::formationList()
{
    const Outcome outcome = runNew({ "--formation", "list" });
    QCOMPARE(outcome.status, NewCommand::EXIT_OK);
    QVERIFY(outcome.err.isEmpty());
    // The text ends with a newline, and skipping empty parts drops the empty piece after it, which
    // would otherwise count as one more line.
    const QStringList lines = outcome.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), FieldDimensions::sports().size());
    // Names that must be offered. The list may hold more, so formations can be added to the table
    // without a change here.
    const std::map<QString, QStringList> wanted {
        { fields::SOCCER_SPORT,
          { "4-4-2", "4-3-3", "4-2-3-1", "3-5-2", "3-4-3", "5-3-2", "4-1-4-1" } },
        { fields::FUTSAL_SPORT, { "3-1", "2-2", "4-0", "1-2-1" } },
        { fields::AMERICAN_SPORT,
          { "I-formation", "pro set", "shotgun", "singleback", "spread", "4-3", "3-4", "nickel",
            "dime" } },
        { fields::VOLLEYBALL_SPORT, { "5-1 rotation 1", "5-1 receive 6" } },
    };
    for (const auto &[sport, names] : wanted) {
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString &each) {
            return each.startsWith(sport + QStringLiteral(": "));
        });
        QVERIFY2(line != lines.end(), qPrintable(sport));
        // The 2 skips the colon and the space: "futsal: 3-1, 2-2" leaves "3-1, 2-2", which splits
        // into two names. The exact comparison that follows keeps "4-3" from being found inside
        // "4-3-3".
        const QStringList listed = line->mid(sport.size() + 2).split(QStringLiteral(", "));
        for (const QString &name : names)
            QVERIFY2(listed.contains(name), qPrintable(name));
    }
    // Seven and nine a side, two or three shapes each.
    const auto sized = [](int players) {
        int count = 0;
        for (const QString &name : FormationTable::standard().names(fields::SOCCER_SPORT)) {
            // The team size is the number of spots, goalkeeper included, so it is counted and not
            // read from the name.
            if (FormationTable::standard().find(fields::SOCCER_SPORT, name)->spots.size()
                == size_t(players))
                ++count;
        }
        return count;
    };
    QVERIFY(sized(7) >= 2);
    QVERIFY(sized(9) >= 2);
}

// `lines` holds the lines that `info` must print among others. The second row names one team only
// and leaves out the layout, so it also pins the default layout and a count of 0 for the absent
// team.
void TestFormations::newThenInfo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("4-3-3 against 4-4-2")
        << QStringList { "--field", "football2", "--size", "half-bottom", "--layout",
                         "left",    "--home",    "4-3-3",  "--away",      "4-4-2" }
        << QStringList { "field: football2", "size: half-bottom", "layout: left",
                         "marker: 22",       "home players: 11",  "away players: 11" };
    QTest::newRow("one team, an older size name")
        << QStringList { "--field", "Volleyball",    "--size",       "half",
                         "--home",  "5-1 receive 3", "--home-color", "#00aa11" }
        << QStringList { "field: Volleyball", "size: half-top",  "layout: vertical",
                         "marker: 6",         "home players: 6", "away players: 0" };
    QTest::newRow("empty field") << QStringList { "--field", "american1" }
                                 << QStringList { "field: american1", "marker: 0" };
}

void TestFormations::newThenInfo()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    QFile::remove(_path);
    const Outcome made = runNew(arguments + QStringList { "-o", _path });
    QCOMPARE(made.status, NewCommand::EXIT_OK);
    QVERIFY2(made.err.isEmpty(), qPrintable(made.err));
    // Already as normalize writes it.
    QBuffer normalized;
    normalized.open(QIODevice::WriteOnly);
    QString ignored;
    QTextStream err(&ignored);
    QCOMPARE(views::NormalizeCommand().run({ _path }, normalized, err),
             views::NormalizeCommand::EXIT_OK);
    // Byte for byte, so running normalize on a new board changes nothing, not even white space.
    QCOMPARE(normalized.data(), testing::bytesOf(_path));

    const Outcome info = runInfo(_path);
    QCOMPARE(info.status, views::InfoCommand::EXIT_OK);
    // Whole lines are compared, so "marker: 2" would not be satisfied by "marker: 22".
    const QStringList printed = info.out.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        QVERIFY2(printed.contains(line), qPrintable(line + QStringLiteral(" in\n") + info.out));
}

// The first row pins the colours a team gets when none is asked for. The second gives one colour
// as hex digits and one by a name of two words, which arrives as a single argument.
void TestFormations::teamColours_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<quint32>("home");
    QTest::addColumn<quint32>("away");
    QTest::newRow("default") << QStringList() << quint32(0xFF0000) << quint32(0x0000FF);
    QTest::newRow("chosen") << QStringList { "--home-color", "#00aa11", "--away-color", "sky blue" }
                            << quint32(0x00AA11) << quint32(0x00BFFF);
}

void TestFormations::teamColours()
{
    QFETCH(QStringList, arguments);
    QFETCH(quint32, home);
    QFETCH(quint32, away);
    Board board;
    QVERIFY(
        written(QStringList { "--field", "futsal", "--home", "2-2", "--away", "1-2-1" } + arguments,
                board));
    for (const auto &[team, colour] :
         { std::pair { BoardNames::HOME_TEAM, home }, std::pair { BoardNames::AWAY_TEAM, away } }) {
        const std::vector<models::ItemValue> players = board.model.members(team);
        // Four outfield players, as 2 + 2 or 1 + 2 + 1, and the goalkeeper. The count also keeps
        // the colour loop from passing on an empty team.
        QCOMPARE(int(players.size()), 5);
        for (const models::ItemValue &player : players)
            QCOMPARE(player.property("color").toUInt(), colour);
    }
}

// `named` is the text the message must repeat from the command line, quotes included, or the
// option it must ask for. `choice` is one of the valid values it must offer instead. The first row
// shows that the case of a field name matters.
void TestFormations::badNames_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("choice");
    QTest::newRow("field") << QStringList { "--field", "volleyball" } << "\"volleyball\""
                           << "Volleyball";
    QTest::newRow("no field") << QStringList { "--home", "4-4-2" } << "--field"
                              << "futsal";
    QTest::newRow("size") << QStringList { "--field", "futsal", "--size", "quarter" }
                          << "\"quarter\""
                          << "defensive-third";
    QTest::newRow("layout") << QStringList { "--field", "futsal", "--layout", "up" } << "\"up\""
                            << "horizontal";
    // 4-4-2 exists for soccer, but the futsal board must refuse it and offer a futsal formation.
    QTest::newRow("formation of another sport")
        << QStringList { "--field", "futsal", "--home", "4-4-2" } << "\"4-4-2\""
        << "1-2-1";
    QTest::newRow("away formation")
        << QStringList { "--field", "american1", "--away", "zone" } << "\"zone\""
        << "nickel";
    QTest::newRow("colour") << QStringList { "--field", "futsal", "--home-color", "teal" }
                            << "\"teal\""
                            << "sky blue";
    QTest::newRow("short hex colour")
        << QStringList { "--field", "futsal", "--away-color", "#fff" } << "\"#fff\""
        << "#RRGGBB";
    QTest::newRow("formation word") << QStringList { "--formation", "all" } << "\"all\""
                                    << "list";
}

void TestFormations::badNames()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    QFETCH(QString, choice);
    // Removed first, so that the last check proves this run wrote no file.
    QFile::remove(_path);
    const Outcome outcome = runNew(arguments + QStringList { "-o", _path });
    QCOMPARE(outcome.status, NewCommand::EXIT_USAGE);
    QVERIFY(outcome.out.isEmpty());
    // One newline means the whole complaint, with its list of choices, fits on one line.
    QCOMPARE(outcome.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(outcome.err.startsWith(QStringLiteral("pitchnote new: ")), qPrintable(outcome.err));
    QVERIFY2(outcome.err.contains(named) && outcome.err.contains(choice), qPrintable(outcome.err));
    QVERIFY(!QFile::exists(_path));
}

void TestFormations::clubRows()
{
    // A club's own rows among notes and rows that do not read; one formation's rows need not
    // be next to each other.
    const FormationTable table
        = FormationTable::fromText(u"# our shapes\n"
                                   "sport,formation,role,position,depth,across\n"
                                   "futsal,diamond,GK,0,,0\n"
                                   "futsal,box,GK,0,,0\n"
                                   "futsal,diamond,D,1,,0\n"
                                   "futsal,diamond,W,two,,5\n"
                                   "futsal,diamond,P,2\n"
                                   "futsal,,W,1,,5\n"
                                   "\n"
                                   "volleyball,far,S,7,,\n"
                                   "futsal,diamond,P,2,,40\n");
    // Formations are listed in the order in which they first appear. The row with an empty
    // formation name adds no third entry.
    QCOMPARE(table.names(fields::FUTSAL_SPORT), (QStringList { "diamond", "box" }));
    const formations::Formation *diamond = table.find(fields::FUTSAL_SPORT, "diamond");
    QVERIFY(diamond);
    // Three rows of "diamond" are read: GK, D and the last P, which stands after the volleyball
    // row. The row with "two" as its depth and the one that ends after its depth are left out.
    QCOMPARE(int(diamond->spots.size()), 3);

    const FieldGeometry geometry(fields::FUTSAL_DIMENSIONS);
    // Gives one entry for each spot, in the same order, so index 2 is the P placed 40 across.
    const auto places = formations::FormationPlaces::of(*diamond, "futsal", BoardNames::HOME_TEAM);
    QCOMPARE(int(places.size()), 3);
    // Too far across: on the touch line, not beside the court.
    QVERIFY(places[2]);
    QCOMPARE(places[2]->x(), double(geometry.marginX() + geometry.fieldWidth()));
    // A formation of another sport gives no entries at all. This differs from the next case, where
    // the spot keeps its entry but the entry holds no place.
    QVERIFY(formations::FormationPlaces::of(*diamond, "football1", BoardNames::HOME_TEAM).empty());
    // No court position 7: the player cannot be placed.
    const formations::Formation *far = table.find(fields::VOLLEYBALL_SPORT, "far");
    QVERIFY(far);
    const auto none = formations::FormationPlaces::of(*far, "Volleyball", BoardNames::HOME_TEAM);
    QCOMPARE(int(none.size()), 1);
    QVERIFY(!none[0]);
}

// These tests draw nothing, so a main without a GUI application is enough and they run without a
// display.
QTEST_GUILESS_MAIN(TestFormations)
#include "tst_formations.moc"
