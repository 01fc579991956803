/*
 * Turns a position in a play into a loaded board and, on request, an image of it. show() chooses
 * between a held step and a move, and _shown remembers which of the two the board carries, so
 * successive frames of one move skip the reload and only run placeMovers(). _movers points at
 * frames made by the latest load of a move, so it is emptied or rebuilt whenever the board is
 * loaded. reel() leaves the board alone and lists positions with durations that can be passed to
 * show() or picture().
 */
#include "pitchnote/boards/PlayFrames.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/frames/FrameBase.h"

#include <utility>

namespace pitchnote::boards {

PlayFrames::PlayFrames(models::PlayModel play, Board &board)
    : _play(std::move(play))
    , _board(board)
{
}

QSize PlayFrames::pictureSize() const
{
    return QSize(_board.imageWidth(), _board.imageHeight());
}

std::vector<PlayFrames::Frame> PlayFrames::reel(int framesPerSecond) const
{
    using Phase = motion::PlayPosition::Phase;
    std::vector<Frame> frames;
    if (framesPerSecond <= 0)
        return frames;
    const double speed = _play.speed();
    const auto milliseconds = [](double seconds) { return int(std::lround(seconds * 1000)); };
    for (int step = 0; step < _play.stepCount(); ++step) {
        const models::PlayModel::Step &times = _play.steps()[size_t(step)];
        // A hold shorter than one frame is stretched to one: hold 0 at 25 frames per second shows
        // for 40 ms.
        frames.push_back({ { step, Phase::Holding, 0 },
                           milliseconds(std::max(times.hold / speed, 1.0 / framesPerSecond)) });
        if (step + 1 == _play.stepCount())
            break;
        // With move 0.5, speed 1 and 10 frames per second, moves is 5 and the loop adds fractions
        // 0.2, 0.4, 0.6 and 0.8 at 100 ms each. Fractions 0 and 1 are left to the holds on either
        // side; when moves is 0 or 1, the next hold follows directly.
        const int moves = int(std::lround(times.move / speed * framesPerSecond));
        for (int frame = 1; frame < moves; ++frame)
            frames.push_back({ { step, Phase::Moving, double(frame) / moves },
                               milliseconds(1.0 / framesPerSecond) });
    }
    return frames;
}

void PlayFrames::show(const motion::PlayPosition &position)
{
    // The last step has nothing to move to, so a Moving position there is shown as its hold.
    // showMove() reads step + 1 unchecked and depends on this.
    const bool moving = position.phase == motion::PlayPosition::Phase::Moving
        && position.step + 1 < _play.stepCount();
    if (!moving) {
        showHold(position.step);
        return;
    }
    showMove(position.step);
    placeMovers(position.fraction);
}

QImage PlayFrames::picture(const motion::PlayPosition &position, const QSize &size, double scale,
                           const QString &number)
{
    show(position);
    return _board.getBitmapData(size.width(), size.height(), scale, number);
}

void PlayFrames::showHold(int step)
{
    const std::pair<int, bool> wanted { step, false };
    if (_shown == wanted)
        return;
    _movers.clear();
    _board.setModel(_play.board(step));
    _board.validateNow();
    _shown = wanted;
}

void PlayFrames::showMove(int step)
{
    const std::pair<int, bool> wanted { step, true };
    if (_shown == wanted)
        return;
    using models::ItemValue;
    using Way = motion::StepMoves::Way;
    const std::vector<ItemValue> &from = _play.steps()[size_t(step)].items;
    const std::vector<ItemValue> &to = _play.steps()[size_t(step) + 1].items;
    const motion::StepMoves moves(from, to, Util::touchValue());

    // Every item of the step, then what only the next one holds, on top in its layer.
    std::vector<ItemValue> shown;
    // Runs parallel to shown: entry n says what item n does, which lets the frames be matched by
    // index after the load.
    std::vector<Mover> movers;
    for (size_t index = 0; index < from.size(); ++index) {
        shown.push_back(from[index]);
        movers.push_back({ nullptr, moves.leaving()[index] });
    }
    for (size_t index = 0; index < to.size(); ++index) {
        if (moves.arriving()[index].way == Way::Waits)
            continue;
        shown.push_back(to[index]);
        movers.push_back({ nullptr, moves.arriving()[index] });
    }

    models::BoardModel board(_play.field());
    board.items() = std::move(shown);
    const std::vector<frames::FrameBase *> made = _board.setModel(board);
    _movers.clear();
    // Relies on made following the order of the items. Null entries are left out, so placeMovers()
    // can use each frame without a check.
    for (size_t index = 0; index < made.size(); ++index) {
        // A free drawing is the free layer's picture: it shows whole until the next hold.
        if (made[index] && !motion::StepMoves::isFree(board.items()[index])) {
            movers[index].frame = made[index];
            _movers.push_back(movers[index]);
        }
    }
    _shown = wanted;
}

void PlayFrames::placeMovers(double fraction)
{
    using Way = motion::StepMoves::Way;
    for (const Mover &mover : _movers) {
        // Only this way reads the item's path; every other way is expressed as a fade.
        if (mover.item.way == Way::Moves) {
            const QPointF at = mover.item.move->pointAt(fraction);
            mover.frame->setPoint(at.x(), at.y());
            continue;
        }
        mover.frame->setFade(motion::StepMoves::opacityAt(mover.item.way, fraction));
    }
    _board.validateNow();
}

} // namespace pitchnote::boards
