/*
 * Bounds a double to a finite range.
 */
#include "pitchnote/Coordinate.h"

#include <algorithm>
#include <cmath>

namespace pitchnote {

double Coordinate::sane(double value)
{
    // Infinity gives 0 too, not LIMIT; clamp would let NaN through.
    if (!std::isfinite(value))
        return 0;
    return std::clamp(value, -LIMIT, LIMIT);
}

} // namespace pitchnote
