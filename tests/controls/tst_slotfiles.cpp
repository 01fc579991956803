/*
 * Tests saving and loading of boards and teams in numbered slot files, above all that a failed
 * save or load leaves slot, board and undo history as they were. FileTab joins a drawn board to
 * the file tab's operations. Faults that need a limited, unprivileged or killed process run in a
 * second copy of this binary, which main sends to runSlotWriter; the others run in the test's own
 * process. snapshot and textOf record the state before and after. All paths follow HOME, which
 * main points at a temporary folder before any test runs.
 */
#include "support/BoardFixture.h"
#include "support/FileBytes.h"
#include "support/WarningLog.h"

#include "pitchnote/Config.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/commands/CommandInvoker.h"
#include "pitchnote/controls/MobileFileControl.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/frames/MarkerFrame.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using pitchnote::Config;
using pitchnote::DocumentText;
using pitchnote::boards::Board;
using pitchnote::controls::MobileFileControl;
using pitchnote::testing::BoardFixture;
using pitchnote::testing::WarningLog;

namespace {

using pitchnote::testing::bytesOf;
using pitchnote::testing::writeBytes;

// The private argument that turns the test binary into a slot writer (runSlotWriter).
const char *const SLOT_WRITER = "--slot-writer";
// The usual number of the user "nobody", who owns none of the test's files, so folder permissions
// apply to it as they never would to root.
constexpr uid_t NOBODY_USER = 65534;
constexpr gid_t NOBODY_GROUP = 65534;
// The writer's exit codes differ from each other and from 0, so the message of logOfWriter tells
// which step stopped it.
constexpr int WRITER_BAD_ARGUMENTS = 2;
constexpr int WRITER_KEPT_ITS_LIMITS = 3;
constexpr int WRITER_KEPT_ROOT = 4;
constexpr int WRITER_LOADED_NOTHING = 5;
// Generous, because the largest board the writer may get holds 32000 players with names of over a
// thousand letters.
constexpr int WRITER_TIMEOUT_MS = 240000;

const QString HOME = pitchnote::figures::Marker::HOME_TEAM;
const QString AWAY = pitchnote::figures::Marker::AWAY_TEAM;
const QString JAPANESE_NAME = QStringLiteral(u"山田 太郎");
// In every board the tests save, so a log line that carries document content shows.
const QString PRIVATE_NAME = QStringLiteral("Hanako Private");

// An old slot as an earlier version of the board wrote it.
const QByteArray OLD_SLOT = "<data layout=\"left\" size=\"full\" field=\"futsal\">\n"
                            "  <object type=\"marker\" x=\"40\" y=\"50\">\n"
                            "    <number>4</number>\n"
                            "    <name>Old line-up</name>\n"
                            "  </object>\n"
                            "</data>\n";

// The file tab's operations, pressed as its buttons will press them.
class SlotFiles : public MobileFileControl
{
public:
    using MobileFileControl::clear;
    using MobileFileControl::loadSlot;
    using MobileFileControl::loadTeamSlot;
    using MobileFileControl::reset;
    using MobileFileControl::saveSlot;
    using MobileFileControl::saveTeamSlot;
};

// A shown board with a file tab acting on it.
struct FileTab
{
    explicit FileTab(const QString &field = QStringLiteral("football1"))
        : fixture(field)
    {
        files.setBoard(&fixture.board());
    }

    Board &board() { return fixture.board(); }

