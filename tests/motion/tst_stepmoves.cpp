// What each item does in a move between two steps, from plain values: the rules the play's
// pictures and the board's own playback share.

#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/models/ItemValue.h"
#include "pitchnote/motion/StepMoves.h"

#include <QtTest>

#include <vector>

using pitchnote::boards::ItemKinds;
using pitchnote::models::ItemValue;
using pitchnote::motion::StepMoves;
using Way = StepMoves::Way;

namespace {

constexpr double RADIUS = 40;

ItemValue item(const char *type, QPointF place, int key, QList<QPointF> anchors = {})
{
    ItemValue made = ItemValue::ofKind(*ItemKinds::find(type));
    made.place = place;
    made.key = key;
    made.anchors = anchors;
    return made;
}

} // namespace

class StepMovesTest : public QObject
{
    Q_OBJECT

private slots:
    void eachItemMovesFadesStaysOrWaits();
    void aPlayerRunsAlongTheLineThatLeadsWhereHeGoes();
    void fadesTakeTurnsInTheTwoHalves_data();
    void fadesTakeTurnsInTheTwoHalves();
};

void StepMovesTest::eachItemMovesFadesStaysOrWaits()
{
    // A player in both steps, a ball only in the first, a caption in both (a copy), a free
    // drawing in both, a player only in the next.
    const std::vector<ItemValue> from { item("marker", { 100, 100 }, 1),
                                        item("marker", { 300, 300 }, 2),
                                        item("text", { 50, 50 }, 3), item("free", {}, 4) };
    const std::vector<ItemValue> to { item("text", { 50, 50 }, 3), item("marker", { 200, 400 }, 1),
                                      item("free", {}, 4), item("marker", { 600, 600 }, 5) };
    const StepMoves moves(from, to, RADIUS);
    QCOMPARE(moves.leaving().size(), size_t(4));
    QCOMPARE(moves.leaving()[0].way, Way::Moves);
    QCOMPARE(moves.leaving()[0].move->pointAt(0), QPointF(100, 100));
    QCOMPARE(moves.leaving()[0].move->pointAt(1), QPointF(200, 400));
    QCOMPARE(moves.leaving()[1].way, Way::FadesOut);
    // A caption fades out and its copy in, though they are the same item.
    QCOMPARE(moves.leaving()[2].way, Way::FadesOut);
    QCOMPARE(moves.leaving()[3].way, Way::Stays);
    QCOMPARE(moves.arriving().size(), size_t(4));
    QCOMPARE(moves.arriving()[0].way, Way::FadesIn);
    QCOMPARE(moves.arriving()[1].way, Way::Waits);
    QCOMPARE(moves.arriving()[2].way, Way::Waits);
    QCOMPARE(moves.arriving()[3].way, Way::FadesIn);
}

void StepMovesTest::aPlayerRunsAlongTheLineThatLeadsWhereHeGoes()
{
    // A bent line from the player to where he stands next: start, end, then the bend.
    const ItemValue line = item("line", { 100, 100 }, 7, { { 0, 0 }, { 200, 0 }, { 100, 100 } });
    const std::vector<ItemValue> from { item("marker", { 100, 100 }, 1), line };
    const std::vector<ItemValue> to { item("marker", { 300, 100 }, 1) };
    const StepMoves moves(from, to, RADIUS);
    QVERIFY(moves.leaving()[0].move->followsPath());
    // Halfway in time is halfway along the bend, at its corner, not on the straight.
    QCOMPARE(moves.leaving()[0].move->pointAt(0.5), QPointF(200, 200));
    QCOMPARE(moves.leaving()[1].way, Way::FadesOut);

    // Out of the touch radius of the line's end, he runs straight.
    const std::vector<ItemValue> elsewhere { item("marker", { 300, 200 }, 1) };
    const StepMoves straight(from, elsewhere, RADIUS);
    QVERIFY(!straight.leaving()[0].move->followsPath());
}

void StepMovesTest::fadesTakeTurnsInTheTwoHalves_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("out");
    QTest::addColumn<double>("in");
    QTest::newRow("start") << 0.0 << 1.0 << 0.0;
    QTest::newRow("quarter") << 0.25 << 0.5 << 0.0;
    QTest::newRow("middle") << 0.5 << 0.0 << 0.0;
    QTest::newRow("three quarters") << 0.75 << 0.0 << 0.5;
    QTest::newRow("end") << 1.0 << 0.0 << 1.0;
}

void StepMovesTest::fadesTakeTurnsInTheTwoHalves()
{
    QFETCH(double, fraction);
    QFETCH(double, out);
    QFETCH(double, in);
    QCOMPARE(StepMoves::opacityAt(Way::FadesOut, fraction), out);
    QCOMPARE(StepMoves::opacityAt(Way::FadesIn, fraction), in);
    QCOMPARE(StepMoves::opacityAt(Way::Moves, fraction), 1.0);
}

QTEST_APPLESS_MAIN(StepMovesTest)
#include "tst_stepmoves.moc"
