/*
 * Plays the steps of the board on the board itself by changing what its layers show over time.
 * Starting takes a snapshot of the steps and their timing, and a timer then turns elapsed time
 * into a position that is either a hold on one step or a move between two. A hold shows the step's
 * items; a move shifts or fades the items that differ. Those items are sent back to their own
 * places and full opacity before other items are shown or the play ends, because they are the
 * board's real items and not copies. Frames that change nothing in the layers are used to draw
 * pictures for coming fades ahead of time.
 */
#include "pitchnote/boards/BoardPlayback.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/FreeLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/FrameBase.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace pitchnote::boards {

namespace {

using Way = motion::StepMoves::Way;

// Gives -1 when there is no such layer. That equals no index, so the loops that skip the free
// layer then skip nothing.
qsizetype freeLayerIndex(const Layer &layer)
{
    const QList<FrameLayer *> &layers = layer.layerList();
    for (qsizetype index = 0; index < layers.size(); ++index) {
        if (layers[index]->name() == Board::FREE_LAYER)
            return index;
    }
    return -1;
}

// The items of a step that move or fade, in drawing order, with their values.
struct StepItems
{
    // Both lists run in parallel: the value at an index belongs to the frame at that index, and
    // the results of StepMoves are read by the same index.
    std::vector<frames::FrameBase *> frames;
    std::vector<models::ItemValue> values;
};

StepItems itemsOf(const PlaySteps::LayerItems &layers, qsizetype freeLayer)
{
    StepItems items;
    for (qsizetype index = 0; index < layers.size(); ++index) {
        if (index == freeLayer)
            continue;
        for (frames::FrameBase *frame : layers[index]) {
            items.frames.push_back(frame);
            items.values.push_back(frame->value());
        }
    }
    return items;
}

// What of an item shows once it does: itself and its children that are not hidden of their own
// (a shape's handles show only when it is chosen).
void collectShownParts(QGraphicsItem *root, QGraphicsItem *item, QList<QGraphicsItem *> &parts)
{
    if (item != root && !item->isVisibleTo(root))
        return;
    parts.append(item);
    const QList<QGraphicsItem *> children = item->childItems();
    for (QGraphicsItem *child : children)
        collectShownParts(root, child, parts);
}

} // namespace

BoardPlayback::BoardPlayback(Board &board)
    : _board(board)
{
    _timer.setTimerType(Qt::PreciseTimer);
    _timer.setInterval(FRAME_INTERVAL_MS);
    connect(&_timer, &QTimer::timeout, this, &BoardPlayback::tick);
}

BoardPlayback::~BoardPlayback() = default;

// While still, the time follows the board's current step; otherwise it is the moment last shown.
double BoardPlayback::time() const
{
    if (_state != State::Still)
        return _time;
    return _board.stepTiming().startOf(_board.currentStep());
}

double BoardPlayback::duration() const
{
    return timing().duration();
}

// A running play goes by the timing copied when it began, a still one by the board's present
// timing.
motion::StepTiming BoardPlayback::timing() const
{
    return _state != State::Still ? _timing : _board.stepTiming();
}

// Needs at least two steps, and leaves everything as it was when there are fewer. The callers set
// the state themselves after it succeeds.
bool BoardPlayback::begin()
{
    if (_board.stepCount() < 2)
        return false;
    // A pending edit becomes its own step first: the play shows the steps as they are.
    _board.chooseFrame(nullptr);
    _steps = _board.shownSteps();
    _timing = _steps.timing();
    // With nothing noted as shown, the first showAt puts its items on the layers whatever was
    // there before.
    _shown.reset();
    _movers.clear();
    findDrawings();
    return true;
}

// Finds for each step the earliest step of an unbroken run with the same looking drawing, whose
// strokes then stand in for its own. Drawings A, A, B, B give 0, 0, 2, 2, so the strokes on the
// layer change only once, at step 2.
void BoardPlayback::findDrawings()
{
    const qsizetype freeLayer = freeLayerIndex(*_board.layer());
    _drawingOf.assign(size_t(_steps.count()), 0);
    if (freeLayer < 0)
        return;
    const QSize size = _board.fieldExtent().toSize();
    const auto strokesOf = [this, freeLayer](int step) {
        return _steps.steps()[size_t(step)].items.value(freeLayer);
    };
    // A step's copy of the drawing is one picture where the step before has its strokes, and
    // each copy has a key of its own: what counts is what the drawing looks like.
    const auto valuesOf = [](const QList<frames::FrameBase *> &strokes) {
        std::vector<models::ItemValue> values;
        for (const frames::FrameBase *stroke : strokes) {
            values.push_back(stroke->value());
            values.back().key = 0;
        }
        return values;
    };
    std::vector<models::ItemValue> shownValues = valuesOf(strokesOf(0));
    std::optional<QImage> shownPicture;
    for (int step = 1; step < _steps.count(); ++step) {
        const QList<frames::FrameBase *> strokes = strokesOf(step);
        std::vector<models::ItemValue> values = valuesOf(strokes);
        // Equal values settle it without drawing. Strokes that differ in value may still look the
        // same, and only then are the flattened pictures compared.
        bool same = values == shownValues;
        if (!same) {
            // Made at the first need and kept while the drawing looks the same. The entry of the
            // step before names the strokes it shows.
            if (!shownPicture)
                shownPicture = FreeLayer::flatten(strokesOf(_drawingOf[size_t(step) - 1]), size);
            const QImage picture = FreeLayer::flatten(strokes, size);
            same = picture == *shownPicture;
            if (!same)
                shownPicture = picture;
        }
        _drawingOf[size_t(step)] = same ? _drawingOf[size_t(step) - 1] : step;
        // The next copy of this one matches it by its values.
        shownValues = std::move(values);
    }
}

