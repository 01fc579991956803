#pragma once

namespace pitchnote::boards {

// The board scale that fits the board's box into the display limits, and the frame scale at which
// items keep the size they have on the whole field shown in the same orientation.
class BoardScale
{
public:
    // Limits of 0 mean none: the board then shows itself at its own size.
    BoardScale(double maxWidth, double maxHeight, double boardWidth, double boardHeight,
               double fieldWidth, double fieldHeight, bool portrait);

    double board() const { return _board; }
    double frame() const { return _frame; }

private:
    static double fit(double maxWidth, double maxHeight, double width, double height);

    double _board = 1;
    double _frame = 1;
};

} // namespace pitchnote::boards
