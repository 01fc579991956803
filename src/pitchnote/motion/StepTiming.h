#pragma once

#include <vector>

namespace pitchnote::motion {

// Where a play is at a moment: the step shown, and whether it holds still or moves on to the
// next step, with the fraction of that phase gone (linear in time; the mover eases it).
struct PlayPosition
{
    enum class Phase { Holding, Moving };

    int step = 0;
    Phase phase = Phase::Holding;
    double fraction = 0;

    bool operator==(const PlayPosition &) const = default;
};

// The clock of a play: each step holds for a while, then moves to the next one; the last step
// only holds. Times are in seconds of the viewer's clock, so they already include the speed.
class StepTiming
{
public:
    static constexpr double DEFAULT_HOLD = 1;
    static constexpr double DEFAULT_MOVE = 2;
    // The speeds offered; their powers of two keep scaled times exact.
    static constexpr double SPEEDS[] = { 0.5, 1, 2 };
    // Longer phases are taken as this, so a broken value cannot stall a play for hours.
    static constexpr double MAX_PHASE = 60;

    explicit StepTiming(int stepCount = 0);

    int stepCount() const { return int(_holds.size()); }
    // Keeps the times of the steps that stay; new steps take the defaults.
    void setStepCount(int count);

    // Play times at speed 1. Negative or NaN values count as 0; steps out of range are ignored.
    double hold(int step) const;
    void setHold(int step, double seconds);
    // The move from the step to the next one; the last step's move is never played.
    double move(int step) const;
    void setMove(int step, double seconds);

    double speed() const { return _speed; }
    // Only one of SPEEDS is taken; any other value is ignored.
    void setSpeed(double speed);
    bool loops() const { return _loops; }
    void setLoops(bool loops) { _loops = loops; }

    double duration() const;
    // The time at which the step's hold begins (step out of range: clamped), for scrubbing.
    double startOf(int step) const;
    // Before the start (or NaN): the first step's hold begins. At or after the end: a looping
    // play starts over, another shows the last step's hold as done. No steps: step 0, holding.
    PlayPosition positionAt(double time) const;

private:
    static double phaseLength(double seconds);
    bool inRange(int step) const { return step >= 0 && step < stepCount(); }
    // The phases of the steps before the given one, at speed 1.
    double playTimeBefore(int step) const;

    std::vector<double> _holds;
    std::vector<double> _moves;
    double _speed = 1;
    bool _loops = false;
};

} // namespace pitchnote::motion
