#pragma once

#include "pitchnote/boards/PlaySteps.h"
#include "pitchnote/motion/StepMoves.h"
#include "pitchnote/motion/StepTiming.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::boards {

class Board;

// A board's play shown on the board itself, at the display's rate: a frame only places the
// moving players and sets the fading items' opacity; the layers change what they hold only where
// a step's hold or move begins, quietly (Board::showPlayItems), and nothing enters the history.
// Each item does what motion::StepMoves says, as in the play's pictures. Pausing, a press on the
// board or any operation of the board lands on a step: the nearest to the moment shown, with the
// board exactly as that step is; landing on another step than the one the play started from is
// one step of the history, as going there by hand is.
class BoardPlayback : public QObject
{
    Q_OBJECT

public:
    static constexpr int FRAME_INTERVAL_MS = 16;
    // The opacities a fade passes through.
    static constexpr int FADE_LEVELS = 16;
    // What a frame may spend drawing the pictures of fades still to come.
    static constexpr qint64 FADE_PLAN_BUDGET_NS = 1'000'000;

    // Still: the board shows its step. Playing: the clock runs. Held: a moment is shown while
    // the coach scrubs, until pause lands.
    enum class State { Still, Playing, Held };

    explicit BoardPlayback(Board &board);
    ~BoardPlayback() override;

    State state() const { return _state; }
    bool playing() const { return _state == State::Playing; }
    // The moment shown, in seconds of the viewer's clock; when still, the start of the step.
    double time() const;
    double duration() const;
    motion::PlayPosition position() const { return _position; }
    // The clock of the play running, or of the board's steps when still.
    motion::StepTiming timing() const;

    // Plays from the start of the step shown (from the first when the step shown is the last
    // of a play that does not loop); from the moment held when scrubbing. A board of one step
    // has nothing to play.
    void play();
    void pause();
    // The board back on the step the play started from, landing nowhere.
    void stop();
    // Shows that moment; a running play goes on from there, a still one is held there.
    void seek(double time);
    // A running play held at the moment it shows (a scrub begins), until play or pause.
    void hold();
    // The play's speed and looping, one step of the history each; a running play goes on at the
    // same place of the play.
    void setSpeed(double speed);
    void setLoops(bool loops);
    // The board shown as its step is, for whoever reads it mid-play; the next frame shows the
    // play again.
    void standAside();
    // The step a pause lands on: the one held, or the nearer end of a move.
    int landingStep() const;

signals:
    void stateChanged();
    // A frame shows another moment.
    void timeChanged(double time);

private:
    struct Mover
    {
        frames::FrameBase *frame;
        motion::StepMoves::Item item;
        // Where the item stands in its own step.
        QPointF home;
    };

    // Takes the board's steps as they are; false for a board of one step.
    bool begin();
    // The board back on its own step; no landing.
    void finish();
    void tick();
    void showAt(double time);
    void showHold(int step);
    void showMove(int step);
    void placeMovers(double fraction);
    void sendMoversHome();
    // The pictures the next move's fades will show, drawn a few at a time in the frames before
    // they are needed, so that no frame of a first play draws many of them at once: planned in
    // the hold's second frame, then drawn within FADE_PLAN_BUDGET_NS in each frame that shows no
    // new phase.
    void planFades(int step);
    void prepareFades();
    // The step whose strokes show in a step: the same free drawing is never drawn again.
    PlaySteps::LayerItems withDrawingOf(int step, PlaySteps::LayerItems items) const;
    void findDrawings();
    // Keeps the play's place through a change of the play's settings.
    template<typename Change> void keepingPlace(Change change);

    Board &_board;
    QTimer _timer;
    QElapsedTimer _clock;
    double _clockStart = 0;
    State _state = State::Still;
    double _time = 0;
    motion::PlayPosition _position;
    PlaySteps _steps;
    motion::StepTiming _timing;
    std::vector<int> _drawingOf;
    // What the layers show: a step, and whether it is that step's move.
    std::optional<std::pair<int, bool>> _shown;
    std::vector<Mover> _movers;
    // The items of the next move's fades and the opacity each will show at, in the order needed.
    std::deque<std::pair<QPointer<frames::FrameBase>, double>> _plannedFades;
    std::optional<int> _fadesToPlan;
};

} // namespace pitchnote::boards
