/*
 * Saves boards and teams into numbered slots, loads them back and makes a PDF session sheet,
 * working through the data tabs as a coach would and then checking the files, the labels on a
 * slot's row and the undo count. The environment variable HOME points into a temporary folder, and
 * the storage folder is removed before each row, so slots start out empty. Most tests furnish a
 * board first, reach the tab through BoardFileTab or teamFileControl, and compare whole documents
 * as bytes. The test of failed saves moves HOME onto a faulty place, and init puts it back for the
 * next row.
 */
#include "support/FileBytes.h"
#include "support/HomeFixture.h"
#include "support/SmallDisk.h"

#include "pitchnote/Config.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/Lang.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/commands/CommandInvoker.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/portraits/FileControl.h"
#include "pitchnote/portraits/MarkerList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using pitchnote::Config;
using pitchnote::DocumentText;
using pitchnote::boards::Board;
using pitchnote::frames::MarkerFrame;
using pitchnote::portraits::FileControl;
using pitchnote::portraits::MarkerList;
using pitchnote::testing::HomeFixture;
using pitchnote::testing::SmallDisk;

namespace {

using pitchnote::testing::bytesOf;
using pitchnote::testing::writeBytes;

const QString HOME = pitchnote::figures::Marker::HOME_TEAM;
const QString AWAY = pitchnote::figures::Marker::AWAY_TEAM;

// Null when the press or the release was refused.
[[nodiscard]] MarkerFrame *place(HomeFixture &home, const QPointF &at, const QString &team,
                                 const QString &name)
{
    // The press under the marker action is expected to leave the new marker selected, which is how
    // it is found. Team and name are set while the press is still held, before the release.
    Board &board = home.board();
    board.changeAction(Board::MARKER_ACTION);
    if (!home.press(at))
        return nullptr;
    // Null when nothing, or a frame of another kind, is selected. The release still follows, so
    // the press is not left hanging, and the caller's QVERIFY then fails on the null.
    auto *marker = dynamic_cast<MarkerFrame *>(board.selectedFrame());
    if (marker) {
        marker->setProperty(QStringLiteral("team"), team);
        marker->setProperty(QStringLiteral("playerName"), name);
    }
    if (!home.release(at))
        return nullptr;
    // Back to moving, so that later taps on the board do not place more markers.
    board.changeAction(Board::MOVE_ACTION);
    home.settle();
    return marker;
}

// Two home players, one away and a stroke of free drawing.
void furnish(HomeFixture &home)
{
    // Other tests rely on these figures: three markers in all, two of them at home, and the home
    // points 200, 300 and 260, 420 in this order.
    QVERIFY(place(home, { 200, 300 }, HOME, QStringLiteral(u"山田 太郎")));
    QVERIFY(place(home, { 260, 420 }, HOME, QStringLiteral("Kaito")));
    QVERIFY(place(home, { 500, 700 }, AWAY, QStringLiteral("Keeper")));
    home.board().changeAction(Board::FREE_ACTION);
    QVERIFY(home.drag({ 100, 800 }, { { 150, 820 }, { 200, 860 } }));
    home.board().changeAction(Board::MOVE_ACTION);
    home.settle();
}

// Two boards count as equal when their written documents match byte for byte.
QByteArray documentOf(Board &board)
{
    return DocumentText::write(*board.getData());
}

// Counts the markers of both teams but not the free stroke, so a furnished board gives 3. The cast
// to int matches the type of the expected values, as QCOMPARE wants one type on both sides.
int markerCount(Board &board)
{
    return int(board.layer()->frameLayer(Board::MARKER_LAYER)->frames().size());
}

// Only steps that can be undone are counted, so an undo lowers the number.
int steps(Board &board)
{
    return board.layer()->commandInvoker().undoCount();
}

// The board file tab, shown in a window of its own beside the home screen, acting on its board.
// The board file tab where the coach finds it: the footer's "file", then the data tab.
struct BoardFileTab
{
    // The widgets are looked up before the tab is opened, so they have to exist while the panel is
    // still hidden. Only a reference to the fixture is kept, so the fixture must outlive this
    // object.
    explicit BoardFileTab(HomeFixture &screen)
        : home(screen)
        , field(home.find(QStringLiteral("portraitField")))
        , tab(field->findChild<FileControl *>())
    {
        QVERIFY(open());
    }