    // Declared before files and so destroyed after it: the board outlives the control that points
    // to it.
    BoardFixture fixture;
    SlotFiles files;
};

enum class Action { Save, Load, SaveTeam, LoadTeam };

// Lets a data row name its operation. The team is ignored for board slots.
void act(FileTab &tab, Action action, int slot, const QString &team = HOME)
{
    switch (action) {
    case Action::Save:
        tab.files.saveSlot(slot);
        return;
    case Action::Load:
        return tab.files.loadSlot(slot);
    case Action::SaveTeam:
        tab.files.saveTeamSlot(slot, team);
        return;
    case Action::LoadTeam:
        return tab.files.loadTeamSlot(slot, team);
    }
}

// Asks for the storage folder on each call, so the path follows a HOME that a test has changed.
QString slotFile(const QString &name)
{
    return Config::storagePath() + QLatin1Char('/') + name;
}

// Folder modes: 0555, 0755 and 0777.
const QFile::Permissions READ_ONLY = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
const QFile::Permissions USUAL = READ_ONLY | QFile::WriteOwner;
// Lets the writer create files in the folder even after it has become nobody.
const QFile::Permissions OPEN_TO_ALL = USUAL | QFile::WriteGroup | QFile::WriteOther;
// An old slot anyone may write: only the fault, never the file's owner, may stop a save.
const QFile::Permissions WRITABLE_FILE = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
    | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;

// What lies at a path, byte for byte: a file's size and content, a folder's entries and theirs.
QByteArray snapshot(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return "missing";
    if (info.isDir()) {
        QByteArray listing = "folder";
        // Hidden and system entries count too, so a temporary file left behind by a failed save
        // changes the snapshot. Sorting by name keeps the listing stable.
        const QFileInfoList entries = QDir(path).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries)
            listing += "\n" + entry.fileName().toUtf8() + ": " + snapshot(entry.filePath());
        return listing;
    }
    // Reading a pipe would wait for a writer that never comes.
    if (!info.isFile())
        return "special file";
    const QByteArray bytes = bytesOf(path);
    // Small content is returned whole, so a failed comparison can show it; anything longer is
    // reduced to its size and hash.
    if (bytes.size() <= 512)
        return bytes;
    return QByteArray::number(bytes.size()) + " bytes, sha256 "
        + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The text a save would write. Tests use it as the measure of whether two boards are the same.
QByteArray textOf(Board &board)
{
    return DocumentText::write(*board.getData());
}

int undoSteps(Board &board)
{
    return board.layer()->commandInvoker().undoCount();
}

int countIn(Board &board, const QString &layer)
{
    return board.layer()->frameLayer(layer)->count();
}

// Markers as "team name x,y", bottom to top.
QStringList markersOf(Board &board)
{
    QStringList list;
    const pitchnote::boards::FrameLayer *layer = board.layer()->frameLayer(Board::MARKER_LAYER);
    for (pitchnote::frames::FrameBase *marker : layer->frames()) {
        // A marker without a name leaves two spaces, as in "away  500,700".
        list.append(QStringLiteral("%1 %2 %3,%4")
                        .arg(marker->getProperty(QStringLiteral("team")).toString(),
                             marker->getProperty(QStringLiteral("playerName")).toString())
                        .arg(marker->point().x())
                        .arg(marker->point().y()));
    }
    return list;
}

// The QVERIFY leaves only this helper when it fails; the calling test runs on, marked as failed.
void placePlayer(FileTab &tab, const QPointF &at, const QString &team, const QString &name)
{
    pitchnote::frames::MarkerFrame *marker = tab.fixture.placeMarker(at, team);
    QVERIFY(marker);
    // The marker is selected while its name is set and released afterwards, so no selection is
    // left for the steps that follow.
    tab.board().setSelectedFrame(marker);
    marker->setProperty(QStringLiteral("playerName"), name);
    tab.board().setSelectedFrame(nullptr);
}

// Two home players, one away, a line and a stroke of free drawing, drawn as a coach does.
void furnish(FileTab &tab)
{
    // The order matters: the tests compare markersOf with lists in exactly this order and at these
    // places.
    placePlayer(tab, { 200, 300 }, HOME, JAPANESE_NAME);
    placePlayer(tab, { 260, 420 }, HOME, PRIVATE_NAME);
    placePlayer(tab, { 500, 700 }, AWAY, QStringLiteral("Keeper"));
    Board &board = tab.board();
    board.changeAction(Board::LINE_ACTION);
    QVERIFY(tab.fixture.drag({ 300, 600 }, { { 360, 660 }, { 420, 720 } }));
    board.changeAction(Board::FREE_ACTION);
    QVERIFY(tab.fixture.drag({ 100, 800 }, { { 150, 820 }, { 200, 860 } }));
    // Back to moving, so that a later drag starting on a player moves it instead of drawing
    // another stroke.
    board.changeAction(Board::MOVE_ACTION);
}

// A board of players in the stored form, each named with the given number of letters.
QByteArray playersDocument(int count, int nameLength)
{
    QByteArray text = "<data layout=\"vertical\" size=\"full\" field=\"football1\">\n";
    // The fixed name comes in front, so the whole is 14 letters longer than asked: nameLength 3
    // gives 17. It also makes any document content that reaches a log recognisable.
    const QByteArray name = PRIVATE_NAME.toUtf8() + QByteArray(nameLength, 'n');
    for (int index = 0; index < count; ++index) {
        // Positions wrap round instead of growing with the count: player 701 stands at x 41, y
        // 741. Teams alternate, starting with home.
        text += "  <object type=\"marker\" x=\"" + QByteArray::number(40 + index % 700) + "\" y=\""
            + QByteArray::number(40 + index % 1000) + "\">\n    <number>"
            + QByteArray::number(index % 99) + "</number>\n    <name>" + name
            + "</name>\n    <color>16711680</color>\n    <team>" + (index % 2 ? "away" : "home")
            + "</team>\n  </object>\n";
    }
    return text + "</data>\n";
}

// A failure is one line that names the slot and holds nothing of the document.
void expectOneLineAbout(const QString &log, const QString &slot)
{
    // Only lines that name the slot file are counted, so unrelated output does no harm; the search
    // for player names covers the whole log.
    const QStringList lines
        = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QFileInfo(slot).fileName());
    QVERIFY2(lines.size() == 1, qPrintable(log));
    QVERIFY2(!log.contains(PRIVATE_NAME) && !log.contains(JAPANESE_NAME), qPrintable(log));
}

