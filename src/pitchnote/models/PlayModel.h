#pragma once

#include "pitchnote/models/BoardModel.h"
#include "pitchnote/models/ShareFields.h"
#include "pitchnote/motion/StepTiming.h"

#include <pugixml.hpp>

#include <memory>
#include <vector>

namespace pitchnote::models {

// A play: boards in steps on one field, each step with the time it holds still and the time it
// takes to move on to the next. An item with the same key in two steps is the same item, which
// is what lets it move.
//
// Its document is a board document of the first step, readable by any reader that knows nothing
// of steps; a "play" element after the items holds one "step" per step, with its "hold" and
// "move" in seconds, the second and later ones with their items as the root holds the first's.
// A play of one step writes exactly the board document.
class PlayModel
{
public:
    static constexpr int MAX_STEPS = 50;

    struct Step
    {
        double hold = motion::StepTiming::DEFAULT_HOLD;
        double move = motion::StepTiming::DEFAULT_MOVE;
        std::vector<ItemValue> items;
    };

    PlayModel() = default;
    // A play of one step: the board.
    explicit PlayModel(const BoardModel &board);

    // As BoardModel::fromDocument, with the steps after the first; steps beyond MAX_STEPS are
    // left out.
    static PlayModel fromDocument(const pugi::xml_document &document,
                                  const BoardModel::Field &current);
    std::unique_ptr<pugi::xml_document> toDocument() const;

    const BoardModel::Field &field() const { return _field; }
    int stepCount() const { return int(_steps.size()); }
    const std::vector<Step> &steps() const { return _steps; }
    std::vector<Step> &steps() { return _steps; }
    // The board of a step, from 0; the last step for one out of range.
    BoardModel board(int step) const;
    // The clock of the play: each step's hold and move, its speed and whether it loops.
    motion::StepTiming timing() const;

    bool loops() const { return _loops; }
    void setLoops(bool loops) { _loops = loops; }
    double speed() const { return _speed; }
    void setSpeed(double speed);
    // The title, comment and number of its share, on the document's root.
    const ShareFields &shareFields() const { return _shareFields; }
    void setShareFields(const ShareFields &fields) { _shareFields = fields; }

private:
    BoardModel::Field _field;
    std::vector<Step> _steps;
    bool _loops = false;
    double _speed = 1;
    ShareFields _shareFields;
};

} // namespace pitchnote::models
