// A board in steps: a play made by gestures keeps every step, its items' keys and its times
// through its document; every step operation is one step of the history that undo and redo
// bring back exactly, and editing inside a step undoes as on any board.

#include "support/BoardFixture.h"
#include "support/FileBytes.h"

#include "pitchnote/DocumentText.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/commands/CommandInvoker.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/models/PlayModel.h"

#include <QTest>

#include <functional>
#include <vector>

using namespace pitchnote;
using boards::Board;
using models::ItemValue;
using models::PlayModel;
using testing::BoardFixture;

namespace {

// Markers are placed exactly here, so a test can find a piece's key by looking up its place. After
// a drag the resting place is read back or only compared for having changed.
const QPointF PLAYER { 200, 300 };
// Where the pointer leaves them: a piece stands a little above the finger.
const QPointF PLAYER_RUN { 320, 460 };
const QPointF BALL { 500, 700 };
const QPointF BALL_PASS { 340, 480 };

// The written document is the measure of equality between boards: one comparison of bytes covers
// items, keys and step times at once.
QByteArray textOf(Board &board)
{
    return DocumentText::write(*board.getData());
}

// The play a coach makes: a player and the ball placed and a stroke drawn, a step added and
// the player dragged, a step added and the ball passed to him.
bool makeThreeSteps(BoardFixture &fixture)
{
    // Each gesture reports failure by its result, and the first failure ends the play, so callers
    // wrap the whole call in QVERIFY. On success the board has three steps and shows the last,
    // index 2.
    Board &board = fixture.board();
    if (!fixture.placeMarker(PLAYER, figures::Marker::HOME_TEAM)
        || !fixture.placeMarker(BALL, figures::Marker::HOME_TEAM, frames::MarkerFrame::BALL))
        return false;
    board.changeAction(Board::FREE_ACTION);
    if (!fixture.drag({ 100, 100 }, { { 140, 130 }, { 180, 170 } }))
        return false;
    // Without going back to the move action, the drags below would draw more strokes instead of
    // moving the pieces.
    board.changeAction(Board::MOVE_ACTION);
    // The new step starts as a copy and is the one shown, so the drag that follows changes it and
    // leaves the earlier step alone.
    board.addStep();
    if (!fixture.drag(PLAYER, { PLAYER + QPointF(30, 40), PLAYER_RUN }))
        return false;
    board.addStep();
    return fixture.drag(BALL, { BALL - QPointF(60, 80), BALL_PASS });
}

// Where each keyed player or ball of a step stands.
QMap<int, QPointF> placesOf(const PlayModel::Step &step)
{
    // The map sorts by key, so the keys of two steps compare equal whatever the order of their
    // items. Two pieces with the same key would leave a single entry, which a check of the size
    // reveals.
    QMap<int, QPointF> places;
    for (const ItemValue &item : step.items) {
        if (item.type() == Board::MARKER_ACTION)
            places.insert(item.key, item.place);
    }
    return places;
}

// What the board shows and holds: its document, the step shown and the very items on the layers.
struct BoardState
{
    // The text does not tell which step is shown, so that is kept beside it. The frames are kept
    // as bare pointers that this state does not own and only ever compares.
    explicit BoardState(Board &board)
        : text(textOf(board))
        , step(board.currentStep())
    {
        for (const boards::FrameLayer *layer : board.layer()->layerList())
            items.emplace_back(layer->frames().begin(), layer->frames().end());
    }

    // Frames compare by address and in order within each layer, so a board rebuilt from equal
    // copies, or with its stacking changed, does not count as the same.
    bool operator==(const BoardState &other) const = default;

    QByteArray text;
    int step;
    std::vector<std::vector<frames::FrameBase *>> items;
};

using Operation = std::function<void(Board &)>;

} // namespace

// Lets the test data table hold an Operation in a column and QFETCH take it out again. The macro
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Operation)

class TestSteps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Util::installFonts(); }
    void playMadeByGesturesRoundTrips();
    void oneStepWritesTheBoardAsEver();
    void undoBringsBackTheExactBoard_data();
    void undoBringsBackTheExactBoard();
    void undoInsideAStepAfterLeavingIt();
    void refusedOperationsLeaveTheHistory();
    void playOfTooManyItemsStopsAtTheLimit();
};

