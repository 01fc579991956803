#pragma once

#include "pitchnote/models/PlayModel.h"
#include "pitchnote/motion/StepMoves.h"
#include "pitchnote/motion/StepTiming.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::boards {

class Board;

// The pictures of a play on a board given to it, which it loads with each step (a hidden one,
// laid out as the board the pictures stand for): a step as it holds, or the move from a step to
// the next at a fraction of its time, each item doing what motion::StepMoves says.
class PlayFrames
{
public:
    // One frame of an animation: where the play stands and how long the frame shows.
    struct Frame
    {
        motion::PlayPosition at;
        int durationMs = 0;
    };

    PlayFrames(models::PlayModel play, Board &board);

    const models::PlayModel &play() const { return _play; }
    Board &board() { return _board; }
    // The board's own picture at scale 1.
    QSize pictureSize() const;
    // The frames of the play at that rate: each step held still for its hold time (at least
    // one frame), then moved to the next in its move time; a play of one step is one frame.
    std::vector<Frame> reel(int framesPerSecond) const;

    // The board shown at that position of the play, ready to draw.
    void show(const motion::PlayPosition &position);
    // The board at the position drawn as a picture of that size at that scale, with the number.
    QImage picture(const motion::PlayPosition &position, const QSize &size, double scale,
                   const QString &number);

private:
    struct Mover
    {
        frames::FrameBase *frame;
        motion::StepMoves::Item item;
    };

    void showHold(int step);
    void showMove(int step);
    void placeMovers(double fraction);

    models::PlayModel _play;
    Board &_board;
    // What the board shows: the step, and whether it is that step's move.
    std::optional<std::pair<int, bool>> _shown;
    std::vector<Mover> _movers;
};

} // namespace pitchnote::boards
