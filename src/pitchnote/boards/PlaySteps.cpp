/*
 * Carries items between the layers and the steps of a play, with list n of a step standing for
 * layer n in both directions. takeShown() records what the layers hold into the current step, and
 * show() adds the current step's items to them. setCurrent() moves only the index, so the outgoing
 * step has to be taken before it and the layers emptied before show().
 */
#include "pitchnote/boards/PlaySteps.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/FrameBase.h"

#include <algorithm>
#include <utility>

namespace pitchnote::boards {

PlaySteps::PlaySteps()
    : _steps(1)
{
}

PlaySteps::PlaySteps(std::vector<Step> steps)
    : _steps(std::move(steps))
{
    // At least one step must exist: setCurrent() clamps to count() - 1, and currentStep() indexes
    // unchecked.
    if (_steps.empty())
        _steps.emplace_back();
}

void PlaySteps::setCurrent(int step)
{
    _current = std::clamp(step, 0, count() - 1);
}

void PlaySteps::takeShown(const Layer &layer)
{
    currentStep().items = shownItems(layer);
}

void PlaySteps::show(Layer &layer) const
{
    const LayerItems &items = _steps[size_t(_current)].items;
    const QList<FrameLayer *> &layers = layer.layerList();
    for (qsizetype index = 0; index < layers.size(); ++index) {
        // value() gives an empty list past the end, so a new step without lists adds nothing.
        for (frames::FrameBase *frame : items.value(index))
            layers[index]->addFrame(frame);
    }
}

motion::StepTiming PlaySteps::timing() const
{
    motion::StepTiming timing(count());
    for (int step = 0; step < count(); ++step) {
        timing.setHold(step, _steps[size_t(step)].hold);
        timing.setMove(step, _steps[size_t(step)].move);
    }
    timing.setSpeed(_speed);
    timing.setLoops(_loops);
    return timing;
}

PlaySteps::LayerItems PlaySteps::shownItems(const Layer &layer)
{
    LayerItems items;
    for (const FrameLayer *each : layer.layerList()) {
        // The free drawing's strokes are never created: the layer writes them.
        if (each->name() == Board::FREE_LAYER) {
            items.emplace_back(each->frames());
            continue;
        }
        // Added even when nothing on the layer is created, so later lists keep their layer's
        // index.
        QList<frames::FrameBase *> &created = items.emplace_back();
        for (frames::FrameBase *frame : each->frames()) {
            if (frame->created())
                created.append(frame);
        }
    }
    return items;
}

} // namespace pitchnote::boards