void TestSteps::playMadeByGesturesRoundTrips()
{
    BoardFixture fixture;
    QVERIFY(makeThreeSteps(fixture));
    Board &board = fixture.board();
    QCOMPARE(board.stepCount(), 3);
    QCOMPARE(board.currentStep(), 2);
    const QByteArray text = textOf(board);

    BoardFixture reader;
    pugi::xml_document document;
    QVERIFY(DocumentText::read(text, document));
    // Loaded over itself, steps and history and all, the play stays as it is.
    board.setData(document);
    // The text was written while step 2 was shown, yet loading opens step 0 and writes the same
    // text: the step shown is not part of the document.
    QCOMPARE(board.currentStep(), 0);
    QCOMPARE(textOf(board), text);
    reader.board().setData(document);
    QCOMPARE(reader.board().stepCount(), 3);
    QCOMPARE(reader.board().currentStep(), 0);
    QCOMPARE(textOf(reader.board()), text);

    // The same two items in every step, each where the coach left it there.
    const PlayModel play = reader.board().playModel();
    const QList<QMap<int, QPointF>> places { placesOf(play.steps()[0]), placesOf(play.steps()[1]),
                                             placesOf(play.steps()[2]) };
    QCOMPARE(places[0].size(), 2);
    // Both pieces need a key other than 0 to be followed from step to step.
    QVERIFY(!places[0].contains(0));
    QCOMPARE(places[1].keys(), places[0].keys());
    QCOMPARE(places[2].keys(), places[0].keys());
    // Looks a key up by its value, which works because the first step still has both pieces
    // exactly where they were placed. A place not found would give 0.
    const int player = places[0].key(PLAYER);
    const int ball = places[0].key(BALL);
    QVERIFY(player != ball);
    QVERIFY(places[1][player] != PLAYER);
    QCOMPARE(places[1][ball], BALL);
    QCOMPARE(places[2][player], places[1][player]);
    QVERIFY(places[2][ball] != BALL);
    // The stroke of the first step is copied into the next ones as one picture.
    for (const PlayModel::Step &step : play.steps())
        QCOMPARE(step.items.back().type(), Board::FREE_ACTION);

    // A reader that knows nothing of steps sees the first.
    const models::BoardModel first
        = models::BoardModel::fromDocument(document, reader.board().shownField());
    QCOMPARE(first.items(), play.steps()[0].items);
}

void TestSteps::oneStepWritesTheBoardAsEver()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    QVERIFY(fixture.placeMarker(PLAYER));
    const QByteArray before = textOf(board);
    // A board of one step writes no keys. Adding a step brings in the play element, and removing
    // it must take away every trace, down to the same bytes.
    QVERIFY(!before.contains("key="));
    board.addStep();
    QVERIFY(textOf(board).contains("<play>"));
    board.removeStep();
    QCOMPARE(board.stepCount(), 1);
    QCOMPARE(textOf(board), before);
}

void TestSteps::undoBringsBackTheExactBoard_data()
{
    // Each row runs on a board of three steps showing the middle one, so there is a step on either
    // side to go to or to change places with. No row may be a refused operation, as the test
    // expects one new history entry from each.
    QTest::addColumn<Operation>("operation");
    QTest::newRow("add") << Operation([](Board &board) { board.addStep(); });
    QTest::newRow("remove") << Operation([](Board &board) { board.removeStep(); });
    QTest::newRow("earlier") << Operation([](Board &board) { board.moveStepEarlier(); });
    QTest::newRow("later") << Operation([](Board &board) { board.moveStepLater(); });
    QTest::newRow("go to") << Operation([](Board &board) { board.goToStep(0); });
    QTest::newRow("previous") << Operation([](Board &board) { board.previousStep(); });
    QTest::newRow("next") << Operation([](Board &board) { board.nextStep(); });
    QTest::newRow("times") << Operation([](Board &board) { board.setStepTimes(0, 0.5, 3); });
    QTest::newRow("import a board") << Operation([](Board &board) {
        pugi::xml_document document;
        // A QVERIFY that fails here leaves only the lambda; the failure is recorded all the same
        // and the test function carries on.
        QVERIFY(DocumentText::read("<data field=\"futsal\"><object type=\"marker\" x=\"50\" "
                                   "y=\"60\"/></data>",
                                   document));
        board.importData(document);
    });
    QTest::newRow("import a play") << Operation([](Board &board) {
        pugi::xml_document document;
        QVERIFY(DocumentText::read(
            testing::bytesOf(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../docs/example-play.xml")),
            document));
        board.importData(document);
        QCOMPARE(board.currentStep(), 0);
        QVERIFY(board.stepCount() > 1);
    });
}

void TestSteps::undoBringsBackTheExactBoard()
{
    QFETCH(Operation, operation);
    BoardFixture fixture;
    QVERIFY(makeThreeSteps(fixture));
    Board &board = fixture.board();
    board.goToStep(1);
    const BoardState before(board);
    const int undoable = board.layer()->commandInvoker().undoCount();
    // Listening starts after the play is made and the middle step shown, so only the events of the
    // operation and its undos and redo are heard.
    fixture.listenToBoard({ events::BoardEvent::PLAY_STEP_CHANGE });

    operation(board);
    const BoardState after(board);
    // Going to another step may leave the text alone and setting times leaves the step alone, so a
    // change in either is enough to show that the operation did something.
    QVERIFY(after.text != before.text || after.step != before.step);
    QCOMPARE(board.layer()->commandInvoker().undoCount(), undoable + 1);
    QCOMPARE(fixture.heard(), QStringList { events::BoardEvent::PLAY_STEP_CHANGE });

    board.undo();
    QVERIFY(BoardState(board) == before);
    board.redo();
    // Redo is held to the text and the step shown, not to the very same frames as undo is.
    QCOMPARE(BoardState(board).text, after.text);
    QCOMPARE(BoardState(board).step, after.step);
    board.undo();
    QVERIFY(BoardState(board) == before);
    // One event for the operation, then one each for undo, redo and undo.
    QCOMPARE(fixture.heard().size(), 4);
}

void TestSteps::undoInsideAStepAfterLeavingIt()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    frames::MarkerFrame *first = fixture.placeMarker(PLAYER);
    QVERIFY(first);
    board.addStep();
    auto *copy = board.layer()->frameLayer(Board::MARKER_LAYER)->frameAt(0);
    // The new step has a frame of its own that shares only the key with the first, which is why
    // dragging the copy leaves the first at PLAYER.
    QVERIFY(copy != first);
    QCOMPARE(copy->key(), first->key());
    QVERIFY(fixture.drag(PLAYER, { PLAYER + QPointF(30, 40), PLAYER_RUN }));
    // The marker rests above the finger, so its place is read back here; the later drag has to
    // start from this point, not from PLAYER_RUN.
    const QPointF run = copy->point();
    QVERIFY(run != PLAYER);
    const QByteArray dragged = textOf(board);
    board.goToStep(0);
    QCOMPARE(first->point(), PLAYER);
    board.goToStep(1);

    // Going to a step is itself in the history, which now ends with the drag, go to 0 and go to 1.
    // The first undo therefore shows step 0, the second shows step 1 with the drag intact, and the
    // third takes back the drag.
    board.undo();
    QCOMPARE(board.currentStep(), 0);
    board.undo();
    QCOMPARE(board.currentStep(), 1);
    QCOMPARE(textOf(board), dragged);
    board.undo();
    QCOMPARE(copy->point(), PLAYER);
    QCOMPARE(board.currentStep(), 1);
    board.redo();
    QCOMPARE(copy->point(), run);
    QCOMPARE(textOf(board), dragged);

    // An edit after going back and forth is a step of the step shown.
    board.goToStep(0);
    board.goToStep(1);
    QVERIFY(fixture.drag(run, { run + QPointF(20, 20), BALL }));
    QVERIFY(copy->point() != run);
    board.undo();
    QCOMPARE(copy->point(), run);
    QCOMPARE(textOf(board), dragged);
}