    [[nodiscard]] bool open()
    {
        // The tab is searched for inside the field panel because the team screen is also worked
        // through a tab called dataGroupTab.
        return home.tapFooter(QStringLiteral("file"))
            && home.click(field->findChild<QWidget *>(QStringLiteral("dataGroupTab")));
    }

    // Null when no child has both this name and this type, so the type asked for must fit the
    // widget.
    template<typename Control = QWidget> Control *control(const QString &name)
    {
        return tab->findChild<Control *>(name);
    }
    [[nodiscard]] bool click(const QString &name) { return home.click(control(name)); }
    // Away and back, as a coach leaves the tab for another and returns.
    void leaveAndReturn()
    {
        QVERIFY(home.click(field->findChild<QWidget *>(QStringLiteral("fieldGroupTab"))));
        QVERIFY(home.click(field->findChild<QWidget *>(QStringLiteral("dataGroupTab"))));
    }

    // Members are initialised in the order declared: field is found through home and tab through
    // field, so these lines must keep their order.
    HomeFixture &home;
    QWidget *field = nullptr;
    FileControl *tab = nullptr;
};

// The board's tab uses names such as save1 too, so the search starts at the team panel and cannot
// return the board's button.
QWidget *teamFileControl(HomeFixture &home, const QString &name)
{
    return home.find(QStringLiteral("portraitTeam"))->findChild<QWidget *>(name);
}

// An old slot as an earlier evening left it.
const QByteArray OLD_SLOT = "<data layout=\"left\" size=\"full\" field=\"futsal\" />\n";

// Hidden and system entries are included so that a stray temporary file or a dangling link shows
// up in a comparison of the folder before and after.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

// The first two need the small disk to be mounted; the last works with an ordinary file alone.
enum class Fault { DiskFull, ReadOnlyFolder, FolderUnderAFile };

} // namespace

// Lets QTest carry a Fault in a data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Fault)

class FileTabsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void boardComesBackFromItsSlot();
    void resetTakesASecondTap_data();
    void resetTakesASecondTap();
    void teamLoadsIntoTheOtherTeamAsOneStep();
    void neverSavedSlotLoadsNothing_data();
    void neverSavedSlotLoadsNothing();
    void saveReplacesALinkInTheSlot_data();
    void saveReplacesALinkInTheSlot();
    void failedSaveSaysWhyOnItsRow_data();
    void failedSaveSaysWhyOnItsRow();
    void sessionSheetGoesToDocuments();

private:
    // One folder serves the whole run and is deleted with the test object.
    QTemporaryDir _home;
};

void FileTabsTest::initTestCase()
{
    QVERIFY(_home.isValid());
    qputenv("HOME", QFile::encodeName(_home.path()));
}

void FileTabsTest::init()
{
    // Set again for each row because failedSaveSaysWhyOnItsRow points HOME elsewhere and may stop
    // early.
    qputenv("HOME", QFile::encodeName(_home.path()));
    Config::setLang(QStringLiteral("en"));
    // Comes after HOME is restored, so that the folder removed is the one the next test will use.
    QDir(Config::storagePath()).removeRecursively();
}