// The test binary again, as a slot writer the test can stop, kill or limit: it loads board
// slot 2 and saves it into board slot 1.
void startWriter(QProcess &writer, const QStringList &options = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The writer must find the same storage folder as the test, so it gets the home in use now.
    environment.insert(QStringLiteral("HOME"), QDir::homePath());
    writer.setProcessEnvironment(environment);
    writer.start(
        QCoreApplication::applicationFilePath(),
        QStringList { QString::fromLatin1(SLOT_WRITER), QStringLiteral("2"), QStringLiteral("1") }
            + options);
}

// The writer's log, once it has run to its end on its own.
QString logOfWriter(QProcess &writer)
{
    // A writer that hangs is still running on return; it is killed when its QProcess is destroyed.
    // The text returned then names no slot file, so expectOneLineAbout fails on it.
    if (!writer.waitForFinished(WRITER_TIMEOUT_MS))
        return QStringLiteral("the slot writer did not end");
    const QString log = QString::fromUtf8(writer.readAllStandardError());
    if (writer.exitStatus() != QProcess::NormalExit || writer.exitCode() != 0)
        return QStringLiteral("the slot writer failed with %1: %2").arg(writer.exitCode()).arg(log);
    return log;
}

// The save's temporary file as the writer holds it open: named beside the slot, or on Linux
// an unnamed file ("#inode (deleted)") that the save's commit links under the slot's name.
QString temporaryFileOf(qint64 pid, const QStringList &excluded)
{
    const QString folder = Config::storagePath() + QLatin1Char('/');
    const QString descriptors = QStringLiteral("/proc/%1/fd").arg(pid);
    // The entries are links, and one to a deleted file leads nowhere; QDir::System is needed to
    // have such links listed.
    const QStringList names
        = QDir(descriptors).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        char target[4096];
        const QByteArray link = QFile::encodeName(descriptors + QLatin1Char('/') + name);
        // readlink adds no terminating zero, so the path is built from the returned length. A
        // descriptor closed since the listing gives -1 and is skipped.
        const ssize_t length = ::readlink(link.constData(), target, sizeof(target));
        if (length <= 0)
            continue;
        const QString path = QFile::decodeName(QByteArray(target, length));
        // While loading, the writer holds the source file open in the same folder, so the source
        // and the slot itself must not be taken for the temporary file.
        if (path.startsWith(folder) && !excluded.contains(path))
            return path;
    }
    return {};
}

// Caught means stopped with the temporary file still open. Finished covers both a writer that
// ended and one whose save was over when the stop arrived; it calls for a larger board.
enum class Race { Caught, Finished, TimedOut };

// Stops the writer while its temporary file is open and not yet the slot, then kills it.
Race killWriterMidSave(QProcess &writer, const QString &slot, const QString &source)
{
    const pid_t pid = pid_t(writer.processId());
    QElapsedTimer clock;
    clock.start();
    QString temporary;
    while (temporary.isEmpty()) {
        // Waits a millisecond per round, which paces the loop, and notices a writer that has
        // already ended.
        if (writer.waitForFinished(1))
            return Race::Finished;
        if (clock.hasExpired(WRITER_TIMEOUT_MS)) {
            writer.kill();
            writer.waitForFinished();
            return Race::TimedOut;
        }
        // The file found here may be gone before the stop takes effect. That is why the look is
        // repeated once SIGSTOP has frozen the writer, and only that second look decides.
        temporary = temporaryFileOf(pid, { slot, source });
    }
    ::kill(pid, SIGSTOP);
    // The same file still open unlinked or unrenamed: the slot has not been replaced.
    const bool caught = temporaryFileOf(pid, { slot, source }) == temporary;
    ::kill(pid, SIGKILL);
    // Collects the killed process, so that the same QProcess can be started again for the next,
    // larger board.
    writer.waitForFinished(WRITER_TIMEOUT_MS);
    return caught ? Race::Caught : Race::Finished;
}

