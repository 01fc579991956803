#include "support/HomeFixture.h"

#include "pitchnote/Config.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/commands/CommandInvoker.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/portraits/FileControl.h"
#include "pitchnote/portraits/MarkerList.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using pitchnote::Config;
using pitchnote::DocumentText;
using pitchnote::boards::Board;
using pitchnote::frames::MarkerFrame;
using pitchnote::portraits::FileControl;
using pitchnote::portraits::MarkerList;
using pitchnote::testing::HomeFixture;

namespace {

const QString HOME = pitchnote::figures::Marker::HOME_TEAM;
const QString AWAY = pitchnote::figures::Marker::AWAY_TEAM;

// Null when the press or the release was refused.
[[nodiscard]] MarkerFrame *place(HomeFixture &home, const QPointF &at, const QString &team,
                                 const QString &name)
{
    Board &board = home.board();
    board.changeAction(Board::MARKER_ACTION);
    if (!home.press(at))
        return nullptr;
    auto *marker = dynamic_cast<MarkerFrame *>(board.selectedFrame());
    if (marker) {
        marker->setProperty(QStringLiteral("team"), team);
        marker->setProperty(QStringLiteral("playerName"), name);
    }
    if (!home.release(at))
        return nullptr;
    board.changeAction(Board::MOVE_ACTION);
    home.settle();
    return marker;
}

// Two home players, one away and a stroke of free drawing.
void furnish(HomeFixture &home)
{
    QVERIFY(place(home, { 200, 300 }, HOME, QStringLiteral(u"山田 太郎")));
    QVERIFY(place(home, { 260, 420 }, HOME, QStringLiteral("Kaito")));
    QVERIFY(place(home, { 500, 700 }, AWAY, QStringLiteral("Keeper")));
    home.board().changeAction(Board::FREE_ACTION);
    QVERIFY(home.drag({ 100, 800 }, { { 150, 820 }, { 200, 860 } }));
    home.board().changeAction(Board::MOVE_ACTION);
    home.settle();
}

QByteArray documentOf(Board &board)
{
    return DocumentText::write(*board.getData());
}

int markerCount(Board &board)
{
    return int(board.layer()->frameLayer(Board::MARKER_LAYER)->frames().size());
}

int steps(Board &board)
{
    return board.layer()->commandInvoker().undoCount();
}

// The board file tab, shown in a window of its own beside the home screen, acting on its board.
// The board file tab where the coach finds it: the footer's "file", then the data tab.
struct BoardFileTab
{
    explicit BoardFileTab(HomeFixture &screen)
        : home(screen)
        , field(home.find(QStringLiteral("portraitField")))
        , tab(field->findChild<FileControl *>())
    {
        QVERIFY(open());
    }

    [[nodiscard]] bool open()
    {
        return home.tapFooter(QStringLiteral("file"))
            && home.click(field->findChild<QWidget *>(QStringLiteral("dataGroupTab")));
    }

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

    HomeFixture &home;
    QWidget *field = nullptr;
    FileControl *tab = nullptr;
};

QWidget *teamFileControl(HomeFixture &home, const QString &name)
{
    return home.find(QStringLiteral("portraitTeam"))->findChild<QWidget *>(name);
}

} // namespace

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

private:
    QTemporaryDir _home;
};

void FileTabsTest::initTestCase()
{
    QVERIFY(_home.isValid());
    qputenv("HOME", QFile::encodeName(_home.path()));
}

void FileTabsTest::init()
{
    QDir(Config::storagePath()).removeRecursively();
}

void FileTabsTest::boardComesBackFromItsSlot()
{
    HomeFixture home;
    furnish(home);
    BoardFileTab files(home);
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
    QCOMPARE(markerCount(home.board()), 0);

    QVERIFY(files.click(QStringLiteral("load1")));
    QCOMPARE(documentOf(home.board()), saved);
    QCOMPARE(markerCount(home.board()), 3);
    QCOMPARE(steps(home.board()), 0);
}

void FileTabsTest::resetTakesASecondTap_data()
{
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
    QCOMPARE(steps(home.board()), markersLeft ? before : 0);
}

void FileTabsTest::teamLoadsIntoTheOtherTeamAsOneStep()
{
    HomeFixture home;
    furnish(home);
    Board &board = home.board();
    QVERIFY(home.tapFooter(QStringLiteral("team")));
    QVERIFY(home.click(QStringLiteral("dataGroupTab")));
    QVERIFY(home.click(teamFileControl(home, QStringLiteral("save1"))));

    QVERIFY(home.clickChoice(QStringLiteral("team"), AWAY));
    const int before = steps(board);
    QVERIFY(home.click(teamFileControl(home, QStringLiteral("load1"))));

    QCOMPARE(steps(board), before + 1);
    const QList<MarkerFrame *> away = board.getMarkerList(AWAY);
    QCOMPARE(away.size(), 2);
    QCOMPARE(away[0]->point(), QPointF(200, 300));
    QCOMPARE(away[1]->point(), QPointF(260, 420));
    QCOMPARE(away[1]->getProperty(QStringLiteral("playerName")).toString(),
             QStringLiteral("Kaito"));
    QCOMPARE(board.getMarkerList(HOME).size(), 2);
    QCOMPARE(home.find<MarkerList>(QStringLiteral("awayList"))->count(), 2);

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
    QVERIFY(files.click(QStringLiteral("save1")));
    QVERIFY(home.tapFooter(QStringLiteral("team")));
    QVERIFY(home.click(QStringLiteral("dataGroupTab")));
    QVERIFY(home.click(teamFileControl(home, QStringLiteral("save1"))));
    const QByteArray before = documentOf(home.board());
    const int stepsBefore = steps(home.board());

    if (!team)
        QVERIFY(files.open());
    QWidget *button = team ? teamFileControl(home, load) : files.control(load);
    // The slot says it is empty and offers nothing to load.
    QVERIFY(!button->isEnabled());
    QVERIFY(home.click(button));

    QCOMPARE(documentOf(home.board()), before);
    QCOMPARE(steps(home.board()), stepsBefore);
}

QTEST_MAIN(FileTabsTest)
#include "tst_filetabs.moc"
