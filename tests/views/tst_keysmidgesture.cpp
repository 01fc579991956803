// With a mouse and keyboard the undo, redo and delete keys stay live while the button is held.
// A gesture still running when one of them is pressed is first recorded as its own step, as if
// the button had come up where the pointer was: undo then takes back that very gesture, redo
// finds its list emptied by it, and delete removes the item as the gesture left it. Whatever the
// pointer does afterwards until the release changes nothing.

#include "support/HomeFixture.h"

#include "pitchnote/Config.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/commands/CommandInvoker.h"
#include "pitchnote/figures/FigureBase.h"
#include "pitchnote/frames/FigureFrameBase.h"
#include "pitchnote/frames/FrameBase.h"

#include <QPointer>
#include <QTest>

using pitchnote::Config;
using pitchnote::boards::Board;
using pitchnote::frames::FigureFrameBase;
using pitchnote::frames::FrameBase;
using pitchnote::testing::HomeFixture;

namespace {

enum class Gesture { MarkerDrag, ShapeReshape, ShapePull };
enum class Key { Undo, RedoShift, RedoY, Delete, Backspace };

const QPointF MARKER_AT(200, 300);
const QPointF RECT_FROM(300, 600);
const QPointF RECT_CORNER(420, 720);
// A marker whose creation is undone before the gesture: redo would bring it back.
const QPointF UNDONE_AT(600, 300);

QKeyCombination combinationOf(Key key)
{
    switch (key) {
    case Key::Undo:
        return QKeyCombination(Qt::ControlModifier, Qt::Key_Z);
    case Key::RedoShift:
        return QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
    case Key::RedoY:
        return QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
    case Key::Delete:
        return QKeyCombination(Qt::NoModifier, Qt::Key_Delete);
    case Key::Backspace:
        break;
    }
    return QKeyCombination(Qt::NoModifier, Qt::Key_Backspace);
}

// A pointer lands on whole screen pixels, more than a unit apart at this size: states are read to
// the nearest 5 units, while the test's points differ by tens.
int coarse(double value)
{
    constexpr int GRID = 5;
    return qRound(value / GRID) * GRID;
}

// Where the item stands: its position, and for a shape its extent; "gone" off the board.
QString stateOf(Board &board, const QPointer<FrameBase> &item)
{
    if (!item || board.layer()->frameLayer(item->frameType())->indexOf(item) < 0)
        return QStringLiteral("gone");
    const QPointF at = item->point();
    QString state = QStringLiteral("%1,%2").arg(coarse(at.x())).arg(coarse(at.y()));
    if (auto *shape = qobject_cast<FigureFrameBase *>(item.data())) {
        shape->figure()->redrawNow();
        state += QStringLiteral(" %1x%2")
                     .arg(shape->figure()->width())
                     .arg(shape->figure()->height());
    }
    return state;
}

} // namespace

class KeysMidGestureTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Config::setTarget(QStringLiteral("desktop")); }
    void cleanup() { Config::setTarget(QStringLiteral("mobile")); }

    void keyEndsTheGestureFirst_data();
    void keyEndsTheGestureFirst();

private:
    void press(HomeFixture &home, Key key) const;
};

void KeysMidGestureTest::press(HomeFixture &home, Key key) const
{
    const QKeyCombination combination = combinationOf(key);
    QTest::keyClick(&home.view(), combination.key(), combination.keyboardModifiers());
    home.settle();
}

void KeysMidGestureTest::keyEndsTheGestureFirst_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<Key>("key");
    // Before the gesture, and where it stands when the key comes.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("during");

    const struct
    {
        const char *name;
        Gesture gesture;
        const char *before;
        const char *during;
    } gestures[] = {
        { "marker drag", Gesture::MarkerDrag, "200,300", "260,380" },
        { "shape reshape", Gesture::ShapeReshape, "300,600 120x120", "300,600 180x200" },
        { "shape pull", Gesture::ShapePull, "gone", "300,600 120x120" },
    };
    const struct
    {
        const char *name;
        Key key;
    } keys[] = { { "Ctrl+Z", Key::Undo },
                 { "Ctrl+Shift+Z", Key::RedoShift },
                 { "Ctrl+Y", Key::RedoY },
                 { "Delete", Key::Delete },
                 { "Backspace", Key::Backspace } };
    for (const auto &gesture : gestures) {
        for (const auto &key : keys) {
            QTest::addRow("%s, %s", gesture.name, key.name)
                << gesture.gesture << key.key << QString::fromLatin1(gesture.before)
                << QString::fromLatin1(gesture.during);
        }
    }
}