void FileTabsTest::boardComesBackFromItsSlot()
{
    HomeFixture home;
    furnish(home);
    BoardFileTab files(home);
    // Taken before the save and the reset, so the loaded board is measured against the one the
    // coach had.
    const QByteArray saved = documentOf(home.board());
    QCOMPARE(files.control<QLabel>(QStringLiteral("slot1Status"))->text(), QStringLiteral("Empty"));

    QVERIFY(files.click(QStringLiteral("save1")));
    // The slot now says it holds a board, and saving again would replace it.
    QVERIFY(files.control<QLabel>(QStringLiteral("slot1Status"))->text().startsWith("Saved"));
    QCOMPARE(files.control<QPushButton>(QStringLiteral("save1"))->text(),
             QStringLiteral("Overwrite"));
    QCOMPARE(files.control<QLabel>(QStringLiteral("slot2Status"))->text(), QStringLiteral("Empty"));

    QVERIFY(files.click(QStringLiteral("reset")));
    QVERIFY(files.click(QStringLiteral("reset")));
    // The board has to be empty here, or the load below could do nothing and still seem to work.
    QCOMPARE(markerCount(home.board()), 0);

    QVERIFY(files.click(QStringLiteral("load1")));
    QCOMPARE(documentOf(home.board()), saved);
    QCOMPARE(markerCount(home.board()), 3);
    // Loading a board leaves nothing to undo, unlike loading a team, which adds one step.
    QCOMPARE(steps(home.board()), 0);
}

void FileTabsTest::resetTakesASecondTap_data()
{
    // The last row taps twice like the second, yet keeps its 3 markers: leaving the tab makes the
    // button forget the first tap, so the next one only asks again.
    QTest::addColumn<int>("taps");
    QTest::addColumn<bool>("closedBetween");
    QTest::addColumn<int>("markersLeft");
    QTest::newRow("one tap") << 1 << false << 3;
    QTest::newRow("two taps") << 2 << false << 0;
    QTest::newRow("tab closed between the taps") << 2 << true << 3;
}

void FileTabsTest::resetTakesASecondTap()
{
    QFETCH(int, taps);
    QFETCH(bool, closedBetween);
    QFETCH(int, markersLeft);
    HomeFixture home;
    furnish(home);
    BoardFileTab files(home);
    const int before = steps(home.board());

    QVERIFY(files.click(QStringLiteral("reset")));
    QCOMPARE(files.control<QPushButton>(QStringLiteral("reset"))->text(),
             QStringLiteral("Tap again to reset"));
    if (closedBetween)
        files.leaveAndReturn();
    if (taps > 1)
        QVERIFY(files.click(QStringLiteral("reset")));

    QCOMPARE(markerCount(home.board()), markersLeft);
    // Markers left over mean that no reset took place, so the steps must be as before; a reset
    // that emptied the board clears the undo steps too.
    QCOMPARE(steps(home.board()), markersLeft ? before : 0);
}

void FileTabsTest::teamLoadsIntoTheOtherTeamAsOneStep()
{
    HomeFixture home;
    furnish(home);
    Board &board = home.board();
    QVERIFY(home.tapFooter(QStringLiteral("team")));
    QVERIFY(home.click(QStringLiteral("dataGroupTab")));
    // Saves the home team with its two players; the choice of the away team comes only afterwards,
    // so the load puts the same slot into the other team.
    QVERIFY(home.click(teamFileControl(home, QStringLiteral("save1"))));

    QVERIFY(home.clickChoice(QStringLiteral("team"), AWAY));
    const int before = steps(board);
    QVERIFY(home.click(teamFileControl(home, QStringLiteral("load1"))));

    // One away player goes and two arrive, but the coach sees a single step.
    QCOMPARE(steps(board), before + 1);
    const QList<MarkerFrame *> away = board.getMarkerList(AWAY);
    // Keeper is replaced and not joined, so there are 2 players and not 3, at the points where
    // furnish placed the home team.
    QCOMPARE(away.size(), 2);
    QCOMPARE(away[0]->point(), QPointF(200, 300));
    QCOMPARE(away[1]->point(), QPointF(260, 420));
    QCOMPARE(away[1]->getProperty(QStringLiteral("playerName")).toString(),
             QStringLiteral("Kaito"));
    QCOMPARE(board.getMarkerList(HOME).size(), 2);
    QCOMPARE(home.find<MarkerList>(QStringLiteral("awayList"))->count(), 2);

    // A single undo brings back the one away player, while the home team stays at 2 throughout.
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    QCOMPARE(board.getMarkerList(AWAY).size(), 1);
    QCOMPARE(board.getMarkerList(HOME).size(), 2);
}