// Takes the items by value, so the snapshot keeps each step's own strokes. Item lists that do not
// reach the free layer come back unchanged.
PlaySteps::LayerItems BoardPlayback::withDrawingOf(int step, PlaySteps::LayerItems items) const
{
    const qsizetype freeLayer = freeLayerIndex(*_board.layer());
    if (freeLayer >= 0 && freeLayer < items.size())
        items[freeLayer] = _steps.steps()[size_t(_drawingOf[size_t(step)])].items.value(freeLayer);
    return items;
}

void BoardPlayback::play()
{
    if (_state == State::Playing)
        return;
    if (_state == State::Still) {
        if (!begin())
            return;
        const int from = _steps.current();
        // Playing from the last step of a play that does not loop would end at once, so it starts
        // from the beginning. With three steps and the last one current, the time becomes 0.
        const bool atEnd = from == _steps.count() - 1 && !_timing.loops();
        _time = atEnd ? 0 : _timing.startOf(from);
    }
    _state = State::Playing;
    // The time shown is this start plus what the clock has run, so a held play goes on from where
    // it stood.
    _clockStart = _time;
    _clock.start();
    _timer.start();
    showAt(_time);
    emit stateChanged();
}

// Ends the play on the step nearest to the moment shown, whereas stop returns to the step it began
// on.
void BoardPlayback::pause()
{
    if (_state == State::Still)
        return;
    // Worked out before finish, which sets the state to still; after that landingStep would give
    // the board's current step instead.
    const int landing = landingStep();
    const int started = _steps.current();
    finish();
    if (landing != started)
        _board.goToStep(landing);
    emit stateChanged();
}

void BoardPlayback::stop()
{
    if (_state == State::Still)
        return;
    finish();
    emit stateChanged();
}

// Leaves the items as they are on the layers and the time as last shown; play goes on from there.
void BoardPlayback::hold()
{
    if (_state != State::Playing)
        return;
    _timer.stop();
    _state = State::Held;
    emit stateChanged();
}

// On a still board this begins a held play. A playing one keeps playing from the new time, because
// the clock is restarted with it.
void BoardPlayback::seek(double time)
{
    if (_state == State::Still) {
        if (!begin())
            return;
        _state = State::Held;
        emit stateChanged();
    }
    // A time that is not finite becomes 0, and the rest is kept within the play: 20 in a play of
    // 12 seconds gives 12.
    time = std::clamp(std::isfinite(time) ? time : 0.0, 0.0, _timing.duration());
    _clockStart = time;
    _clock.start();
    showAt(time);
}

void BoardPlayback::setSpeed(double speed)
{
    keepingPlace([this, speed] { _board.setPlaySpeed(speed); });
}

void BoardPlayback::setLoops(bool loops)
{
    keepingPlace([this, loops] { _board.setPlayLoops(loops); });
}

// Ends the play, makes the change on the board and begins again from a new snapshot in the same
// state and at the same place.
template<typename Change> void BoardPlayback::keepingPlace(Change change)
{
    const State was = _state;
    // The place is kept as time at speed 1, since seconds shrink as the speed grows: 4 seconds at
    // speed 1 become 2 at speed 2. It is read before begin replaces the timing.
    const double playTime = _time * _timing.speed();
    if (was != State::Still)
        finish();
    change();
    if (was == State::Still || !begin()) {
        emit stateChanged();
        return;
    }
    _state = was;
    _time = std::min(playTime / _timing.speed(), _timing.duration());
    _clockStart = _time;
    _clock.start();
    if (was == State::Playing)
        _timer.start();
    showAt(_time);
    emit stateChanged();
}

// Gives the layers back the items of the step the play began on without ending the play. As
// nothing counts as shown afterwards, the next showAt puts the play's items back.
void BoardPlayback::standAside()
{
    if (_state == State::Still || !_shown)
        return;
    sendMoversHome();
    _board.showPlayItems(_steps.currentStep().items);
    _shown.reset();
}

