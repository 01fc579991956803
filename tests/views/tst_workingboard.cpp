#include "support/FileBytes.h"
#include "support/HomeFixture.h"
#include "support/SmallDisk.h"
#include "support/WarningLog.h"

#include "pitchnote/Config.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/commands/CommandInvoker.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/portraits/MarkerList.h"
#include "pitchnote/views/WorkingBoard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using pitchnote::Config;
using pitchnote::DocumentText;
using pitchnote::boards::Board;
using pitchnote::testing::HomeFixture;
using pitchnote::testing::SmallDisk;
using pitchnote::testing::WarningLog;
using pitchnote::views::WorkingBoard;

namespace {

using pitchnote::testing::bytesOf;
using pitchnote::testing::writeBytes;

// The private arguments that turn the test binary into the app, as Main builds it: one that
// makes steps and then runs until it is killed, one that says what it brought back.
const char *const STEPPING_APP = "--stepping-app";
const char *const RESTORED_APP = "--restored-app";
constexpr int APP_TIMEOUT_MS = 120000;
// The promise: a step is on disk within a second, whatever happens to the app then.
constexpr int KEPT_WITHIN_MS = 1000;

const QString HOME = pitchnote::figures::Marker::HOME_TEAM;
const QString FIELD_TYPE = QStringLiteral("fieldType");
const QString FIELD_SIZE = QStringLiteral("fieldSize");
const QString FIELD_LAYOUT = QStringLiteral("fieldLayout");

// A futsal court's half, turned left, with one player: nothing like the start-up board.
const QByteArray KEPT_BOARD = "<data layout=\"left\" size=\"half-top\" field=\"futsal\">\n"
                              "  <object type=\"marker\" x=\"120\" y=\"140\">\n"
                              "    <number>7</number>\n"
                              "    <name>Kept</name>\n"
                              "  </object>\n"
                              "</data>\n";

QByteArray kept()
{
    return bytesOf(WorkingBoard::path());
}

QByteArray documentOf(Board &board)
{
    return DocumentText::write(*board.getData());
}

int markerCount(Board &board)
{
    return board.layer()->frameLayer(Board::MARKER_LAYER)->count();
}

QStringList storageEntries()
{
    return QDir(Config::storagePath())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The home screen as the app starts it: the kept board brought back, every step kept.
struct KeepingHome
{
    KeepingHome()
    {
        home.view().keepWorkingBoard();
        home.settle();
    }

    Board &board() const { return home.board(); }

    HomeFixture home;
};

// A player placed with the marker tool, then back to moving, as a coach does.
bool placePlayer(HomeFixture &home, const QPointF &at)
{
    if (!home.chooseTool(Board::MARKER_ACTION))
        return false;
    return home.tap(at) && home.tapFooter(pitchnote::views::HomeView::HOME);
}

bool chooseOnFieldPanel(HomeFixture &home, const QString &tab, const QString &group,
                        const QString &value)
{
    return home.tapFooter(pitchnote::views::HomeView::FILE) && home.click(tab)
        && home.clickChoice(group, value) && home.tapFooter(pitchnote::views::HomeView::HOME);
}

enum class Step {
    PlacePlayer,
    DragPlayer,
    Undo,
    Redo,
    ChooseField,
    ChooseSize,
    ChooseLayout,
    Reset,
    AddStep,
    DragInAddedStep
};

// The step as the coach takes it: gestures on the board, the header's captions, the panels.
bool take(HomeFixture &home, Step step)
{
    switch (step) {
    case Step::PlacePlayer:
        return placePlayer(home, { 420, 620 });
    case Step::DragPlayer:
        return home.drag({ 200, 300 }, { { 230, 330 }, { 300, 420 } });
    case Step::Undo:
        return home.click(QStringLiteral("undoCaption"));
    case Step::Redo:
        return home.click(QStringLiteral("redoCaption"));
    case Step::ChooseField:
        return chooseOnFieldPanel(home, QStringLiteral("fieldGroupTab"), FIELD_TYPE,
                                  QStringLiteral("futsal"));
    case Step::ChooseSize:
        return chooseOnFieldPanel(home, QStringLiteral("layoutGroupTab"), FIELD_SIZE,
                                  QStringLiteral("attacking-third"));
    case Step::ChooseLayout:
        return chooseOnFieldPanel(home, QStringLiteral("layoutGroupTab"), FIELD_LAYOUT,
                                  QStringLiteral("left"));
    case Step::Reset:
        return home.tapFooter(pitchnote::views::HomeView::FILE)
            && home.click(QStringLiteral("dataGroupTab")) && home.click(QStringLiteral("reset"))
            && home.click(QStringLiteral("reset"))
            && home.tapFooter(pitchnote::views::HomeView::HOME);
    case Step::AddStep:
        home.board().addStep();
        return home.board().stepCount() == 2;
    case Step::DragInAddedStep:
        return take(home, Step::AddStep) && take(home, Step::DragPlayer);
    }
    return false;
}

void printLine(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The app that the kill test kills: a player and another field, then it runs until killed,
// having said what its board holds.
int runSteppingApp()
{
    HomeFixture home;
    home.view().keepWorkingBoard();
    if (!placePlayer(home, { 200, 300 })
        || !chooseOnFieldPanel(home, QStringLiteral("fieldGroupTab"), FIELD_TYPE,
                               QStringLiteral("Volleyball"))
        || !chooseOnFieldPanel(home, QStringLiteral("layoutGroupTab"), FIELD_LAYOUT,
                               QStringLiteral("right")))
        return EXIT_FAILURE;
    printLine(documentOf(home.board()).toBase64());
    return QApplication::exec();
}

int runRestoredApp()
{
    HomeFixture home;
    home.view().keepWorkingBoard();
    printLine(documentOf(home.board()).toBase64());
    return EXIT_SUCCESS;
}

QProcessEnvironment appEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QDir::homePath());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// The first line the app prints, decoded; waits at most APP_TIMEOUT_MS for it.
QByteArray firstLineOf(QProcess &app)
{
    while (!app.canReadLine()) {
        if (!app.waitForReadyRead(APP_TIMEOUT_MS))
            return "no line";
    }
    return QByteArray::fromBase64(app.readLine().trimmed());
}

} // namespace

Q_DECLARE_METATYPE(Step)

class WorkingBoardTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyStepIsKeptAndComesBack_data();
    void everyStepIsKeptAndComesBack();
    void keepingWaitsTillTheGestureIsOver();
    void closingKeepsAStepStillWaiting();
    void keepingLeavesAPendingEditAlone();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void linkInItsPlaceIsReplaced();
    void fullDiskIsToldOnceAndLosesNothing();
    void killedAppLosesNothing();
    void appSetsADamagedFileAside();
    void panelsShowTheBoardBroughtBackAtStart();

private:
    QString _home;
};

