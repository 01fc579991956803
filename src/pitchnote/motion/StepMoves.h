#pragma once

#include "pitchnote/models/ItemValue.h"
#include "pitchnote/motion/ItemMove.h"

#include <optional>
#include <vector>

namespace pitchnote::motion {

// What each item does in the move from a step to the next. Players and balls that are in both
// steps (the same key) move, along the line or curve of the first step that leads from where
// they stand to where they go (MovePath), else straight; every other item of the first step
// fades out in the move's first half and every other item of the next step fades in in its
// second, so that a caption of one step never shows through another's. A free drawing shows
// whole until the next step holds, and the next step's only then.
class StepMoves
{
public:
    enum class Way {
        Moves,
        FadesOut,
        FadesIn,
        // Shows as it is all the move (the first step's free drawing).
        Stays,
        // Not shown during the move (a player who is already moving, the next free drawing).
        Waits,
    };

    struct Item
    {
        Way way = Way::Stays;
        std::optional<ItemMove> move;
    };

    // radius: how near a path's ends must lie to the places (the touch radius).
    StepMoves(const std::vector<models::ItemValue> &from, const std::vector<models::ItemValue> &to,
              double radius);

    // One for each item of the first step, in its order: Moves, FadesOut or Stays.
    const std::vector<Item> &leaving() const { return _leaving; }
    // One for each item of the next step, in its order: FadesIn or Waits.
    const std::vector<Item> &arriving() const { return _arriving; }

    // The opacity of a fading item after the fraction of the move's time; 1 for the others.
    static double opacityAt(Way way, double fraction);

    static bool isPiece(const models::ItemValue &item);
    static bool isFree(const models::ItemValue &item);

private:
    std::vector<Item> _leaving;
    std::vector<Item> _arriving;
};

} // namespace pitchnote::motion
