/*
 * Each change picks the driven side and derives the other from the board's proportions, cut toward
 * zero. An empty board leaves the size as it is and gives scale 0, which also avoids dividing by
 * zero. Only checkSize() applies the smallest size.
 */
#include "pitchnote/controls/PictureSize.h"

namespace pitchnote::controls {

PictureSize::PictureSize(const QSize &board)
    : _board(board)
    , _size(board)
{
}

PictureSize::PictureSize(const QSize &board, const QSize &current, Side side)
    : _board(board)
    , _size(current)
    , _side(side)
{
}

void PictureSize::fit(int longer)
{
    if (_board.isEmpty())
        return;
    const double widthScale = double(longer) / _board.width();
    // The width is tried first: at 600, a 1200 x 800 board gives 600 x 400. For 800 x 1200 the
    // height would be 900, so the height is driven and the result is 400 x 600.
    if (_board.height() * widthScale <= longer) {
        _side = Side::Width;
        _size = QSize(longer, int(_board.height() * widthScale));
        return;
    }
    _side = Side::Height;
    _size = QSize(int(_board.width() * (double(longer) / _board.height())), longer);
}

void PictureSize::changeWidth(int width)
{
    if (_board.isEmpty())
        return;
    _side = Side::Width;
    const double ratio = double(width) / _board.width();
    // On a 1000 x 500 board a width of 250 gives 250 x 125, and 1000 or more gives the board's own
    // size. Zero or less passes through here.
    _size = ratio < 1 ? QSize(width, int(_board.height() * ratio)) : _board;
}

void PictureSize::changeHeight(int height)
{
    if (_board.isEmpty())
        return;
    _side = Side::Height;
    const double ratio = double(height) / _board.height();
    _size = ratio < 1 ? QSize(int(_board.width() * ratio), height) : _board;
}

void PictureSize::checkSize()
{
    if (_board.isEmpty() || (_size.width() >= SMALLEST_SIZE && _size.height() >= SMALLEST_SIZE))
        return;
    // The board's shape decides, not the side that was driven. The bleed is the same on every
    // edge, so the picture's shape is the board's.
    if (_board.width() < _board.height()) {
        // A 500 x 1000 board shrunk to 150 x 300 comes back as 200 x 400.
        _side = Side::Width;
        _size = QSize(SMALLEST_SIZE, int(double(_board.height()) * SMALLEST_SIZE / _board.width()));
        return;
    }
    _side = Side::Height;
    _size = QSize(int(double(_board.width()) * SMALLEST_SIZE / _board.height()), SMALLEST_SIZE);
}

double PictureSize::scale() const
{
    if (_board.isEmpty())
        return 0;
    // The driven side is exact, while the other may have lost a fraction.
    return _side == Side::Width ? double(_size.width()) / _board.width()
                                : double(_size.height()) / _board.height();
}

} // namespace pitchnote::controls
