/*
 * Sends events through a small tree, screen over board over layer over frame layer, and records
 * which listeners hear them and in what order. Each test builds its own screen, adds a board under
 * it where the route matters, and registers lambdas that write to local lists or counters. It then
 * dispatches an event or changes the board and compares the record. The lambdas hold those locals
 * by reference, so dispatching must happen while they are in scope.
 */
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/events/ControlEvent.h"
#include "pitchnote/events/FrameEvent.h"

#include <QTest>
#include <QWidget>

using namespace pitchnote;

namespace {

// A widget that hears announcements, standing in for the home screen.
class Screen : public QWidget, public events::EventDispatcher
{
public:
    events::EventDispatcher *eventParent() const override { return dispatcherAbove(this); }
};

} // namespace

class EventsTest : public QObject
{
    Q_OBJECT

private slots:
    void bubblingRunsInnermostFirstUpToTheScreen();
    void nonBubblingStaysOnTheSender();
    void boardEventsAreHeardOnlyOnTheBoard();
    void listenersRunInRegistrationOrderAndCanBeRemoved();
    void listenerAddedDuringDeliveryWaitsForTheNextEvent();
};

void EventsTest::bubblingRunsInnermostFirstUpToTheScreen()
{
    Screen screen;
    // The parent passed here is the only link the test makes between board and screen, and it also
    // leaves the screen to delete the board.
    auto *board = new boards::Board(&screen);
    boards::FrameLayer *markers = board->layer()->frameLayer(boards::Board::MARKER_LAYER);
    QStringList order;
    const QString type = events::FrameEvent::FRAME_MOVED;
    // Registered outermost first, the reverse of the expected order, so registration order alone
    // cannot make the test pass.
    screen.addEventListener(type, [&](events::Event &) { order << "screen"; });
    board->addEventListener(type, [&](events::Event &) { order << "board"; });
    board->layer()->addEventListener(type, [&](events::Event &) { order << "layer"; });
    markers->addEventListener(type, [&](events::Event &event) {
        order << "frameLayer";
        // A failed QCOMPARE leaves only this lambda, so the name is appended first to keep the
        // record complete.
        QCOMPARE(event.target(), static_cast<events::EventDispatcher *>(markers));
        QCOMPARE(event.currentTarget(), static_cast<events::EventDispatcher *>(markers));
    });

    events::FrameEvent event(type, true);
    markers->dispatchEvent(event);
    QCOMPARE(order, QStringList({ "frameLayer", "layer", "board", "screen" }));
}

void EventsTest::nonBubblingStaysOnTheSender()
{
    Screen screen;
    auto *board = new boards::Board(&screen);
    int heardAbove = 0;
    int heardOnSender = 0;
    const QString type = events::ControlEvent::ADD_FOOTBALL_COMPLETE;
    screen.addEventListener(type, [&](events::Event &) { ++heardAbove; });
    board->layer()->addEventListener(type, [&](events::Event &) { ++heardOnSender; });
    // Without the second argument the event neither bubbles nor can be cancelled.
    events::ControlEvent event(type);
    board->layer()->dispatchEvent(event);
    QCOMPARE(heardOnSender, 1);
    QCOMPARE(heardAbove, 0);
    QVERIFY(!event.cancelable());
}

void EventsTest::boardEventsAreHeardOnlyOnTheBoard()
{
    Screen screen;
    auto *board = new boards::Board(&screen);
    QStringList onScreen;
    QStringList onBoard;
    for (const QString &type :
         { events::BoardEvent::FIELD_UPDATE, events::BoardEvent::ACTION_CHANGE }) {
        // The lambda must not use the loop's type, which is gone by the time it runs; it asks the
        // event instead.
        screen.addEventListener(type, [&](events::Event &event) { onScreen << event.type(); });
        board->addEventListener(type, [&](events::Event &event) { onBoard << event.type(); });
    }
    board->changeField(QStringLiteral("futsal"), QStringLiteral("vertical"),
                       QStringLiteral("full"));
    // Runs pending board work before the action changes, so a field update held back until
    // validation still comes first in the list.
    board->validateNow();
    board->changeAction(boards::Board::LINE_ACTION);
    QCOMPARE(onBoard, QStringList({ "boardFieldUpdate", "actionChange" }));
    QVERIFY(onScreen.isEmpty());
}

void EventsTest::listenersRunInRegistrationOrderAndCanBeRemoved()
{
    Screen screen;
    QStringList order;
    const QString type = events::ControlEvent::TEXT_EDIT;
    screen.addEventListener(type, [&](events::Event &) { order << "first"; });
    const int second = screen.addEventListener(type, [&](events::Event &) { order << "second"; });
    screen.addEventListener(type, [&](events::Event &) { order << "third"; });
    events::ControlEvent event(type, true);
    screen.dispatchEvent(event);
    screen.removeEventListener(type, second);
    // The same event object is sent twice: three entries from the first pass and two from the
    // second make the five expected.
    screen.dispatchEvent(event);
    QCOMPARE(order, QStringList({ "first", "second", "third", "first", "third" }));
}

void EventsTest::listenerAddedDuringDeliveryWaitsForTheNextEvent()
{
    Screen screen;
    int late = 0;
    const QString type = events::ControlEvent::CHANGE_ACTION;
    // This listener stays registered and adds another on every dispatch. After the second dispatch
    // two late listeners exist, but only the one added during the first has run, so the count is
    // 1.
    screen.addEventListener(type, [&](events::Event &) {
        screen.addEventListener(type, [&](events::Event &) { ++late; });
    });
    events::ControlEvent event(type, true);
    screen.dispatchEvent(event);
    QCOMPARE(late, 0);
    screen.dispatchEvent(event);
    QCOMPARE(late, 1);
}

QTEST_MAIN(EventsTest)
#include "tst_events.moc"