// The slot writer's whole job. Started as root it becomes nobody first, so that the folder's
// permissions bind it; with a third number it may write no file larger than that many bytes.
int runSlotWriter(int argc, char **argv)
{
    if (argc < 4)
        return WRITER_BAD_ARGUMENTS;
    // Text that is no number becomes 0, which is no slot, so the load does nothing and the writer
    // ends with WRITER_LOADED_NOTHING.
    const int source = std::atoi(argv[2]);
    const int target = std::atoi(argv[3]);
    if (argc > 4) {
        // Past the limit a write fails as on a full disk instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t bytes = std::strtoull(argv[4], nullptr, 10);
        // Soft and hard limit are the same, so an unprivileged process cannot raise it again.
        const rlimit limit { bytes, bytes };
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return WRITER_KEPT_ITS_LIMITS;
    }
    if (geteuid() == 0) {
        // The user has to change last: once it is nobody, the process may no longer change its
        // groups.
        if (setgroups(0, nullptr) != 0 || setgid(NOBODY_GROUP) != 0 || setuid(NOBODY_USER) != 0)
            return WRITER_KEPT_ROOT;
        // A changed user makes the process undumpable, which blinds the leak checker.
        prctl(PR_SET_DUMPABLE, 1);
    }
    // The application starts after the limit and the user are set, so everything it does is bound
    // by them.
    QApplication application(argc, argv);
    FileTab tab;
    tab.files.loadSlot(source);
    // Stops before an empty board is saved over the slot, which would look like a result of the
    // save under test.
    if (countIn(tab.board(), Board::MARKER_LAYER) == 0)
        return WRITER_LOADED_NOTHING;
    // The exit code is 0 even if this save fails; the tests learn that from the log and from the
    // slot's bytes.
    tab.files.saveSlot(target);
    return 0;
}

// UnwritableFolder, WriterKilled and DiskFull need the separate writer process. The remaining
// faults lie in what is found at the slot's path and are tried in the test's own process.
enum class Fault {
    UnwritableFolder,
    FolderAtSlot,
    PipeAtSlot,
    WriterKilled,
    DiskFull,
    Malformed,
    OverLarge
};

} // namespace

// Needed so that the enums can be data columns and be fetched; it has to stand outside the
// namespace above.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Fault)

class SlotFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storageFolderIsMadeWithTheTab_data();
    void storageFolderIsMadeWithTheTab();
    void boardsRoundTripThroughTheirSlot_data();
    void boardsRoundTripThroughTheirSlot();
    void shorterBoardReplacesTheWholeSlot();
    void loadingABoardEmptiesTheHistory();
    void teamGoesToTheOtherSideAsOneStep();
    void emptyTeamFileRemovesTheChosenTeam();
    void resetAndClearActOnTheBoard();
    void slotsThatAreNoneDoNothing_data();
    void slotsThatAreNoneDoNothing();
    void slotWriterSavesWhenNothingStopsIt();
    void faultsKeepTheOldSlot_data();
    void faultsKeepTheOldSlot();

private:
    // The home to go back to, since a test may move HOME elsewhere.
    QString _home;
};

void SlotFilesTest::init()
{
    _home = QDir::homePath();
}

void SlotFilesTest::cleanup()
{
    const QString folder = Config::storagePath();
    // A folder left at 0555 would not let its entries be removed, so the permissions come back
    // first.
    QFile::setPermissions(folder, USUAL);
    QDir(folder).removeRecursively();
    // The folder under the test's own HOME is gone by now; the usual home is then restored and its
    // storage folder emptied as well.
    qputenv("HOME", QFile::encodeName(_home));
    QDir(Config::storagePath()).removeRecursively();
}

void SlotFilesTest::storageFolderIsMadeWithTheTab_data()
{
    QTest::addColumn<QString>("home");
    QTest::newRow("home exists") << QString();
    QTest::newRow("home and its parent missing") << QStringLiteral("/missing/home");
}

void SlotFilesTest::storageFolderIsMadeWithTheTab()
{
    QFETCH(QString, home);
    qputenv("HOME", QFile::encodeName(_home + home));
    const QString folder = Config::storagePath();
    QVERIFY(folder.startsWith(_home + home + QLatin1Char('/')));
    QVERIFY(!QFileInfo::exists(folder));
    {
        // Placed before the control, because making the control is what creates the folder and
        // could log a warning.
        WarningLog log;
        SlotFiles files;
        QVERIFY(log.lines().isEmpty());
    }
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // cleanup removes only the storage folder, so the missing parents that were made on the way
    // are removed here.
    if (!home.isEmpty())
        QDir(_home + QStringLiteral("/missing")).removeRecursively();
}