void WorkingBoardTest::init()
{
    _home = QDir::homePath();
    QDir(Config::storagePath()).removeRecursively();
    // Any word about the working board but the ones a test expects is a fault.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("working board|working\\.xml")));
}

void WorkingBoardTest::cleanup()
{
    qputenv("HOME", QFile::encodeName(_home));
    QDir(Config::storagePath()).removeRecursively();
}

void WorkingBoardTest::everyStepIsKeptAndComesBack_data()
{
    QTest::addColumn<Step>("step");
    QTest::newRow("a player placed") << Step::PlacePlayer;
    QTest::newRow("a player dragged") << Step::DragPlayer;
    QTest::newRow("undo") << Step::Undo;
    QTest::newRow("redo") << Step::Redo;
    QTest::newRow("a field chosen") << Step::ChooseField;
    QTest::newRow("a part of the field chosen") << Step::ChooseSize;
    QTest::newRow("a direction chosen") << Step::ChooseLayout;
    QTest::newRow("reset") << Step::Reset;
    QTest::newRow("a step added") << Step::AddStep;
    QTest::newRow("a player dragged in an added step") << Step::DragInAddedStep;
}

// Each step is on disk within a second; the next start shows that board, field, part and
// direction included, with its panel choices, and an empty history.
void WorkingBoardTest::everyStepIsKeptAndComesBack()
{
    QFETCH(Step, step);
    QByteArray afterStep;
    QString field;
    QString size;
    QString layout;
    {
        KeepingHome app;
        QVERIFY(placePlayer(app.home, { 200, 300 }));
        QVERIFY(placePlayer(app.home, { 500, 700 }));
        // Something to redo.
        if (step == Step::Redo)
            QVERIFY(take(app.home, Step::Undo));
        QTRY_COMPARE_WITH_TIMEOUT(kept(), documentOf(app.board()), KEPT_WITHIN_MS);
        const QByteArray before = kept();

        QVERIFY(take(app.home, step));
        afterStep = documentOf(app.board());
        QVERIFY(afterStep != before);
        QTRY_COMPARE_WITH_TIMEOUT(kept(), afterStep, KEPT_WITHIN_MS);
        field = app.board().fieldName();
        size = app.board().fieldSize();
        layout = app.board().fieldLayout();
    }

    KeepingHome next;
    Board &board = next.board();
    QCOMPARE(documentOf(board), afterStep);
    QCOMPARE(board.fieldName(), field);
    QCOMPARE(board.fieldSize(), size);
    QCOMPARE(board.fieldLayout(), layout);
    QVERIFY(next.home.choice(FIELD_TYPE, field)->isChecked());
    QVERIFY(next.home.choice(FIELD_SIZE, size)->isChecked());
    QVERIFY(next.home.choice(FIELD_LAYOUT, layout)->isChecked());
    QCOMPARE(board.layer()->commandInvoker().undoCount(), 0);
    // Starting writes nothing: the file is what the last step left.
    QCOMPARE(kept(), afterStep);
}