// The state is already still when the board's items return. The movers go home first, so that no
// item is left at a place or fade of the play.
void BoardPlayback::finish()
{
    _plannedFades.clear();
    _fadesToPlan.reset();
    _state = State::Still;
    _timer.stop();
    sendMoversHome();
    _board.showPlayItems(_steps.currentStep().items);
    _shown.reset();
}

void BoardPlayback::tick()
{
    // Taken from the clock and not by counting timeouts, so late or dropped ones do not slow the
    // play.
    double time = _clockStart + double(_clock.nsecsElapsed()) / 1e9;
    const double duration = _timing.duration();
    // The very end is shown before pausing, because the landing step is chosen from the position
    // last shown.
    if (time >= duration && !_timing.loops()) {
        showAt(duration);
        pause();
        return;
    }
    // Round again: the clock starts over, so the moment shown is always one of the play's.
    if (time >= duration && duration > 0) {
        time = std::fmod(time, duration);
        _clockStart = time;
        _clock.start();
    }
    showAt(time);
}

void BoardPlayback::showAt(double time)
{
    const auto shownBefore = _shown;
    _time = time;
    _position = _timing.positionAt(time);
    // A move needs a step after it. Without one the step is held, which keeps the step + 1 lookups
    // of showMove in range.
    const bool moving = _position.phase == motion::PlayPosition::Phase::Moving
        && _position.step + 1 < _steps.count();
    if (moving) {
        showMove(_position.step);
        placeMovers(_position.fraction);
    } else {
        showHold(_position.step);
    }
    // Only a frame that left the layers' items alone has time to spare for the fades.
    if (_shown == shownBefore)
        prepareFades();
    emit timeChanged(time);
}

void BoardPlayback::showHold(int step)
{
    // The pair is the step and whether it is moving, so frames of the same hold return here
    // without touching the layers.
    const std::pair<int, bool> wanted { step, false };
    if (_shown == wanted)
        return;
    sendMoversHome();
    _board.showPlayItems(withDrawingOf(step, _steps.steps()[size_t(step)].items));
    _shown = wanted;
    // Planned in a frame of its own: this one already changed what the layers hold.
    _plannedFades.clear();
    _fadesToPlan = step;
}

// Queues the fades of the move from this step to the next. All items of one level come before the
// next level, in the order the move will need them.
void BoardPlayback::planFades(int step)
{
    _plannedFades.clear();
    if (step + 1 >= _steps.count())
        return;
    const qsizetype freeLayer = freeLayerIndex(*_board.layer());
    const StepItems from = itemsOf(_steps.steps()[size_t(step)].items, freeLayer);
    const StepItems to = itemsOf(_steps.steps()[size_t(step) + 1].items, freeLayer);
    const motion::StepMoves moves(from.values, to.values, Util::touchValue());
    // What fades out goes first, from the highest opacity down; what fades in comes in the
    // move's second half, from the lowest up.
    for (int level = FADE_LEVELS - 1; level > 0; --level) {
        // Full and zero opacity are left out. With 4 levels, what leaves is planned at 0.75, 0.5
        // and 0.25.
        for (size_t index = 0; index < from.frames.size(); ++index) {
            if (moves.leaving()[index].way == Way::FadesOut)
                _plannedFades.emplace_back(from.frames[index], double(level) / FADE_LEVELS);
        }
    }
    for (int level = 1; level < FADE_LEVELS; ++level) {
        for (size_t index = 0; index < to.frames.size(); ++index) {
            if (moves.arriving()[index].way == Way::FadesIn)
                _plannedFades.emplace_back(to.frames[index], double(level) / FADE_LEVELS);
        }
    }
}

// Each part painted as the viewport would paint it at that fade, onto a pixel that the pictures
// miss: the pictures it keeps (a look's for each opacity, a shape's at the device's scale) are
// drawn and kept, and the copy onto the pixel is clipped away.
void BoardPlayback::prepareFades()
{
    // Planning takes this frame's share, and painting starts with a later one.
    if (_fadesToPlan) {
        planFades(*_fadesToPlan);
        _fadesToPlan.reset();
        return;
    }
    if (_plannedFades.empty())
        return;
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    const double ratio = _board.viewport()->devicePixelRatioF();
    // Applied from left to right: scene to viewport, then viewport to device pixels. The pictures
    // kept must be made at this scale to serve the real paint.
    const QTransform toDevice = _board.viewportTransform() * QTransform::fromScale(ratio, ratio);
    const QStyleOptionGraphicsItem option;
    QElapsedTimer spent;
    spent.start();
    // The budget is checked between items, so one slow item may overrun it. What remains in the
    // queue waits for later frames.
    while (!_plannedFades.empty() && spent.nsecsElapsed() < FADE_PLAN_BUDGET_NS) {
        const auto [frame, fade] = _plannedFades.front();
        _plannedFades.pop_front();
        if (!frame)
            continue;
        QList<QGraphicsItem *> parts;
        collectShownParts(frame, frame, parts);
        // Companions are walked as roots of their own, each with its own visible children.
        const QList<QGraphicsItem *> companions = frame->companions();
        for (QGraphicsItem *companion : companions)
            collectShownParts(companion, companion, parts);
        for (QGraphicsItem *part : std::as_const(parts)) {
            painter.setWorldTransform(part->sceneTransform() * toDevice);
            painter.setOpacity(fade * part->effectiveOpacity());
            part->paint(&painter, &option, nullptr);
        }
    }
}