void FileTabsTest::neverSavedSlotLoadsNothing_data()
{
    QTest::addColumn<bool>("team");
    QTest::addColumn<QString>("load");
    QTest::newRow("board slot 2") << false << "load2";
    QTest::newRow("team slot 3") << true << "load3";
}

void FileTabsTest::neverSavedSlotLoadsNothing()
{
    QFETCH(bool, team);
    QFETCH(QString, load);
    HomeFixture home;
    furnish(home);
    BoardFileTab files(home);
    // Slot 1 is filled for the board and for the team, so a load that reached for the wrong slot
    // would find something to bring in.
    QVERIFY(files.click(QStringLiteral("save1")));
    QVERIFY(home.tapFooter(QStringLiteral("team")));
    QVERIFY(home.click(QStringLiteral("dataGroupTab")));
    QVERIFY(home.click(teamFileControl(home, QStringLiteral("save1"))));
    const QByteArray before = documentOf(home.board());
    // Loading the board from slot 1 by mistake could give the same bytes, so the undo steps are
    // compared as well.
    const int stepsBefore = steps(home.board());

    // Saving the team left its panel open, so the board row has to go back to the field panel
    // first.
    if (!team)
        QVERIFY(files.open());
    QWidget *button = team ? teamFileControl(home, load) : files.control(load);
    // The slot says it is empty and offers nothing to load.
    QVERIFY(!button->isEnabled());
    // The click counts as delivered although the button is disabled; what matters is that nothing
    // changes after it.
    QVERIFY(home.click(button));

    QCOMPARE(documentOf(home.board()), before);
    QCOMPARE(steps(home.board()), stepsBefore);
}

// Each kind of slot is tried with a link to a real file and with one that leads nowhere, where a
// save that followed the link would create the target.
void FileTabsTest::saveReplacesALinkInTheSlot_data()
{
    QTest::addColumn<bool>("team");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("board slot linked to a file") << false << 3 << true;
    QTest::newRow("board slot linked to no file") << false << 2 << false;
    QTest::newRow("team slot linked to a file") << true << 1 << true;
    QTest::newRow("team slot linked to no file") << true << 3 << false;
}

// A link in a slot's place is replaced by the saved file; what it pointed at, inside the
// folder or not, stays as it was.
void FileTabsTest::saveReplacesALinkInTheSlot()
{
    QFETCH(bool, team);
    QFETCH(int, slot);
    QFETCH(bool, targetExists);
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString target = outside.filePath(QStringLiteral("elsewhere.xml"));
    if (targetExists)
        QVERIFY(writeBytes(target, OLD_SLOT));
    // Listed after the target is written, so it holds elsewhere.xml in the rows with a target and
    // nothing in the others.
    const QStringList outsideBefore = entriesOf(outside.path());

    HomeFixture home;
    furnish(home);
    Board &board = home.board();
    const QString number = QString::number(slot);
    const QString slotPath = Config::storagePath() + QLatin1Char('/')
        + (team ? QStringLiteral("team") : QStringLiteral("board")) + number
        + QStringLiteral(".xml");
    // The link stands in the slot before any save. QFile::link makes no folders, so the storage
    // folder has to exist by now.
    QVERIFY(QFile::link(target, slotPath));

    QByteArray expected;
    if (team) {
        QVERIFY(home.tapFooter(QStringLiteral("team")));
        QVERIFY(home.click(QStringLiteral("dataGroupTab")));
        // The team is chosen outright so that the panel saves the same side that getTeamData is
        // asked for.
        QVERIFY(home.clickChoice(QStringLiteral("team"), HOME));
        expected = DocumentText::write(*board.getTeamData(HOME));
        QVERIFY(home.click(teamFileControl(home, QStringLiteral("save") + number)));
    } else {
        BoardFileTab files(home);
        expected = documentOf(board);
        QVERIFY(files.click(QStringLiteral("save") + number));
    }

    const QFileInfo saved(slotPath);
    // Asked apart from isFile, which follows a link and would also accept one that leads to a
    // file.
    QVERIFY(!saved.isSymbolicLink());
    QVERIFY(saved.isFile());
    QCOMPARE(bytesOf(slotPath), expected);
    QCOMPARE(entriesOf(outside.path()), outsideBefore);
    // Where there was no target, bytesOf has to answer "missing", which shows that the save did
    // not create one through the link.
    QCOMPARE(bytesOf(target), targetExists ? OLD_SLOT : QByteArray("missing"));
}