void SlotFilesTest::boardsRoundTripThroughTheirSlot_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("furnished");
    QTest::addColumn<bool>("play");
    QTest::newRow("furnished board") << QStringLiteral("football1") << true << false;
    QTest::newRow("empty board keeps its field") << QStringLiteral("futsal") << false << false;
    QTest::newRow("a play of two steps") << QStringLiteral("football1") << true << true;
}

// Saves a board to slot 2, changes field and players, loads the slot and expects the exact text
// again.
void SlotFilesTest::boardsRoundTripThroughTheirSlot()
{
    QFETCH(QString, field);
    QFETCH(bool, furnished);
    QFETCH(bool, play);
    FileTab tab(field);
    Board &board = tab.board();
    if (furnished)
        furnish(tab);
    if (play) {
        board.addStep();
        // Moves the first player in the second step only: the load must show the first step again,
        // with the player still at 200,300.
        QVERIFY(tab.fixture.drag({ 200, 300 }, { { 260, 360 }, { 320, 460 } }));
    }
    // Taken before the save, so the file is compared with the board as it was and not with
    // anything the save did to it.
    const QByteArray saved = textOf(board);
    tab.files.saveSlot(2);

    const QByteArray bytes = bytesOf(slotFile(QStringLiteral("board2.xml")));
    QCOMPARE(bytes, saved);
    QVERIFY(bytes.startsWith("<data layout=\"vertical\" size=\"full\" field=\"" + field.toUtf8()));
    if (furnished) {
        QVERIFY(bytes.contains(JAPANESE_NAME.toUtf8()));
        QVERIFY(bytes.contains("type=\"free\""));
    } else {
        QVERIFY(!bytes.contains("<object"));
    }
    QCOMPARE(bytes.contains("<play>"), play);

    // Another field and another player in between: the load brings back what was saved.
    board.changeField(QStringLiteral("Volleyball"), QStringLiteral("left"),
                      QStringLiteral("half-top"));
    QVERIFY(tab.fixture.placeMarker({ 120, 140 }, AWAY));
    tab.files.loadSlot(2);
    QCOMPARE(board.fieldName(), field);
    // Compared as strings so that a failure prints the names in readable form.
    QCOMPARE(QString::fromUtf8(textOf(board)), QString::fromUtf8(saved));
    // The board shows the first step.
    QCOMPARE(board.stepCount(), play ? 2 : 1);
    QCOMPARE(board.currentStep(), 0);
    if (furnished) {
        QCOMPARE(markersOf(board),
                 (QStringList { QStringLiteral(u"home 山田 太郎 200,300"),
                                QStringLiteral("home Hanako Private 260,420"),
                                QStringLiteral("away Keeper 500,700") }));
    } else {
        QCOMPARE(countIn(board, Board::MARKER_LAYER), 0);
    }
}

void SlotFilesTest::shorterBoardReplacesTheWholeSlot()
{
    FileTab tab;
    furnish(tab);
    tab.files.saveSlot(1);
    const QString slot = slotFile(QStringLiteral("board1.xml"));
    const qint64 longer = QFileInfo(slot).size();
    tab.files.reset();
    QVERIFY(tab.fixture.placeMarker({ 300, 300 }));
    const QByteArray shorter = textOf(tab.board());
    tab.files.saveSlot(1);
    // Bytes of the longer board left behind the new end would show up here.
    QCOMPARE(bytesOf(slot), shorter);
    // Without this the test could pass without ever having written a shorter file.
    QVERIFY(shorter.size() < longer);
}

void SlotFilesTest::loadingABoardEmptiesTheHistory()
{
    FileTab tab;
    Board &board = tab.board();
    furnish(tab);
    tab.files.saveSlot(3);
    const QByteArray saved = textOf(board);
    QVERIFY(tab.fixture.placeMarker({ 600, 900 }));
    QVERIFY(undoSteps(board) > 0);
    tab.files.loadSlot(3);
    QCOMPARE(undoSteps(board), 0);
    // With the history empty, an undo must do nothing; a step left over from before the load would
    // change the text.
    board.undo();
    QCOMPARE(textOf(board), saved);
}

