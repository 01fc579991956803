#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QToolButton;

namespace pitchnote::boards {
class Board;
}

namespace pitchnote::motion {
class StepTiming;
}

namespace pitchnote::views {

class PlayTrack;

// The coach's way through a play, under the board: "Step 2 / 5" with the step's times, previous,
// next, play or pause and add step on one row, the play's track above it to scrub along, and
// behind "More" the step's hold and move, moving the step earlier or later, removing it, the
// speed and the looping. A board of one step shows only "Add step", which starts a play.
class StepBar : public QWidget
{
    Q_OBJECT

public:
    // The strip the bar always keeps under the board; "More" opens over the board.
    static constexpr int STRIP_HEIGHT = 64;
    // How much a tap on a time's buttons changes it, in seconds.
    static constexpr double TIME_STEP = 0.5;

    explicit StepBar(boards::Board *board, QWidget *parent = nullptr);
    ~StepBar() override;

    // "Step 2 / 5" in the language of the moment, from 0.
    static QString stepText(int step, int count);
    // "Hold 1s · Move 2s", the step's times.
    static QString timesText(const motion::StepTiming &timing, int step);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QToolButton *makeButton(const char *name, const QString &text, QWidget *parent);
    static void setUp(QToolButton *button, const char *name, const QString &text);
    void buildMore(QWidget *more);
    void refresh();
    void showTime(double time);
    void changeTimes(double holdChange, double moveChange);
    // Previous or next from the step a running play shows, as one step of the history.
    void goBy(int steps);
    void toggleMore();

    QPointer<boards::Board> _board;
    QList<QPair<QString, int>> _listeners;
    QWidget *_controls = nullptr;
    QWidget *_more = nullptr;
    PlayTrack *_track = nullptr;
    QLabel *_label = nullptr;
    QLabel *_times = nullptr;
    QToolButton *_previous = nullptr;
    QToolButton *_next = nullptr;
    QToolButton *_play = nullptr;
    QToolButton *_add = nullptr;
    QToolButton *_moreButton = nullptr;
    QLabel *_holdValue = nullptr;
    QLabel *_moveValue = nullptr;
    QToolButton *_holdShorter = nullptr;
    QToolButton *_holdLonger = nullptr;
    QToolButton *_moveShorter = nullptr;
    QToolButton *_moveLonger = nullptr;
    QToolButton *_earlier = nullptr;
    QToolButton *_later = nullptr;
    QToolButton *_remove = nullptr;
    QButtonGroup *_speeds = nullptr;
    QCheckBox *_loop = nullptr;
};

} // namespace pitchnote::views