// Three faults in two languages make six rows. A read-only folder and one that cannot be made
// share a message; a full disk has its own.
void FileTabsTest::failedSaveSaysWhyOnItsRow_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("message");
    const QString full = QStringLiteral("Not saved: the disk is full.");
    const QString fullInJapanese
        = QStringLiteral(u"保存できませんでした：ディスクがいっぱいです。");
    const QString folder = QStringLiteral("Not saved: the folder cannot be written to.");
    const QString folderInJapanese
        = QStringLiteral(u"保存できませんでした：フォルダーに書き込めません。");
    QTest::newRow("disk full") << Fault::DiskFull << "en" << full;
    QTest::newRow("disk full, in Japanese") << Fault::DiskFull << "ja" << fullInJapanese;
    QTest::newRow("read-only folder") << Fault::ReadOnlyFolder << "en" << folder;
    QTest::newRow("read-only folder, in Japanese")
        << Fault::ReadOnlyFolder << "ja" << folderInJapanese;
    // A folder that cannot be made stops root too, on any machine.
    QTest::newRow("folder under a plain file") << Fault::FolderUnderAFile << "en" << folder;
    QTest::newRow("folder under a plain file, in Japanese")
        << Fault::FolderUnderAFile << "ja" << folderInJapanese;
}

// The old slot stays whole, and its row says the save failed and why, beside the time of the
// version that really is on disk; once the fault is gone the next save goes through.
void FileTabsTest::failedSaveSaysWhyOnItsRow()
{
    QFETCH(Fault, fault);
    QFETCH(QString, lang);
    QFETCH(QString, message);
    Config::setLang(lang);
    SmallDisk disk;
    QTemporaryDir scratch;
    const QString plainFile = scratch.filePath(QStringLiteral("plain-file"));
    // With a plain file as HOME no folder can be made beneath it, so the save has no place to
    // write and there is no old slot.
    if (fault == Fault::FolderUnderAFile) {
        QVERIFY(writeBytes(plainFile, "no folder"));
        qputenv("HOME", QFile::encodeName(plainFile));
    } else {
        // Where the small disk could not be mounted, the row is skipped with the reason and does
        // not fail.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        qputenv("HOME", QFile::encodeName(disk.path()));
        QVERIFY(QDir().mkpath(Config::storagePath()));
        // The old slot goes in while the disk still takes writes; the fault is switched on only
        // after it.
        QVERIFY(writeBytes(Config::storagePath() + QStringLiteral("/board1.xml"), OLD_SLOT));
        QVERIFY(fault == Fault::DiskFull ? disk.fill() : disk.setReadOnly(true));
    }
    const QString slot = Config::storagePath() + QStringLiteral("/board1.xml");
    // Holds the old slot's bytes for the disk faults and the answer for an absent file in the
    // other case, so one comparison serves both.
    const QByteArray before = bytesOf(slot);

    HomeFixture home;
    // A board of a few hundred bytes: a disk that refuses it refuses it at the commit.
    QVERIFY(place(home, { 200, 300 }, HOME, QStringLiteral("Kaito")));
    BoardFileTab files(home);
    auto *status = files.control<QLabel>(QStringLiteral("slot1Status"));
    auto *problem = files.control<QLabel>(QStringLiteral("slot1Problem"));
    auto *save = files.control<QPushButton>(QStringLiteral("save1"));
    // Remembered as shown and not spelled out, since the texts differ with the language and with
    // whether an old slot exists.
    const QString statusBefore = status->text();
    const QString saveBefore = save->text();
    QVERIFY(!problem->isVisible());

    QVERIFY(files.click(QStringLiteral("save1")));
    // A save that wrote straight into the slot could leave it cut short on a full disk; the old
    // bytes must survive.
    QCOMPARE(bytesOf(slot), before);
    QVERIFY(problem->isVisible());
    QCOMPARE(problem->text(), message);
    QCOMPARE(status->text(), statusBefore);
    QCOMPARE(save->text(), saveBefore);
    // The coach who looks away and comes back still reads it.
    files.leaveAndReturn();
    QVERIFY(problem->isVisible());

    // Each fault is undone in its own way: the plain file is removed so that a folder can take its
    // place, the disk is emptied or made writable.
    if (fault == Fault::FolderUnderAFile)
        QVERIFY(QFile::remove(plainFile));
    else
        QVERIFY(fault == Fault::DiskFull ? disk.empty() : disk.setReadOnly(false));
    QVERIFY(files.click(QStringLiteral("save1")));
    QCOMPARE(bytesOf(slot), documentOf(home.board()));
    // A save that succeeds has to take the old message away, or the row would report a failure
    // beside a fresh time.
    QVERIFY(!problem->isVisible());
    QVERIFY(status->text().startsWith(pitchnote::Lang::text("Saved", "保存")));
    QCOMPARE(save->text(), pitchnote::Lang::text("Overwrite", "上書き"));
}