// The home line-up saved and loaded into away: at the stored places, without mirroring.
void SlotFilesTest::teamGoesToTheOtherSideAsOneStep()
{
    FileTab tab;
    Board &board = tab.board();
    furnish(tab);
    tab.files.saveTeamSlot(2, HOME);
    const QByteArray team = bytesOf(slotFile(QStringLiteral("team2.xml")));
    QVERIFY(team.contains(JAPANESE_NAME.toUtf8()));
    QVERIFY(!team.contains("Keeper"));
    // Board and team slots are separate files, even when they have the same number.
    QVERIFY(!QFileInfo::exists(slotFile(QStringLiteral("board2.xml"))));

    const QStringList before = markersOf(board);
    const int steps = undoSteps(board);
    tab.files.loadTeamSlot(2, AWAY);
    QCOMPARE(markersOf(board),
             (QStringList { QStringLiteral(u"home 山田 太郎 200,300"),
                            QStringLiteral("home Hanako Private 260,420"),
                            QStringLiteral(u"away 山田 太郎 200,300"),
                            QStringLiteral("away Hanako Private 260,420") }));
    // Removing the Keeper and adding two players is one step, so the single undo below brings back
    // the old line-up whole.
    QCOMPARE(undoSteps(board), steps + 1);
    board.undo();
    QCOMPARE(markersOf(board), before);
}

void SlotFilesTest::emptyTeamFileRemovesTheChosenTeam()
{
    FileTab tab;
    Board &board = tab.board();
    furnish(tab);
    board.removeTeam(AWAY);
    // Saved from away but loaded into home: the team chosen at loading decides who is replaced,
    // and the new away player stays.
    tab.files.saveTeamSlot(3, AWAY);
    QCOMPARE(bytesOf(slotFile(QStringLiteral("team3.xml"))), QByteArray("<data />\n"));
    QVERIFY(tab.fixture.placeMarker({ 500, 700 }, AWAY));
    tab.files.loadTeamSlot(3, HOME);
    QCOMPARE(markersOf(board), QStringList { QStringLiteral("away  500,700") });
}

void SlotFilesTest::resetAndClearActOnTheBoard()
{
    FileTab tab;
    Board &board = tab.board();
    furnish(tab);
    const QByteArray drawn = textOf(board);
    tab.files.clear();
    QCOMPARE(countIn(board, Board::FREE_LAYER), 0);
    QCOMPARE(countIn(board, Board::MARKER_LAYER), 3);
    // Clearing the free drawing can be undone, while the reset further down also empties the
    // history.
    board.undo();
    QCOMPARE(textOf(board), drawn);

    tab.files.reset();
    for (const QString &layer : { Board::FILL_LAYER, Board::MARKER_LAYER, Board::LINE_LAYER,
                                  Board::TEXT_LAYER, Board::FREE_LAYER })
        QCOMPARE(countIn(board, layer), 0);
    QCOMPARE(undoSteps(board), 0);
}

void SlotFilesTest::slotsThatAreNoneDoNothing_data()
{
    // The rows pin the bounds: slots are 1 to 3, and a team must be exactly one of the two names,
    // so "Home" with a capital is none.
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("team");
    // A board document lies under this name, so a slot that misreads its bounds would find it.
    QTest::addColumn<QString>("bystander");
    QTest::newRow("board slot never saved") << Action::Load << 1 << QString() << QString();
    QTest::newRow("team slot never saved") << Action::LoadTeam << 3 << AWAY << QString();
    QTest::newRow("load board slot 0") << Action::Load << 0 << QString() << "board0.xml";
    QTest::newRow("load board slot 4") << Action::Load << 4 << QString() << "board4.xml";
    QTest::newRow("load team slot -1") << Action::LoadTeam << -1 << HOME << "team-1.xml";
    QTest::newRow("load into a team that is none") << Action::LoadTeam << 1 << "Home"
                                                   << "team1.xml";
    QTest::newRow("save board slot 0") << Action::Save << 0 << QString() << QString();
    QTest::newRow("save board slot 4") << Action::Save << 4 << QString() << QString();
    QTest::newRow("save team slot 4") << Action::SaveTeam << 4 << HOME << QString();
    QTest::newRow("save a team that is none") << Action::SaveTeam << 2 << "referee" << QString();
    QTest::newRow("save no team") << Action::SaveTeam << 2 << QString() << QString();
}

void SlotFilesTest::slotsThatAreNoneDoNothing()
{
    QFETCH(Action, action);
    QFETCH(int, slot);
    QFETCH(QString, team);
    QFETCH(QString, bystander);
    FileTab tab;
    Board &board = tab.board();
    furnish(tab);
    if (!bystander.isEmpty())
        QVERIFY(writeBytes(slotFile(bystander), playersDocument(4, 3)));
    // Taken after the bystander is written, so that file belongs to the expected state.
    const QByteArray folder = snapshot(Config::storagePath());
    const QByteArray before = textOf(board);
    const int steps = undoSteps(board);
    {
        WarningLog log;
        act(tab, action, slot, team);
        // An unused or impossible slot is not a failure and must stay silent, unlike the faults
        // further down.
        QCOMPARE(log.lines(), QStringList());
    }
    QCOMPARE(snapshot(Config::storagePath()), folder);
    QCOMPARE(textOf(board), before);
    QCOMPARE(undoSteps(board), steps);
}

