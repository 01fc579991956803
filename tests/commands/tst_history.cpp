/*
 * Checks undo and redo at two levels: a bare CommandInvoker fed with commands that log their
 * calls, and a Board driven by simulated touches and property changes. The board tests place
 * markers through a BoardFixture, edit or remove them, step back and forth, and compare positions,
 * texts, layer counts or the invoker's two stack counts. Placing a marker is a step in itself,
 * lying below the later edits, so the number of undos decides whether a marker moves back or
 * disappears.
 */
#include "support/BoardFixture.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/commands/CommandInvoker.h"
#include "pitchnote/frames/MarkerFrame.h"

#include <QTest>

using namespace pitchnote;
using boards::Board;
using frames::MarkerFrame;
using testing::BoardFixture;

namespace {

// Records its calls, to check the invoker's bookkeeping on its own.
class Step : public commands::ICommand
{
public:
    // Keeps a reference to the log, so the log must outlive the command; invokerStacks declares it
    // before the invoker.
    Step(QString name, QStringList &log)
        : _name(std::move(name))
        , _log(log)
    {
    }
    void invoke() override { _log << "invoke " + _name; }
    void undo() override { _log << "undo " + _name; }
    void redo() override { _log << "redo " + _name; }

private:
    QString _name;
    QStringList &_log;
};

// Starts at the marker's present point, so drags can be chained. A failed QVERIFY returns from
// this helper alone, and the calling test runs on to its own comparisons.
void dragMarker(BoardFixture &fixture, MarkerFrame *marker, const QPointF &to)
{
    // Touch model: the marker ends touchOffset (80) above the finger.
    const QPointF from = marker->point();
    QVERIFY(fixture.press(from));
    QVERIFY(fixture.move(to + QPointF(0, 80)));
    QVERIFY(fixture.release(to + QPointF(0, 80)));
}

} // namespace

class HistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Util::installFonts(); }
    void invokerStacks();
    void emptyHistoryDoesNothing();
    void threeMovesBackAndForth();
    void newChangeEmptiesTheRedoList();
    void undoOfAdditionKeepsStackingPlace();
    void pendingEditIsCommittedBeforeUndo();
    void resetForgetsEverything();
};

void HistoryTest::invokerStacks()
{
    QStringList log;
    commands::CommandInvoker history;
    history.invoke(std::make_unique<Step>("a", log));
    history.invoke(std::make_unique<Step>("b", log));
    history.undo();
    history.undo();
    history.redo();
    // At this point a is done and b waits to be redone. Invoking c drops b, so the redo that
    // follows logs nothing, and the last undo moves c across: a is left to undo and c to redo.
    history.invoke(std::make_unique<Step>("c", log));
    history.redo();
    history.undo();
    QCOMPARE(log,
             QStringList(
                 { "invoke a", "invoke b", "undo b", "undo a", "redo a", "invoke c", "undo c" }));
    QCOMPARE(history.undoCount(), 1);
    QCOMPARE(history.redoCount(), 1);
}

void HistoryTest::emptyHistoryDoesNothing()
{
    BoardFixture fixture;
    fixture.board().undo();
    fixture.board().redo();
    QCOMPARE(fixture.board().layer()->commandInvoker().undoCount(), 0);
}

void HistoryTest::threeMovesBackAndForth()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 200, 200 });
    QVERIFY(marker);
    const QList<QPointF> stops { { 300, 300 }, { 400, 250 }, { 150, 600 } };
    // With the placement this makes four steps, so three undos end at 200, 200 with the marker
    // still on the board.
    for (const QPointF &stop : stops)
        dragMarker(fixture, marker, stop);
    QCOMPARE(marker->point(), stops.last());
    board.undo();
    QCOMPARE(marker->point(), stops[1]);
    board.undo();
    board.undo();
    QCOMPARE(marker->point(), QPointF(200, 200));
    for (int step = 0; step < 3; ++step)
        board.redo();
    QCOMPARE(marker->point(), stops.last());
}

void HistoryTest::newChangeEmptiesTheRedoList()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 200, 200 });
    QVERIFY(marker);
    dragMarker(fixture, marker, { 300, 300 });
    dragMarker(fixture, marker, { 400, 400 });
    board.undo();
    board.undo();
    // The colour change is a step of its own and discards the two undone drags; the redo after it
    // must leave the marker at its first point.
    marker->setProperty(QStringLiteral("color"), 0x00FF00);
    board.redo();
    QCOMPARE(marker->point(), QPointF(200, 200));
    QCOMPARE(board.layer()->commandInvoker().redoCount(), 0);
}

void HistoryTest::undoOfAdditionKeepsStackingPlace()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *bottom = fixture.placeMarker({ 100, 100 });
    QVERIFY(bottom);
    QVERIFY(fixture.placeMarker({ 200, 200 }));
    boards::FrameLayer *layer = board.layer()->frameLayer(Board::MARKER_LAYER);
    // Takes away the lower of two markers. The undo has to put the same object back at index 0,
    // not on top of the other one.
    board.removeFrame(bottom);
    QCOMPARE(layer->count(), 1);
    board.undo();
    QCOMPARE(layer->frameAt(0), bottom);
    // Undoing every step takes the markers away; redoing brings them back in order.
    board.undo();
    board.undo();
    QCOMPARE(layer->count(), 0);
    board.redo();
    board.redo();
    QCOMPARE(layer->frameAt(0), bottom);
    QCOMPARE(layer->count(), 2);
}

void HistoryTest::pendingEditIsCommittedBeforeUndo()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 200, 200 });
    QVERIFY(marker);
    board.setSelectedFrame(marker);
    marker->setProperty(QStringLiteral("number"), 12);
    // The pending number becomes its own step first, and undo takes back exactly that step.
    board.undo();
    QCOMPARE(marker->getProperty(QStringLiteral("number")).toString(), QString());
    // The marker is still there, so the undo stopped at the number and did not reach the
    // placement.
    QCOMPARE(board.layer()->frameLayer(Board::MARKER_LAYER)->count(), 1);
    board.redo();
    QCOMPARE(marker->getProperty(QStringLiteral("number")).toString(), QStringLiteral("12"));
}

void HistoryTest::resetForgetsEverything()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 200, 200 });
    QVERIFY(marker);
    dragMarker(fixture, marker, { 300, 300 });
    // Leaves the placement to undo and the drag to redo, so reset has something to clear on both
    // sides.
    board.undo();
    board.reset();
    board.undo();
    board.redo();
    QCOMPARE(board.layer()->frameLayer(Board::MARKER_LAYER)->count(), 0);
    QCOMPARE(board.layer()->commandInvoker().undoCount(), 0);
    QCOMPARE(board.layer()->commandInvoker().redoCount(), 0);
}

// The Q_OBJECT class is defined in this source file, so its moc output is included here, after the
// definition.
QTEST_MAIN(HistoryTest)
#include "tst_history.moc"