// The release records the step and returns without writing it; the write follows, and a
// gesture held meanwhile puts it off but loses nothing.
void WorkingBoardTest::keepingWaitsTillTheGestureIsOver()
{
    KeepingHome app;
    QVERIFY(placePlayer(app.home, { 200, 300 }));
    QTRY_COMPARE_WITH_TIMEOUT(kept(), documentOf(app.board()), KEPT_WITHIN_MS);
    const QByteArray before = kept();

    QVERIFY(app.home.press({ 200, 300 }));
    QVERIFY(app.home.move({ 260, 380 }));
    QVERIFY(app.home.release({ 320, 460 }));
    QCOMPARE(kept(), before);
    const QByteArray moved = documentOf(app.board());
    QVERIFY(moved != before);
    // The next touch holds the player without moving it while the write is due.
    const QPointF player
        = app.board().layer()->frameLayer(Board::MARKER_LAYER)->frameAt(0)->point();
    QVERIFY(app.home.press(player));
    QVERIFY(app.board().layer()->touchHeld());
    QTRY_COMPARE_WITH_TIMEOUT(kept(), moved, KEPT_WITHIN_MS);
    QVERIFY(app.home.release(player));
}

// The write that follows a step must not commit what the coach is still doing: a caption just
// placed, its text not yet typed, stays on the board and out of the history.
void WorkingBoardTest::keepingLeavesAPendingEditAlone()
{
    KeepingHome app;
    QVERIFY(placePlayer(app.home, { 200, 300 }));
    QVERIFY(app.home.chooseTool(Board::TEXT_ACTION));
    QVERIFY(app.home.tap({ 300, 600 }));
    pitchnote::frames::IFrame *caption = app.board().selectedFrame();
    QVERIFY(caption && !caption->created());
    const int steps = app.board().layer()->commandInvoker().undoCount();
    QTRY_VERIFY_WITH_TIMEOUT(kept().contains("type=\"marker\""), KEPT_WITHIN_MS);
    QCOMPARE(app.board().selectedFrame(), caption);
    QVERIFY(!caption->created());
    QCOMPARE(app.board().layer()->commandInvoker().undoCount(), steps);
}

void WorkingBoardTest::closingKeepsAStepStillWaiting()
{
    QByteArray moved;
    {
        KeepingHome app;
        QVERIFY(placePlayer(app.home, { 200, 300 }));
        QVERIFY(app.home.press({ 200, 300 }));
        QVERIFY(app.home.move({ 260, 380 }));
        QVERIFY(app.home.release({ 320, 460 }));
        moved = documentOf(app.board());
        QVERIFY(kept() != moved);
    }
    QCOMPARE(kept(), moved);
}

void WorkingBoardTest::damagedFileIsSetAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("folder");
    QTest::newRow("cut short") << KEPT_BOARD.left(KEPT_BOARD.size() / 2) << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\xff\xfe", 11) << false;
    QTest::newRow("not a board document") << QByteArray("<html><data/></html>") << false;
    QTest::newRow("a folder in its place") << KEPT_BOARD << true;
}