void KeysMidGestureTest::keyEndsTheGestureFirst()
{
    QFETCH(Gesture, gesture);
    QFETCH(Key, key);
    QFETCH(QString, before);
    QFETCH(QString, during);

    HomeFixture home;
    home.view().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&home.view()));
    Board &board = home.board();
    pitchnote::boards::FrameLayer *markers = board.layer()->frameLayer(Board::MARKER_LAYER);

    // The item the gesture works on, then a step that redo would bring back.
    QPointer<FrameBase> item;
    if (gesture == Gesture::MarkerDrag) {
        QVERIFY(home.chooseTool(Board::MARKER_ACTION));
        QVERIFY(home.tap(MARKER_AT));
        item = markers->frameAt(0);
    } else if (gesture == Gesture::ShapeReshape) {
        QVERIFY(home.chooseTool(Board::RECT_ACTION));
        QVERIFY(home.drag(RECT_FROM, { RECT_FROM + QPointF(60, 60), RECT_CORNER }));
        item = board.layer()->frameLayer(Board::FILL_LAYER)->frameAt(0);
    }
    QVERIFY(home.chooseTool(Board::MARKER_ACTION));
    QVERIFY(home.tap(UNDONE_AT));
    QCOMPARE(markers->count(), gesture == Gesture::MarkerDrag ? 2 : 1);
    board.undo();
    QCOMPARE(board.layer()->commandInvoker().redoCount(), 1);

    QList<QPointF> steps;
    QPointF last;
    switch (gesture) {
    case Gesture::MarkerDrag:
        QVERIFY(home.tapFooter(pitchnote::views::HomeView::HOME));
        QCOMPARE(stateOf(board, item), before);
        QVERIFY(home.press(MARKER_AT));
        steps = { { 230, 340 }, { 260, 380 } };
        last = { 300, 420 };
        break;
    case Gesture::ShapeReshape:
        QVERIFY(home.tapFooter(pitchnote::views::HomeView::HOME));
        QCOMPARE(stateOf(board, item), before);
        // A tap inside selects it, and its handles show; the press takes the far corner.
        QVERIFY(home.tap(RECT_FROM + QPointF(60, 60)));
        QCOMPARE(board.selectedFrame(), item.data());
        QVERIFY(home.press(RECT_CORNER));
        steps = { { 450, 760 }, { 480, 800 } };
        last = { 500, 820 };
        break;
    case Gesture::ShapePull:
        QVERIFY(home.chooseTool(Board::RECT_ACTION));
        QVERIFY(home.press(RECT_FROM));
        item = dynamic_cast<FrameBase *>(board.selectedFrame());
        QVERIFY(item);
        steps = { RECT_FROM + QPointF(60, 60), RECT_CORNER };
        last = { 450, 760 };
        break;
    }
    for (const QPointF &step : std::as_const(steps))
        QVERIFY(home.move(step));
    QCOMPARE(stateOf(board, item), during);

    press(home, key);
    const bool undo = key == Key::Undo;
    const bool removal = key == Key::Delete || key == Key::Backspace;
    const QString afterKey = undo ? before : (removal ? QStringLiteral("gone") : during);
    QCOMPARE(stateOf(board, item), afterKey);
    // Redo found nothing to bring back: the gesture's own step emptied its list.
    QCOMPARE(markers->count(), gesture == Gesture::MarkerDrag && !removal ? 1 : 0);

    // The rest of the gesture does nothing: it has ended.
    QVERIFY(home.move(last));
    QVERIFY(home.release(last));
    home.settle();
    QCOMPARE(stateOf(board, item), afterKey);

    // The history holds the gesture as one step, in the place the key left it.
    if (undo) {
        board.redo();
        QCOMPARE(stateOf(board, item), during);
        board.undo();
        QCOMPARE(stateOf(board, item), before);
        return;
    }
    if (removal) {
        board.undo();
        QCOMPARE(stateOf(board, item), during);
    }
    board.undo();
    QCOMPARE(stateOf(board, item), before);
    board.redo();
    QCOMPARE(stateOf(board, item), during);
}

QTEST_MAIN(KeysMidGestureTest)
#include "tst_keysmidgesture.moc"