void TestSteps::refusedOperationsLeaveTheHistory()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    QVERIFY(fixture.placeMarker(PLAYER));
    // A reference to the board's own history, so each undoCount below reads the current state.
    const commands::CommandInvoker &history = board.layer()->commandInvoker();
    const int undoable = history.undoCount();
    // With a single step there is none to remove, to go to or to change places with, and index 1
    // is out of range. Setting the times a step already has changes nothing, so that is refused an
    // entry too.
    board.removeStep();
    board.previousStep();
    board.nextStep();
    board.moveStepEarlier();
    board.moveStepLater();
    board.goToStep(1);
    board.setStepTimes(0, PlayModel::Step().hold, PlayModel::Step().move);
    board.setStepTimes(1, 1, 1);
    QCOMPARE(history.undoCount(), undoable);

    // Counting starts at 1 because the board already has its first step, so MAX_STEPS - 1
    // additions fill it.
    for (int step = 1; step < PlayModel::MAX_STEPS; ++step)
        board.addStep();
    QCOMPARE(board.stepCount(), PlayModel::MAX_STEPS);
    const int full = history.undoCount();
    board.addStep();
    QCOMPARE(board.stepCount(), PlayModel::MAX_STEPS);
    QCOMPARE(history.undoCount(), full);
}

void TestSteps::playOfTooManyItemsStopsAtTheLimit()
{
    constexpr int STEPS = 3;
    // Three steps of half the limit ask for one and a half times what is allowed, so the limit is
    // reached before the last step has all its items.
    const int perStep = boards::Layer::MAX_ITEMS / 2;
    QByteArray items;
    // Keys start at 1 because of the index + 1, and the remainder keeps every x below 700.
    for (int index = 0; index < perStep; ++index)
        items += "<object type=\"marker\" x=\"" + QByteArray::number(index % 700)
            + "\" y=\"9\" key=\"" + QByteArray::number(index + 1) + "\"/>";
    QByteArray text = "<data field=\"football1\">" + items + "<play>";
    // The first step's element stays empty because its items stand directly under the data
    // element, where a reader without steps finds them.
    for (int step = 0; step < STEPS; ++step)
        text += "<step>" + (step > 0 ? items : QByteArray()) + "</step>";
    text += "</play></data>";
    pugi::xml_document document;
    QVERIFY(DocumentText::read(text, document));

    BoardFixture fixture;
    fixture.board().setData(document);
    // Running out of items drops no step: all three remain, even though the last cannot have its
    // full share.
    QCOMPARE(fixture.board().stepCount(), STEPS);
    int made = 0;
    const PlayModel play = fixture.board().playModel();
    for (const PlayModel::Step &step : play.steps())
        made += int(step.items.size());
    // The sum over all steps meets the limit exactly, so the limit counts the items of the whole
    // play and not those of one step.
    QCOMPARE(made, boards::Layer::MAX_ITEMS);
}

QTEST_MAIN(TestSteps)
#include "tst_steps.moc"
