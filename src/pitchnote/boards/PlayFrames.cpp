#include "pitchnote/boards/PlayFrames.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/motion/MovePath.h"
#include "pitchnote/motion/PathWalk.h"

#include <QGraphicsItem>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>

namespace pitchnote::boards {

namespace {

using models::ItemValue;

bool isPiece(const ItemValue &item)
{
    return item.kind && item.kind->type == BoardNames::MARKER_ACTION;
}

bool isFree(const ItemValue &item)
{
    return item.kind && item.kind->type == BoardNames::FREE_ACTION;
}

// The line or curve as drawn, in the field's units; empty for any other item.
QPainterPath pathOf(const ItemValue &item)
{
    if (!item.kind || item.anchors.size() < item.kind->anchors)
        return {};
    const QPointF at = item.place;
    if (item.kind->stored == ItemKinds::Stored::Arrow) {
        QPainterPath path(at + item.anchors[0]);
        // The bends, in order, then the end.
        for (qsizetype bend = 2; bend < item.anchors.size(); ++bend)
            path.lineTo(at + item.anchors[bend]);
        path.lineTo(at + item.anchors[1]);
        return path;
    }
    if (item.kind->stored == ItemKinds::Stored::Curve) {
        const QPointF end = item.anchors[2];
        // The handle is the curve's point halfway along its parameter.
        const QPointF control = 2 * item.anchors[1] - end / 2;
        QPainterPath path(at);
        path.quadTo(at + control, at + end);
        return path;
    }
    return {};
}

} // namespace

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
        frames.push_back({ { step, Phase::Holding, 0 },
                           milliseconds(std::max(times.hold / speed, 1.0 / framesPerSecond)) });
        if (step + 1 == _play.stepCount())
            break;
        const int moves = int(std::lround(times.move / speed * framesPerSecond));
        for (int frame = 1; frame < moves; ++frame)
            frames.push_back({ { step, Phase::Moving, double(frame) / moves },
                               milliseconds(1.0 / framesPerSecond) });
    }
    return frames;
}

void PlayFrames::show(const motion::PlayPosition &position)
{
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
    const std::vector<ItemValue> &from = _play.steps()[size_t(step)].items;
    const std::vector<ItemValue> &to = _play.steps()[size_t(step) + 1].items;

    std::unordered_map<int, QPointF> arrivals;
    for (const ItemValue &item : to) {
        if (isPiece(item) && item.key > 0)
            arrivals.emplace(item.key, item.place);
    }
    QList<QPolygonF> paths;
    std::vector<QPainterPath> drawn;
    for (const ItemValue &item : from) {
        const QPainterPath path = pathOf(item);
        if (path.isEmpty())
            continue;
        drawn.push_back(path);
        paths.append(path.toSubpathPolygons().value(0));
    }

    // Every item of the step, then what only the next one holds, on top in its layer.
    std::vector<ItemValue> shown;
    std::vector<Mover> movers;
    std::set<int> moved;
    const double radius = Util::touchValue();
    for (const ItemValue &item : from) {
        shown.push_back(item);
        const auto arrival = isPiece(item) ? arrivals.find(item.key) : arrivals.end();
        if (arrival == arrivals.end()) {
            movers.push_back({ nullptr, Mover::Way::FadesOut, std::nullopt });
            continue;
        }
        moved.insert(item.key);
        const int followed = motion::MovePath::choose(item.place, arrival->second, radius, paths);
        movers.push_back({ nullptr, Mover::Way::Moves,
                           followed == motion::MovePath::NONE
                               ? motion::ItemMove(item.place, arrival->second)
                               : motion::ItemMove(item.place, arrival->second,
                                                  motion::PathWalk(drawn[size_t(followed)])) });
    }
    for (const ItemValue &item : to) {
        // One free drawing at a time: the next step's shows once the move is done.
        if ((isPiece(item) && moved.count(item.key)) || isFree(item))
            continue;
        shown.push_back(item);
        movers.push_back({ nullptr, Mover::Way::FadesIn, std::nullopt });
    }

    models::BoardModel board(_play.field());
    board.items() = std::move(shown);
    const std::vector<frames::FrameBase *> made = _board.setModel(board);
    _movers.clear();
    for (size_t index = 0; index < made.size(); ++index) {
        // A free drawing is the free layer's picture: it shows whole until the next hold.
        if (made[index] && !isFree(board.items()[index])) {
            movers[index].frame = made[index];
            _movers.push_back(movers[index]);
        }
    }
    _shown = wanted;
}

void PlayFrames::placeMovers(double fraction)
{
    for (const Mover &mover : _movers) {
        if (mover.way == Mover::Way::Moves) {
            const QPointF at = mover.move->pointAt(fraction);
            mover.frame->setPoint(at.x(), at.y());
            continue;
        }
        // What goes fades in the first half of the move, what comes in the second, so that a
        // caption of one step never shows through another's.
        const bool fadesIn = mover.way == Mover::Way::FadesIn;
        const double half = fadesIn ? std::max(0.0, 2 * fraction - 1) : std::min(1.0, 2 * fraction);
        const double opacity = motion::ItemMove::opacityAt(half, fadesIn);
        mover.frame->setFade(opacity);
    }
    _board.validateNow();
}

} // namespace pitchnote::boards
