/*
 * Checks the easing curve and the timing that turns a play's clock into a step, a phase and a
 * fraction of that phase. For the tables, a slot ending in _data fills the rows, and the slot of
 * the same name without it runs once per row, fetching the columns by name. threeSteps() builds
 * the play behind the position table, so its times and the positions expected there must change
 * together. Every test builds its own timing, so none is shared.
 */
#include "pitchnote/motion/Easing.h"
#include "pitchnote/motion/StepTiming.h"

#include <QtTest>

#include <cmath>
#include <limits>

using pitchnote::motion::Easing;
using pitchnote::motion::PlayPosition;
using pitchnote::motion::StepTiming;
using Phase = PlayPosition::Phase;

Q_DECLARE_METATYPE(PlayPosition)

namespace {

// Every ordered comparison with this value is false, so a range check alone may let it through.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Three steps: holds 1, 0.5, 2 and moves 2, 1 (the last step's move is never played).
StepTiming threeSteps(double speed, bool loops)
{
    // Step 0 keeps the defaults, a hold of 1 and a move of 2. With the times below, one round
    // lasts 1 + 2 + 0.5 + 1 + 2 = 6.5 at speed 1; counting the last move of 7 would make it 13.5.
    StepTiming timing(3);
    timing.setHold(1, 0.5);
    timing.setHold(2, 2);
    timing.setMove(1, 1);
    timing.setMove(2, 7);
    timing.setSpeed(speed);
    timing.setLoops(loops);
    return timing;
}

} // namespace

class StepTimingTest : public QObject
{
    Q_OBJECT

private slots:
    void easing_data();
    void easing();
    void easingStartsAndStopsAtRest();
    void positions_data();
    void positions();
    void stepStartsRoundTrip_data();
    void stepStartsRoundTrip();
    void durationsAndDefaults();
};

void StepTimingTest::easing_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("eased");
    QTest::newRow("start") << 0.0 << 0.0;
    // The values fit 3t² - 2t³: a quarter gives 0.1875 - 0.03125 = 0.15625.
    QTest::newRow("quarter") << 0.25 << 0.15625;
    QTest::newRow("half") << 0.5 << 0.5;
    QTest::newRow("three quarters") << 0.75 << 0.84375;
    QTest::newRow("end") << 1.0 << 1.0;
    QTest::newRow("before the start") << -0.5 << 0.0;
    QTest::newRow("past the end") << 3.0 << 1.0;
    QTest::newRow("not a number") << NOT_A_NUMBER << 0.0;
}

void StepTimingTest::easing()
{
    QFETCH(double, fraction);
    QFETCH(double, eased);
    QCOMPARE(Easing::inOut(fraction), eased);
    // The curve mirrors about its middle. NaN fails both comparisons and so skips this check, as
    // do the clamped inputs.
    if (fraction >= 0 && fraction <= 1)
        QCOMPARE(Easing::inOut(1 - fraction), 1 - eased);
}

void StepTimingTest::easingStartsAndStopsAtRest()
{
    // A linear curve would give a ratio of 1 at both ends; 3t² - 2t³ gives about 3 * step, or
    // 0.0003.
    const double step = 1e-4;
    QVERIFY(Easing::inOut(step) / step < 1e-3);
    QVERIFY((1 - Easing::inOut(1 - step)) / step < 1e-3);
    // Fastest in the middle, at 1.5 times the linear pace.
    QVERIFY(std::abs((Easing::inOut(0.5 + step) - Easing::inOut(0.5 - step)) / (2 * step) - 1.5)
            < 1e-6);
}

void StepTimingTest::positions_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<bool>("loops");
    QTest::addColumn<double>("time");
    QTest::addColumn<PlayPosition>("expected");
    const auto at = [](int step, Phase phase, double fraction) {
        return PlayPosition { step, phase, fraction };
    };
    // At speed 1 the phases are: hold 0-1, move 1-3, hold 3-3.5, move 3.5-4.5, hold 4.5-6.5.
    QTest::newRow("the start") << 1.0 << false << 0.0 << at(0, Phase::Holding, 0);
    QTest::newRow("mid first hold") << 1.0 << false << 0.5 << at(0, Phase::Holding, 0.5);
    // A time on a boundary belongs to the phase that begins there. The end of a play that does not
    // loop has no such phase and stays in the last hold at 1.
    QTest::newRow("hold ends, move begins") << 1.0 << false << 1.0 << at(0, Phase::Moving, 0);
    // The fraction is linear in time, before any easing: (1.5 - 1) / 2 = 0.25.
    QTest::newRow("a quarter of the move") << 1.0 << false << 1.5 << at(0, Phase::Moving, 0.25);
    QTest::newRow("move ends at the next step") << 1.0 << false << 3.0 << at(1, Phase::Holding, 0);
    QTest::newRow("second move") << 1.0 << false << 4.0 << at(1, Phase::Moving, 0.5);
    QTest::newRow("last hold") << 1.0 << false << 5.5 << at(2, Phase::Holding, 0.5);
    QTest::newRow("the end") << 1.0 << false << 6.5 << at(2, Phase::Holding, 1);
    QTest::newRow("past the end") << 1.0 << false << 100.0 << at(2, Phase::Holding, 1);
    QTest::newRow("before the start") << 1.0 << false << -3.0 << at(0, Phase::Holding, 0);
    QTest::newRow("not a number") << 1.0 << false << NOT_A_NUMBER << at(0, Phase::Holding, 0);
    QTest::newRow("looping, the end is the start")
        << 1.0 << true << 6.5 << at(0, Phase::Holding, 0);
    // 8.0 - 6.5 = 1.5, a quarter into the first move again.
    QTest::newRow("looping, second round") << 1.0 << true << 8.0 << at(0, Phase::Moving, 0.25);
    // Speed multiplies the time asked for: 0.75 * 2 = 1.5.
    QTest::newRow("double speed") << 2.0 << false << 0.75 << at(0, Phase::Moving, 0.25);
    QTest::newRow("double speed, the end") << 2.0 << false << 3.25 << at(2, Phase::Holding, 1);
    QTest::newRow("half speed") << 0.5 << false << 3.0 << at(0, Phase::Moving, 0.25);
    QTest::newRow("half speed, next step") << 0.5 << false << 6.0 << at(1, Phase::Holding, 0);
    // The refused speed leaves the starting speed of 1; a speed of 3 would reach 4.5, the last
    // hold.
    QTest::newRow("other speeds are refused") << 3.0 << false << 1.5 << at(0, Phase::Moving, 0.25);
}

