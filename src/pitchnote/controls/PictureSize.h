#pragma once

#include <QSize>

namespace pitchnote::controls {

// The size of an exported picture, for the export panel and the command line: the longer side fits
// 600 pixels, or one side is driven and the other follows the board's proportions, never beyond
// the board at scale 1 and never below the smallest size. Sizes are cut to whole pixels.
class PictureSize
{
public:
    static constexpr int DEFAULT_SIZE = 600;
    static constexpr int SMALLEST_SIZE = 200;

    // The side the user drives; the other one follows.
    enum class Side { Width, Height };

    // board: the board's picture at scale 1 (its size less the bleed). Without a current size
    // the picture starts at the board's own, the width driven.
    explicit PictureSize(const QSize &board);
    PictureSize(const QSize &board, const QSize &current, Side side);

    // The longer side becomes `longer` pixels, the other one follows.
    void fit(int longer = DEFAULT_SIZE);
    void changeWidth(int width);
    void changeHeight(int height);
    // Below the smallest size on either side, the board's shorter side becomes the smallest size.
    void checkSize();

    QSize size() const { return _size; }
    Side side() const { return _side; }
    // The board's scale in the picture: the driven side over the board's own.
    double scale() const;

private:
    QSize _board;
    QSize _size;
    Side _side = Side::Width;
};

} // namespace pitchnote::controls