// The writer that the fault table stops, kills and limits does save when left alone, and as
// nobody when the tests run as root: the faults, not the harness, keep the old slots.
void SlotFilesTest::slotWriterSavesWhenNothingStopsIt()
{
    // Making the tab creates the storage folder that the files below are written to.
    FileTab tab;
    const QString slot = slotFile(QStringLiteral("board1.xml"));
    const QString source = slotFile(QStringLiteral("board2.xml"));
    QVERIFY(writeBytes(slot, OLD_SLOT));
    QVERIFY(QFile::setPermissions(slot, WRITABLE_FILE));
    QVERIFY(writeBytes(source, playersDocument(20, 10)));
    QVERIFY(QFile::setPermissions(Config::storagePath(), OPEN_TO_ALL));
    // The same source is loaded here, so the expected bytes come from the same steps the writer
    // takes.
    tab.files.loadSlot(2);
    const QByteArray expected = textOf(tab.board());

    QProcess writer;
    startWriter(writer);
    const QString log = logOfWriter(writer);
    // Rules out both a message from logOfWriter itself and a warning about the slot.
    QVERIFY2(!log.contains(QStringLiteral("slot writer"))
                 && !log.contains(QStringLiteral("board1.xml")),
             qPrintable(log));
    QCOMPARE(bytesOf(slot), expected);
    // A write into the existing file would have kept root as its owner; nobody as owner shows that
    // the slot was replaced by a new file.
    if (geteuid() == 0)
        QCOMPARE(QFileInfo(slot).ownerId(), NOBODY_USER);
}

void SlotFilesTest::faultsKeepTheOldSlot_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QByteArray>("slotBytes");
    const QByteArray old = OLD_SLOT;
    QTest::newRow("unwritable folder: save") << Fault::UnwritableFolder << Action::Save << old;
    QTest::newRow("slot is a folder: save") << Fault::FolderAtSlot << Action::Save << old;
    QTest::newRow("slot is a folder: team save") << Fault::FolderAtSlot << Action::SaveTeam << old;
    QTest::newRow("slot is a folder: load") << Fault::FolderAtSlot << Action::Load << old;
    QTest::newRow("slot is a folder: team load") << Fault::FolderAtSlot << Action::LoadTeam << old;
    QTest::newRow("slot is a pipe: load") << Fault::PipeAtSlot << Action::Load << old;
    QTest::newRow("writer killed mid-save") << Fault::WriterKilled << Action::Save << old;
    QTest::newRow("disk full: save") << Fault::DiskFull << Action::Save << old;
    // Half of the 159 bytes is 79, which ends inside the object's opening tag.
    QTest::newRow("truncated XML: load")
        << Fault::Malformed << Action::Load << old.left(old.size() / 2);
    // Only the end of the closing tag is cut off, so the player is complete; the file must be
    // refused all the same.
    QTest::newRow("truncated XML: team load")
        << Fault::Malformed << Action::LoadTeam << old.left(old.size() - 3);
    // The length is given because a zero byte in the middle would otherwise end the text early.
    QTest::newRow("garbage bytes: load")
        << Fault::Malformed << Action::Load << QByteArray("\x89PNG\r\n\x1a\n\0\xff\xfe<da", 14);
    // An empty file is a fault and is logged, whereas a missing one counts as a slot never saved.
    QTest::newRow("empty file: load") << Fault::Malformed << Action::Load << QByteArray();
    QTest::newRow("not a board document: load")
        << Fault::Malformed << Action::Load << QByteArray("<html/>");
    // Holds a marker under the wrong root, so looking for objects without checking the root would
    // wrongly load a player.
    QTest::newRow("not a board document: team load")
        << Fault::Malformed << Action::LoadTeam
        << QByteArray("<html><object type=\"marker\" x=\"1\" y=\"2\"/></html>");
    QTest::newRow("over-large file: load") << Fault::OverLarge << Action::Load << old;
    QTest::newRow("over-large file: team load") << Fault::OverLarge << Action::LoadTeam << old;
}

