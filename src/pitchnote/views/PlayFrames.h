#pragma once

#include "pitchnote/models/PlayModel.h"
#include "pitchnote/motion/StepMoves.h"
#include "pitchnote/motion/StepTiming.h"
#include "pitchnote/views/CommandBoard.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::views {

// The pictures of a play on a board of its own: a step as it holds, or the move from a step to
// the next at a fraction of its time, each item doing what motion::StepMoves says.
class PlayFrames
{
public:
    explicit PlayFrames(models::PlayModel play);

    const models::PlayModel &play() const { return _play; }
    CommandBoard &board() { return _board; }
    // The board's own picture at scale 1.
    QSize pictureSize() const { return _board.pictureSize(); }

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
    CommandBoard _board;
    // What the board shows: the step, and whether it is that step's move.
    std::optional<std::pair<int, bool>> _shown;
    std::vector<Mover> _movers;
};

} // namespace pitchnote::views
