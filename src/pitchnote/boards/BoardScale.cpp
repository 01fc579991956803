/*
 * Computes the board's scale and the item scale relative to it; a side of zero or less leaves both
 * at 1.
 */
#include "pitchnote/boards/BoardScale.h"

namespace pitchnote::boards {

BoardScale::BoardScale(double maxWidth, double maxHeight, double boardWidth, double boardHeight,
                       double fieldWidth, double fieldHeight, bool portrait)
{
    if (boardWidth <= 0 || boardHeight <= 0 || fieldWidth <= 0 || fieldHeight <= 0)
        return;
    if (maxWidth <= 0)
        maxWidth = boardWidth;
    if (maxHeight <= 0)
        maxHeight = boardHeight;
    _board = fit(maxWidth, maxHeight, boardWidth, boardHeight);
    const double upright = fit(maxWidth, maxHeight, fieldWidth, fieldHeight);
    const double turned = fit(maxWidth, maxHeight, fieldHeight, fieldWidth);
    // With limits of 400 by 400, an 800 by 600 board scales by 0.5; a 600 by 1000 field laid
    // sideways scales by 0.4, giving 0.8.
    _frame = (portrait ? upright : turned) / _board;
}

double BoardScale::fit(double maxWidth, double maxHeight, double width, double height)
{
    double scale = maxWidth / width;
    if (height * scale > maxHeight)
        scale = maxHeight / height;
    return scale;
}

} // namespace pitchnote::boards