// A saved slot and the board as it shows, one a page under the coach's title, land in the
// Documents folder; with no board ticked the tab says it made none.
void FileTabsTest::sessionSheetGoesToDocuments()
{
    HomeFixture home;
    furnish(home);
    BoardFileTab files(home);
    QVERIFY(files.click(QStringLiteral("save2")));
    // This tap ticks the saved slot. The current board is not tapped, yet two pages are expected,
    // so it has to be ticked from the start.
    QVERIFY(files.click(QStringLiteral("sheetBoard2")));
    QVERIFY(home.clickChoice(QStringLiteral("sheetPerPage"), 1));
    auto *title = files.control<QLineEdit>(QStringLiteral("sheetTitle"));
    QVERIFY(home.click(title));
    QTest::keyClicks(title, QStringLiteral("Tuesday"));
    QVERIFY(files.click(QStringLiteral("sheetSave")));

    const QDir documents(QDir(_home.path()).filePath(QStringLiteral("Documents")));
    const QStringList sheets = documents.entryList({ QStringLiteral("*.pdf") }, QDir::Files);
    QCOMPARE(sheets.size(), 1);
    auto *result = files.control<QLabel>(QStringLiteral("sheetResult"));
    QVERIFY(result->isVisible());
    QCOMPARE(result->text(), QStringLiteral("Saved in Documents: ") + sheets.constFirst());
    QProcess info;
    // Needs the pdfinfo tool on the machine; if it cannot start, waitForFinished returns false and
    // the test fails.
    info.start(QStringLiteral("pdfinfo"), { documents.filePath(sheets.constFirst()) });
    QVERIFY(info.waitForFinished(60'000));
    const QString said = QString::fromUtf8(info.readAllStandardOutput());
    // The line end after the 2 keeps a count such as 20 from matching.
    QVERIFY2(said.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(said));
    // pdfinfo prints a document's properties and not its page text, so this finds the title among
    // the properties.
    QVERIFY(said.contains(QStringLiteral("Tuesday")));

    // Second taps take both ticks away, leaving no board for the sheet.
    QVERIFY(files.click(QStringLiteral("sheetBoard2")));
    QVERIFY(files.click(QStringLiteral("sheetCurrent")));
    QVERIFY(files.click(QStringLiteral("sheetSave")));
    QCOMPARE(result->text(), QStringLiteral("The session sheet could not be saved."));
    // Still the one file from the first save, so the refused sheet left no PDF behind.
    QCOMPARE(documents.entryList({ QStringLiteral("*.pdf") }, QDir::Files).size(), 1);
}

QTEST_MAIN(FileTabsTest)
#include "tst_filetabs.moc"