void StepTimingTest::positions()
{
    QFETCH(double, speed);
    QFETCH(bool, loops);
    QFETCH(double, time);
    QFETCH(PlayPosition, expected);
    const PlayPosition position = threeSteps(speed, loops).positionAt(time);
    QCOMPARE(position.step, expected.step);
    QCOMPARE(position.phase, expected.phase);
    QCOMPARE(position.fraction, expected.fraction);
}

// Times that binary fractions cannot hold: scrubbing to a step's start must still land on it.
void StepTimingTest::stepStartsRoundTrip_data()
{
    QTest::addColumn<double>("speed");
    QTest::newRow("half") << 0.5;
    QTest::newRow("normal") << 1.0;
    QTest::newRow("double") << 2.0;
}

void StepTimingTest::stepStartsRoundTrip()
{
    QFETCH(double, speed);
    StepTiming timing(12);
    for (int step = 0; step < timing.stepCount(); ++step) {
        // Steps 0, 4 and 8 get a hold of 0, which brings in steps that begin with their move.
        timing.setHold(step, 0.1 * (step % 4));
        timing.setMove(step, 0.3 + 0.7 * step);
    }
    timing.setSpeed(speed);
    for (int step = 0; step < timing.stepCount(); ++step) {
        const PlayPosition position = timing.positionAt(timing.startOf(step));
        QCOMPARE(position.step, step);
        // A step without a hold starts straight into its move.
        QCOMPARE(position.phase, timing.hold(step) > 0 ? Phase::Holding : Phase::Moving);
        // The tolerance of QCOMPARE for doubles is relative, so against 0 there is none: startOf()
        // and positionAt() must agree exactly.
        QCOMPARE(position.fraction, 0.0);
    }
    // Steps out of range are clamped to the first and the last, here 0 and 11.
    QCOMPARE(timing.startOf(-4), 0.0);
    QCOMPARE(timing.startOf(40), timing.startOf(11));
}

void StepTimingTest::durationsAndDefaults()
{
    StepTiming timing(3);
    QCOMPARE(timing.hold(0), StepTiming::DEFAULT_HOLD);
    QCOMPARE(timing.move(0), StepTiming::DEFAULT_MOVE);
    QCOMPARE(timing.duration(), 3 * 1.0 + 2 * 2.0);
    // A negative time and NaN become 0, too long a time is cut to MAX_PHASE, and step 7, which
    // does not exist, changes nothing. That leaves holds of 1, 0 and MAX_PHASE and counted moves
    // of 0 and 2.
    timing.setMove(0, -1);
    timing.setHold(1, NOT_A_NUMBER);
    timing.setHold(2, 1e9);
    timing.setHold(7, 5);
    QCOMPARE(timing.move(0), 0.0);
    QCOMPARE(timing.hold(1), 0.0);
    QCOMPARE(timing.hold(2), StepTiming::MAX_PHASE);
    QCOMPARE(timing.duration(), 1 + 2 + StepTiming::MAX_PHASE);
    timing.setSpeed(2);
    QCOMPARE(timing.duration(), (1 + 2 + StepTiming::MAX_PHASE) / 2);
    // Growing the play keeps the times set and gives new steps the defaults.
    timing.setStepCount(4);
    QCOMPARE(timing.hold(2), StepTiming::MAX_PHASE);
    QCOMPARE(timing.hold(3), StepTiming::DEFAULT_HOLD);

    const StepTiming empty;
    QCOMPARE(empty.duration(), 0.0);
    QCOMPARE(empty.positionAt(5), PlayPosition());
    StepTiming still(1);
    still.setHold(0, 0);
    still.setLoops(true);
    // A loop of length 0 has no round to wrap the time into, so the play rests at the end of its
    // only hold.
    QCOMPARE(still.positionAt(1), (PlayPosition { 0, Phase::Holding, 1 }));
}

QTEST_APPLESS_MAIN(StepTimingTest)
#include "tst_steptiming.moc"
