#pragma once

namespace pitchnote::motion {

// The pace of a move between two steps: it starts and stops at rest, so a player accelerates out
// of their place and settles into the next one.
class Easing
{
public:
    Easing() = delete;

    // 0 at 0, 1 at 1, zero speed at both ends, and symmetric: inOut(1 - t) == 1 - inOut(t).
    // Fractions outside [0, 1] are clamped; NaN counts as 0.
    static double inOut(double fraction);
};

} // namespace pitchnote::motion
