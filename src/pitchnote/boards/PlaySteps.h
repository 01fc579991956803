#pragma once

#include "pitchnote/motion/StepTiming.h"

#include <QList>

#include <vector>

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::boards {

class Layer;

// The steps of a play on the board: each step's items, one list per item layer bottom to top,
// and its times. The current step's items are the ones on the layers; every other step's stay
// parked there, so an item lives as long as a step, or a step of the history, holds it.
class PlaySteps
{
public:
    using LayerItems = QList<QList<frames::FrameBase *>>;

    struct Step
    {
        double hold = motion::StepTiming::DEFAULT_HOLD;
        double move = motion::StepTiming::DEFAULT_MOVE;
        LayerItems items;
    };

    // One step, empty.
    PlaySteps();
    // The steps given; one empty step for none.
    explicit PlaySteps(std::vector<Step> steps);

    int count() const { return int(_steps.size()); }
    int current() const { return _current; }
    void setCurrent(int step);
    std::vector<Step> &steps() { return _steps; }
    const std::vector<Step> &steps() const { return _steps; }
    Step &currentStep() { return _steps[size_t(_current)]; }

    // The created items the layers show, as the current step's.
    void takeShown(const Layer &layer);
    // The current step's items onto the layers, which hold none.
    void show(Layer &layer) const;
    // How the play plays, kept for its document.
    bool loops() const { return _loops; }
    void setLoops(bool loops) { _loops = loops; }
    double speed() const { return _speed; }
    void setSpeed(double speed) { _speed = speed; }
    // The clock of the play: each step's times, the speed and the looping.
    motion::StepTiming timing() const;

    // What the layers hold now: an item still being placed is in no step.
    static LayerItems shownItems(const Layer &layer);

private:
    std::vector<Step> _steps;
    int _current = 0;
    bool _loops = false;
    double _speed = 1;
};

} // namespace pitchnote::boards
