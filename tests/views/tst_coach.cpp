#include "support/HomeFixture.h"

#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/FrameBase.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <pugixml.hpp>

#include <sstream>

using pitchnote::boards::Board;
using pitchnote::testing::HomeFixture;
using pitchnote::views::HomeView;

namespace {

QString serialise(const pugi::xml_document &document)
{
    std::ostringstream text;
    document.save(text, "  ");
    return QString::fromStdString(text.str());
}

} // namespace

// What a coach does on a training evening, from the app alone: players for both teams, one
// moved, an arrow, a caption, the board kept in slot 1, the board emptied and brought back.
class TestCoach : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boardComesBackFromItsSlot();

private:
    QTemporaryDir _home;
};

void TestCoach::initTestCase()
{
    QVERIFY(_home.isValid());
    // Slots and pictures go under the home folder: keep them in the test's own.
    qputenv("HOME", QFile::encodeName(_home.path()));
}

void TestCoach::boardComesBackFromItsSlot()
{
    HomeFixture home;
    Board &board = home.board();
    pitchnote::boards::FrameLayer *players = board.layer()->frameLayer(Board::MARKER_LAYER);

    // Home team: the marker tool, three taps.
    QVERIFY(home.chooseTool(Board::MARKER_ACTION));
    QCOMPARE(board.currentAction(), Board::MARKER_ACTION);
    QCOMPARE(home.find("itemEntry")->property("checked").toBool(), true);
    const QList<QPointF> homeSpots { { 250, 800 }, { 400, 850 }, { 550, 800 } };
    for (const QPointF &spot : homeSpots)
        QVERIFY(home.tap(spot));
    QCOMPARE(players->count(), 3);

    // Away team: the tool again (which lets go of the last player), then the team choice.
    QVERIFY(home.chooseTool(Board::MARKER_ACTION));
    QVERIFY(!board.selectedFrame());
    QVERIFY(home.tapFooter(HomeView::EDIT));
    QVERIFY(home.click("teamGroupTab"));
    QVERIFY(home.clickChoice("team", "away"));
    QVERIFY(home.click("wall"));
    const QList<QPointF> awaySpots { { 250, 350 }, { 400, 300 }, { 550, 350 } };
    for (const QPointF &spot : awaySpots)
        QVERIFY(home.tap(spot));
    QCOMPARE(players->count(), 6);
    QCOMPARE(board.getMarkerList(QStringLiteral("home")).size(), 3);
    QCOMPARE(board.getMarkerList(QStringLiteral("away")).size(), 3);

    // One home player moves up the pitch: back to moving pieces first, since a drawing tool
    // lets only the item just drawn take touches.
    QVERIFY(home.tapFooter(HomeView::HOME));
    pitchnote::frames::IFrame *mover = players->frameAt(1);
    const QPointF start = mover->point();
    QVERIFY(home.drag(homeSpots.at(1), { { 400, 820 }, { 420, 700 }, { 430, 600 } }));
    QVERIFY2(mover->point().y() < start.y() - 200, "the dragged player did not follow the finger");

    // An arrow from the moved player towards goal.
    QVERIFY(home.chooseTool(Board::LINE_ACTION));
    QVERIFY(home.tapFooter(HomeView::EDIT));
    QVERIFY(home.click("arrowGroupTab"));
    QVERIFY(home.clickChoice("arrowStyle", "end"));
    QVERIFY(home.click("wall"));
    QVERIFY(home.drag({ 430, 560 }, { { 430, 500 }, { 430, 400 }, { 430, 250 } }));
    pitchnote::boards::FrameLayer *lines = board.layer()->frameLayer(Board::LINE_LAYER);
    QCOMPARE(lines->count(), 1);
    QCOMPARE(lines->frameAt(0)->getProperty("arrowStyle").toString(), QStringLiteral("end"));

    // A caption, written in the editor.
    QVERIFY(home.chooseTool(Board::TEXT_ACTION));
    QVERIFY(home.tap({ 600, 150 }));
    pitchnote::boards::FrameLayer *texts = board.layer()->frameLayer(Board::TEXT_LAYER);
    QCOMPARE(texts->count(), 1);
    QVERIFY(home.tapFooter(HomeView::EDIT));
    QVERIFY(home.click("textGroup"));
    auto *editor = home.find<QPlainTextEdit>("text");
    QVERIFY(editor && editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Press high"));
    QVERIFY(home.click("textOk"));
    QVERIFY(home.click("wall"));
    QVERIFY(home.tapFooter(HomeView::HOME));
    QCOMPARE(board.currentAction(), Board::MOVE_ACTION);
    QCOMPARE(texts->frameAt(0)->getProperty("text").toString(), QStringLiteral("Press high"));

    // Into slot 1.
    QVERIFY(home.tapFooter(HomeView::FILE));
    QVERIFY(home.click("dataGroupTab"));
    const QString before = serialise(*board.getData());
    QVERIFY(home.click("save1"));

    // Reset asks once more before it empties the board.
    QVERIFY(home.click("reset"));
    if (players->count() != 0)
        QVERIFY(home.click("reset"));
    QCOMPARE(players->count(), 0);
    QCOMPARE(lines->count(), 0);
    QCOMPARE(texts->count(), 0);

    QVERIFY(home.click("load1"));
    QCOMPARE(players->count(), 6);
    QCOMPARE(serialise(*board.getData()), before);
    QVERIFY(before.contains(QStringLiteral("Press high")));
}

QTEST_MAIN(TestCoach)
#include "tst_coach.moc"