// The damaged file is renamed, never deleted, with one line in the log; the app starts on the
// empty start-up board and keeps its next step as usual.
void WorkingBoardTest::damagedFileIsSetAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folder);
    QVERIFY(QDir().mkpath(Config::storagePath()));
    const QString path = WorkingBoard::path();
    if (folder) {
        QVERIFY(QDir().mkpath(path));
        QVERIFY(writeBytes(path + QStringLiteral("/inside.xml"), bytes));
    } else {
        QVERIFY(writeBytes(path, bytes));
    }
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("cannot restore the working board: "
                                                           ".*working\\.xml.*; set aside as ")));

    KeepingHome app;
    Board &board = app.board();
    QCOMPARE(board.fieldName(), QStringLiteral("football1"));
    QCOMPARE(board.fieldSize(), QStringLiteral("full"));
    QCOMPARE(board.fieldLayout(), QStringLiteral("vertical"));
    QCOMPARE(markerCount(board), 0);
    const QStringList entries = storageEntries().filter(QStringLiteral("working"));
    QCOMPARE(entries.size(), 1);
    QVERIFY2(entries[0].startsWith(QStringLiteral("working.xml.damaged-")), qPrintable(entries[0]));
    const QString aside = Config::storagePath() + QLatin1Char('/') + entries[0];
    QCOMPARE(bytesOf(folder ? aside + QStringLiteral("/inside.xml") : aside), bytes);

    QVERIFY(placePlayer(app.home, { 200, 300 }));
    QTRY_COMPARE_WITH_TIMEOUT(kept(), documentOf(board), KEPT_WITHIN_MS);
    QCOMPARE(bytesOf(folder ? aside + QStringLiteral("/inside.xml") : aside), bytes);
}

// A link under the working board's name is replaced by the kept file, its target untouched:
// nothing is written outside the storage folder.
void WorkingBoardTest::linkInItsPlaceIsReplaced()
{
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString target = outside.filePath(QStringLiteral("elsewhere.xml"));
    QVERIFY(QDir().mkpath(Config::storagePath()));
    QVERIFY(QFile::link(target, WorkingBoard::path()));

    KeepingHome app;
    QVERIFY(placePlayer(app.home, { 200, 300 }));
    QTRY_COMPARE_WITH_TIMEOUT(kept(), documentOf(app.board()), KEPT_WITHIN_MS);
    QVERIFY(!QFileInfo(WorkingBoard::path()).isSymbolicLink());
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

// Steps on a full disk say so once, not at every step, leave the last kept board whole, and
// the first step after space came back is kept.
void WorkingBoardTest::fullDiskIsToldOnceAndLosesNothing()
{
    SmallDisk disk;
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.why()));
    qputenv("HOME", QFile::encodeName(disk.path()));
    KeepingHome app;
    QVERIFY(placePlayer(app.home, { 200, 300 }));
    QTRY_COMPARE_WITH_TIMEOUT(kept(), documentOf(app.board()), KEPT_WITHIN_MS);
    const QByteArray before = kept();

    QVERIFY(disk.fill());
    {
        WarningLog log;
        QVERIFY(placePlayer(app.home, { 400, 500 }));
        QTRY_COMPARE_WITH_TIMEOUT(log.lines().size(), 1, KEPT_WITHIN_MS);
        QVERIFY2(log.lines()[0].startsWith(QStringLiteral("cannot save ")),
                 qPrintable(log.lines()[0]));
        QVERIFY(log.lines()[0].contains(QStringLiteral("working.xml")));
        QCOMPARE(kept(), before);
        // Another step on the still full disk fails as quietly.
        QVERIFY(placePlayer(app.home, { 450, 650 }));
        QVERIFY(disk.empty());
        QVERIFY(take(app.home, Step::Undo));
        QTRY_COMPARE_WITH_TIMEOUT(kept(), documentOf(app.board()), KEPT_WITHIN_MS);
        QCOMPARE(log.lines().size(), 1);
    }
}