// Each row lays an old slot with known bytes, then tries a save or a load that must fail.
void SlotFilesTest::faultsKeepTheOldSlot()
{
    QFETCH(Fault, fault);
    QFETCH(Action, action);
    QFETCH(QByteArray, slotBytes);
    FileTab tab;
    Board &board = tab.board();
    furnish(tab);
    const bool team = action == Action::SaveTeam || action == Action::LoadTeam;
    const QString slot
        = slotFile(team ? QStringLiteral("team1.xml") : QStringLiteral("board1.xml"));
    const QString source = slotFile(QStringLiteral("board2.xml"));
    // A function of its own because the killed writer needs the old slot laid again for every try.
    const auto layOldSlot = [&] {
        // The file inside keeps the folder from being empty, and the snapshot shows whether it
        // survived.
        if (fault == Fault::FolderAtSlot) {
            QDir().mkpath(slot);
            return writeBytes(slot + QStringLiteral("/kept.xml"), slotBytes);
        }
        if (fault == Fault::PipeAtSlot)
            return ::mkfifo(QFile::encodeName(slot).constData(), 0644) == 0;
        if (!writeBytes(slot, slotBytes) || !QFile::setPermissions(slot, WRITABLE_FILE))
            return false;
        // Sparse, so cheap: a board document trailed by zeros past the largest board read.
        return fault != Fault::OverLarge || QFile::resize(slot, DocumentText::MAX_BYTES + 1);
    };
    QVERIFY(layOldSlot());
    const QByteArray slotBefore = snapshot(slot);
    const QByteArray boardBefore = textOf(board);
    const int steps = undoSteps(board);

    QProcess writer;
    QString log;
    switch (fault) {
    case Fault::UnwritableFolder:
        QVERIFY(writeBytes(source, playersDocument(20, 10)));
        // The source has to be in place first: after this nobody but root can add a file to the
        // folder.
        QVERIFY(QFile::setPermissions(Config::storagePath(), READ_ONLY));
        startWriter(writer);
        log = logOfWriter(writer);
        break;
    case Fault::DiskFull: {
        const QByteArray document = playersDocument(200, 40);
        QVERIFY(writeBytes(source, document));
        QVERIFY(QFile::setPermissions(Config::storagePath(), OPEN_TO_ALL));
        // The limit is a quarter of the source, so saving the 200 players breaks off partway
        // through the file.
        startWriter(writer, { QString::number(document.size() / 4) });
        log = logOfWriter(writer);
        break;
    }
    case Fault::WriterKilled: {
        QVERIFY(QFile::setPermissions(Config::storagePath(), OPEN_TO_ALL));
        Race race = Race::Finished;
        // A save that ends before the test sees it gets a larger board, a few times over.
        for (int players = 2000; players <= 32000 && race == Race::Finished; players *= 4) {
            // A save that ended before it was stopped has replaced the slot, so the old bytes are
            // put back before the next try with four times the players: 2000, 8000, then 32000.
            QVERIFY(layOldSlot());
            QVERIFY(writeBytes(source, playersDocument(players, 1000)));
            startWriter(writer);
            race = killWriterMidSave(writer, slot, source);
            if (race == Race::Finished)
                qWarning("the save of %d players ended before it could be stopped", players);
        }
        QVERIFY2(race != Race::TimedOut, "the slot writer never opened its temporary file");
        QVERIFY2(race == Race::Caught, "every save ended before it could be stopped");
        break;
    }
    case Fault::FolderAtSlot:
    case Fault::PipeAtSlot:
    case Fault::Malformed:
    case Fault::OverLarge: {
        WarningLog warnings;
        act(tab, action, 1);
        log = warnings.lines().join(QLatin1Char('\n'));
        break;
    }
    }
    // A check that failed inside furnish returned only from there, so the test has to be ended
    // here.
    if (QTest::currentTestFailed())
        return;

    // The writer's faults are judged by the same three comparisons; for those the board in this
    // process was never touched.
    QCOMPARE(snapshot(slot), slotBefore);
    QCOMPARE(textOf(board), boardBefore);
    QCOMPARE(undoSteps(board), steps);
    // A killed writer says nothing; every other failure says one line.
    if (fault != Fault::WriterKilled)
        expectOneLineAbout(log, slot);
}

// The test binary is its own slot writer: the fault table needs a process it can stop and kill.
int main(int argc, char **argv)
{
    // Decided before a new home is made, because the writer must keep the HOME that startWriter
    // gave it.
    if (argc > 1 && qstrcmp(argv[1], SLOT_WRITER) == 0)
        return runSlotWriter(argc, argv);

    // Every slot lives under this home; the writer, as nobody, must be able to reach it.
    QTemporaryDir home;
    // QTemporaryDir makes its folder for the owner alone; 0755 lets nobody pass through it.
    if (!home.isValid() || !QFile::setPermissions(home.path(), USUAL))
        return EXIT_FAILURE;
    qputenv("HOME", QFile::encodeName(home.path()));

    QApplication application(argc, argv);
    // A fixed font resolution keeps text sizes independent of the screen the tests run on.
    application.setAttribute(Qt::AA_Use96Dpi, true);
    SlotFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_slotfiles.moc"
