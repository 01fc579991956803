#include "pitchnote/motion/Easing.h"

#include <cmath>

namespace pitchnote::motion {

double Easing::inOut(double fraction)
{
    if (!(fraction > 0))
        return 0;
    if (fraction >= 1)
        return 1;
    // The cubic smoothstep: its slope 6t(1 - t) vanishes at both ends.
    return fraction * fraction * (3 - 2 * fraction);
}

} // namespace pitchnote::motion