void BoardPlayback::showMove(int step)
{
    const std::pair<int, bool> wanted { step, true };
    if (_shown == wanted)
        return;
    // Must come before the values and points are read below, or an item still under way would give
    // a passing place as its own.
    sendMoversHome();
    const qsizetype freeLayer = freeLayerIndex(*_board.layer());
    const PlaySteps::LayerItems &fromLayers = _steps.steps()[size_t(step)].items;
    const PlaySteps::LayerItems &toLayers = _steps.steps()[size_t(step) + 1].items;
    const StepItems from = itemsOf(fromLayers, freeLayer);
    const StepItems to = itemsOf(toLayers, freeLayer);
    const motion::StepMoves moves(from.values, to.values, Util::touchValue());

    // An item found in both steps is shown as the earlier step's frame, which travels; the later
    // step's frame appears only with its hold. The point noted here is where it returns to.
    for (size_t index = 0; index < from.frames.size(); ++index) {
        if (moves.leaving()[index].way != Way::Stays)
            _movers.push_back(
                { from.frames[index], moves.leaving()[index], from.frames[index]->point() });
    }
    // What only the next step holds comes on top in its layer.
    PlaySteps::LayerItems shown = withDrawingOf(step, fromLayers);
    size_t arriving = 0;
    for (qsizetype layer = 0; layer < toLayers.size(); ++layer) {
        if (layer == freeLayer)
            continue;
        for (frames::FrameBase *frame : toLayers[layer]) {
            // The counter advances for every frame, also for those skipped next, because
            // arriving() has an entry for each one in the order itemsOf gave them.
            const motion::StepMoves::Item &item = moves.arriving()[arriving++];
            if (item.way != Way::FadesIn)
                continue;
            // The step left may have fewer layer lists than the next one; empty lists fill the gap
            // so that the index exists.
            while (shown.size() <= layer)
                shown.append(QList<frames::FrameBase *>());
            shown[layer].append(frame);
            _movers.push_back({ frame, item, frame->point() });
        }
    }
    _board.showPlayItems(shown);
    _shown = wanted;
}

// Sets each mover for a fraction of the move from its data alone, not from the frame before, so
// seeking backwards works as well.
void BoardPlayback::placeMovers(double fraction)
{
    for (const Mover &mover : _movers) {
        if (mover.item.way == Way::Moves) {
            const QPointF at = mover.item.move->pointAt(fraction);
            mover.frame->setPoint(at.x(), at.y());
        } else {
            // Looks keep a picture for each opacity they are shown at (LookCache): a fade in a
            // few levels draws each look a few times in all, never once a frame.
            const double opacity = motion::StepMoves::opacityAt(mover.item.way, fraction);
            // Rounds to the nearest level: with 4 levels an opacity of 0.4 becomes 0.5. These are
            // the same fractions that planFades queues.
            mover.frame->setFade(std::round(opacity * FADE_LEVELS) / FADE_LEVELS);
        }
    }
}

// Undoes just what placeMovers did: the point for items that move, the fade for the rest. Emptying
// the list makes a second call harmless.
void BoardPlayback::sendMoversHome()
{
    for (const Mover &mover : _movers) {
        if (mover.item.way == Way::Moves)
            mover.frame->setPoint(mover.home.x(), mover.home.y());
        else
            mover.frame->setFade(1);
    }
    _movers.clear();
}

int BoardPlayback::landingStep() const
{
    if (_state == State::Still)
        return _board.currentStep();
    const bool moving = _position.phase == motion::PlayPosition::Phase::Moving
        && _position.step + 1 < _steps.count();
    // From the middle of a move on, the next step counts: leaving step 2, a fraction of 0.5 lands
    // on 3 and 0.49 on 2. A hold lands on its own step.
    const int step = moving && _position.fraction >= 0.5 ? _position.step + 1 : _position.step;
    return std::clamp(step, 0, _steps.count() - 1);
}

} // namespace pitchnote::boards
