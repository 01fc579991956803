/*
 * Keeps a hold and a move length for each step and converts between the viewer's time and a place
 * in the play. Lengths are stored at speed 1; duration and startOf divide by the speed, positionAt
 * multiplies by it. Three steps with default times last 1 + 2 + 1 + 2 + 1 = 7 seconds, or 3.5 at
 * speed 2.
 */
#include "pitchnote/motion/StepTiming.h"

#include <algorithm>
#include <cmath>

namespace pitchnote::motion {

StepTiming::StepTiming(int stepCount)
{
    setStepCount(stepCount);
}

void StepTiming::setStepCount(int count)
{
    // Both lists get the same size, so inRange, which asks the holds, also guards the moves.
    const auto size = std::size_t(std::max(count, 0));
    _holds.resize(size, DEFAULT_HOLD);
    _moves.resize(size, DEFAULT_MOVE);
}

double StepTiming::hold(int step) const
{
    return inRange(step) ? _holds[std::size_t(step)] : 0;
}

void StepTiming::setHold(int step, double seconds)
{
    if (inRange(step))
        _holds[std::size_t(step)] = phaseLength(seconds);
}

double StepTiming::move(int step) const
{
    return inRange(step) ? _moves[std::size_t(step)] : 0;
}

void StepTiming::setMove(int step, double seconds)
{
    if (inRange(step))
        _moves[std::size_t(step)] = phaseLength(seconds);
}

void StepTiming::setSpeed(double speed)
{
    if (std::find(std::begin(SPEEDS), std::end(SPEEDS), speed) != std::end(SPEEDS))
        _speed = speed;
}

double StepTiming::duration() const
{
    // Without steps this asks for step -1, for which both terms are 0.
    return (playTimeBefore(stepCount() - 1) + hold(stepCount() - 1)) / _speed;
}

double StepTiming::startOf(int step) const
{
    return playTimeBefore(std::clamp(step, 0, std::max(stepCount() - 1, 0))) / _speed;
}

PlayPosition StepTiming::positionAt(double time) const
{
    const int last = stepCount() - 1;
    if (last < 0)
        return {};
    const double total = duration();
    if (!(time > 0))
        time = 0;
    if (time >= total) {
        // A total of 0 must return here even when looping, as fmod by 0 gives NaN.
        if (!_loops || total <= 0)
            return { last, PlayPosition::Phase::Holding, 1 };
        time = std::fmod(time, total);
    }
    // Step starts are summed as startOf sums them, so scrubbing to a start lands on it exactly.
    const double playTime = time * _speed;
    double stepStart = 0;
    for (int step = 0;; ++step) {
        const double holding = hold(step);
        const double holdEnd = stepStart + holding;
        // Passing this test means the hold is longer than 0, so the division is defined; a hold of
        // 0 is stepped over.
        if (playTime < holdEnd)
            return { step, PlayPosition::Phase::Holding, (playTime - stepStart) / holding };
        if (step == last)
            return { last, PlayPosition::Phase::Holding, 1 };
        const double nextStart = stepStart + (holding + move(step));
        // With default times, play time 4.5 lies past step 1's hold (3 to 4) and in its move (4 to
        // 6), at fraction 0.25.
        if (playTime < nextStart)
            return { step, PlayPosition::Phase::Moving,
                     std::min((playTime - holdEnd) / move(step), 1.0) };
        stepStart = nextStart;
    }
}

double StepTiming::phaseLength(double seconds)
{
    if (!(seconds > 0))
        return 0;
    return std::min(seconds, MAX_PHASE);
}

double StepTiming::playTimeBefore(int step) const
{
    double time = 0;
    for (int before = 0; before < step; ++before)
        time = time + (hold(before) + move(before));
    return time;
}

} // namespace pitchnote::motion
