#pragma once

#include "PhoneBoard.h"
#include "pitchnote/boards/Board.h"
#include "support/BoardPointer.h"

#include <QElapsedTimer>
#include <QPointF>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>

namespace pitchnote::bench {

// Times every step of drags started afresh, as a finger makes them: the press, each move and the
// release, each until the window has repainted it. A drag's cost is its worst step, and its
// first steps are where a board gets ready for it, so both are kept beside the mean.
class DragSteps
{
public:
    static constexpr int FIRST_MOVES = 4;

    explicit DragSteps(boards::Board &board)
        : _finger(fingerOn(board))
        , _counter(board.viewport())
    {
    }

    // One drag: down at `from`, `moves` moves of `by` each, up where the last one went.
    void drag(const QPointF &from, const QPointF &by, int moves)
    {
        _press += timed([&] { sent(_finger.press(from)); });
        for (int move = 1; move <= moves; ++move) {
            const double took = timed([&] { sent(_finger.move(from + by * move)); });
            if (move <= FIRST_MOVES)
                _first[size_t(move - 1)] += took;
            _moves += took;
            ++_moveCount;
        }
        _release += timed([&] { sent(_finger.release(from + by * moves)); });
        ++_drags;
    }

    void report(benchmark::State &state) const
    {
        if (_drags == 0)
            return;
        state.counters["worst_us"] = _worst;
        state.counters["press_us"] = _press / _drags;
        for (int move = 0; move < FIRST_MOVES; ++move)
            state.counters["move" + std::to_string(move + 1) + "_us"]
                = _first[size_t(move)] / _drags;
        state.counters["mean_move_us"] = _moveCount ? _moves / _moveCount : 0;
        state.counters["release_us"] = _release / _drags;
        state.counters["paints_per_step"]
            = double(_counter.paints) / double(_drags * 2 + _moveCount);
    }

private:
    // Microseconds from the event to the end of the repaint it causes.
    template<typename Gesture> double timed(Gesture gesture)
    {
        QElapsedTimer clock;
        clock.start();
        gesture();
        settle(_counter);
        const double took = double(clock.nsecsElapsed()) / 1000.0;
        _worst = std::max(_worst, took);
        return took;
    }

    testing::BoardPointer _finger;
    PaintCounter _counter;
    double _worst = 0;
    double _press = 0;
    double _release = 0;
    double _moves = 0;
    std::array<double, FIRST_MOVES> _first {};
    int _moveCount = 0;
    int _drags = 0;
};

} // namespace pitchnote::bench