// The app killed a second after its last step: the next start brings every step back.
void WorkingBoardTest::killedAppLosesNothing()
{
    QProcess app;
    app.setProcessEnvironment(appEnvironment());
    app.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(STEPPING_APP) });
    const QByteArray stepped = firstLineOf(app);
    QVERIFY2(stepped.startsWith("<data layout=\"right\""), stepped.constData());
    QTRY_COMPARE_WITH_TIMEOUT(kept(), stepped, KEPT_WITHIN_MS);
    ::kill(pid_t(app.processId()), SIGKILL);
    QVERIFY(app.waitForFinished(APP_TIMEOUT_MS));
    QCOMPARE(app.exitStatus(), QProcess::CrashExit);
    QCOMPARE(kept(), stepped);

    QProcess again;
    again.setProcessEnvironment(appEnvironment());
    again.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(RESTORED_APP) });
    QCOMPARE(firstLineOf(again), stepped);
    QVERIFY(again.waitForFinished(APP_TIMEOUT_MS));
    QCOMPARE(again.exitCode(), 0);
}

// The real executable: a damaged working board is renamed aside with one line on stderr, and
// a kill afterwards leaves it so.
void WorkingBoardTest::appSetsADamagedFileAside()
{
    QVERIFY(QDir().mkpath(Config::storagePath()));
    const QByteArray damaged = KEPT_BOARD.left(40);
    QVERIFY(writeBytes(WorkingBoard::path(), damaged));
    QProcess app;
    app.setProcessEnvironment(appEnvironment());
    app.start(QStringLiteral(PITCHNOTE_EXECUTABLE), QStringList());
    QByteArray log;
    QTRY_VERIFY_WITH_TIMEOUT((log += app.readAllStandardError()).contains("set aside"),
                             APP_TIMEOUT_MS);
    QTRY_VERIFY_WITH_TIMEOUT((log += app.readAllStandardError()).endsWith('\n'), APP_TIMEOUT_MS);
    ::kill(pid_t(app.processId()), SIGKILL);
    QVERIFY(app.waitForFinished(APP_TIMEOUT_MS));
    log += app.readAllStandardError();

    const QStringList lines
        = QString::fromUtf8(log).split(QLatin1Char('\n')).filter(QStringLiteral("working.xml"));
    QCOMPARE(lines.size(), 1);
    const QStringList entries = storageEntries().filter(QStringLiteral("working"));
    QCOMPARE(entries.size(), 1);
    QVERIFY(entries[0].startsWith(QStringLiteral("working.xml.damaged-")));
    QCOMPARE(bytesOf(Config::storagePath() + QLatin1Char('/') + entries[0]), damaged);
}

// The test binary is also the app that the kill test starts and kills.
// The app brings the kept board back before its first frame, before the panels have their
// controls: once the screen has settled, the panels show that board, not the start-up one.
void WorkingBoardTest::panelsShowTheBoardBroughtBackAtStart()
{
    QVERIFY(QDir().mkpath(Config::storagePath()));
    QVERIFY(writeBytes(WorkingBoard::path(), KEPT_BOARD));
    pitchnote::views::HomeView view;
    view.keepWorkingBoard();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The screen's first idle moments.
    for (int turn = 0; turn < 2; ++turn)
        QCoreApplication::processEvents();
    for (const auto &[group, value] : { std::pair { FIELD_TYPE, "futsal" },
                                        { FIELD_SIZE, "half-top" },
                                        { FIELD_LAYOUT, "left" } }) {
        auto *choice = view.findChild<pitchnote::dsp::ChoiceButton *>(group + QLatin1Char(':')
                                                                      + QLatin1String(value));
        QVERIFY2(choice && choice->isChecked(), value);
    }
    auto *players = view.findChild<pitchnote::portraits::MarkerList *>(QStringLiteral("homeList"));
    QVERIFY(players);
    QCOMPARE(players->count(), 1);
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    const bool app
        = argc > 1 && (qstrcmp(argv[1], STEPPING_APP) == 0 || qstrcmp(argv[1], RESTORED_APP) == 0);
    if (!app) {
        if (!home.isValid())
            return EXIT_FAILURE;
        qputenv("HOME", QFile::encodeName(home.path()));
    }
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    if (app)
        return qstrcmp(argv[1], STEPPING_APP) == 0 ? runSteppingApp() : runRestoredApp();
    WorkingBoardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_workingboard.moc"
