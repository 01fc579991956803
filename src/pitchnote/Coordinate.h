#pragma once

namespace pitchnote {

// Positions and extents read from a document are kept within this many units of the field.
class Coordinate
{
public:
    Coordinate() = delete;

    static constexpr double LIMIT = 100000;
    // Not a number gives 0, beyond the limit gives the limit.
    static double sane(double value);
};

} // namespace pitchnote
