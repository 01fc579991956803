/*
 * Shows the steps of a board's play and lets the user walk, play, time and reorder them. Controls
 * act on the board or its playback and do not update the bar themselves: board events and
 * stateChanged lead to refresh(), which rewrites the whole bar, and timeChanged leads to
 * showTime(), which moves only the label and the track. The track scrubs through two callbacks,
 * seek and land, which the constructor supplies. With a single step the bar shrinks to its button
 * for adding one.
 */
#include "pitchnote/views/StepBar.h"

#include "pitchnote/Lang.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/BoardPlayback.h"
#include "pitchnote/dsp/CheckStyle.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/GroupedToolButton.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/motion/StepTiming.h"
#include "pitchnote/views/HomeStyle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace pitchnote::views {

namespace {

constexpr int ICON_SIZE = 24;
// Icons are drawn on 72 by 72 pixels and shown at 24 by 24, which keeps them sharp on dense
// screens.
constexpr int ICON_RATIO = 3;
constexpr int BUTTON_WIDTH = 40;
constexpr int BUTTON_HEIGHT = 44;
constexpr int TRACK_HEIGHT = 18;
// The track counts in milliseconds.
constexpr double TRACK_UNITS = 1000;
// Written without an alpha byte, since a QColor made from a QRgb ignores it and is opaque.
constexpr QRgb BAR_COLOUR = 0x1a2028;
constexpr QRgb RULE_COLOUR = 0x2a323d;

enum class Glyph { Previous, Next, Play, Pause, Add, More };

// The coordinates run from 0 to 24, as the pixel ratio scales them up to the pixmap. Triangles are
// collected in the path and drawn after the switch; for the other glyphs the path stays empty and
// draws nothing.
QIcon iconOf(Glyph glyph)
{
    QPixmap pixmap(ICON_SIZE * ICON_RATIO, ICON_SIZE * ICON_RATIO);
    pixmap.setDevicePixelRatio(ICON_RATIO);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xeef2f6));
    QPainterPath path;
    switch (glyph) {
    case Glyph::Previous:
        painter.drawRect(QRectF(5, 6, 2.5, 12));
        path.addPolygon(QPolygonF({ { 19, 6 }, { 19, 18 }, { 9, 12 } }));
        break;
    case Glyph::Next:
        painter.drawRect(QRectF(16.5, 6, 2.5, 12));
        path.addPolygon(QPolygonF({ { 5, 6 }, { 5, 18 }, { 15, 12 } }));
        break;
    case Glyph::Play:
        path.addPolygon(QPolygonF({ { 7, 4 }, { 7, 20 }, { 20, 12 } }));
        break;
    case Glyph::Pause:
        painter.drawRoundedRect(QRectF(6, 5, 4, 14), 1, 1);
        painter.drawRoundedRect(QRectF(14, 5, 4, 14), 1, 1);
        break;
    case Glyph::Add:
        painter.drawRoundedRect(QRectF(11, 5, 2.5, 14), 1, 1);
        painter.drawRoundedRect(QRectF(5, 10.75, 14, 2.5), 1, 1);
        break;
    case Glyph::More:
        for (double x : { 6.0, 12.0, 18.0 })
            painter.drawEllipse(QPointF(x, 12), 2, 2);
        break;
    }
    painter.drawPath(path);
    return QIcon(pixmap);
}

// Three significant digits without trailing zeros: 1.25 stays "1.25" and 2.0 becomes "2".
QString seconds(double value)
{
    return Lang::text("%1s", "%1秒").arg(QString::number(value, 'g', 3));
}

} // namespace

// The play's time along the bar: a press or drag shows that moment, the release lands on the
// nearest step. The keys move a quarter or a whole second and show that moment; Return or
// Space lands.
class PlayTrack : public QSlider
{
public:
    explicit PlayTrack(QWidget *parent)
        : QSlider(Qt::Horizontal, parent)
    {
        // In milliseconds: 250 for a single step, 1000 for a page step.
        setSingleStep(int(TRACK_UNITS / 4));
        setPageStep(int(TRACK_UNITS));
        setFocusPolicy(Qt::TabFocus);
    }

    // Takes seconds, not track units. Both callbacks are called without a test, so they must be
    // set before the track gets input or loses focus.
    std::function<void(double)> seek;
    std::function<void()> land;

protected:
    // Does not pass the press on to QSlider, so the handle jumps straight to the pointer. Marking
    // the slider as down starts the drag and also stops refresh() and showTime() from moving the
    // handle under the finger.
    void mousePressEvent(QMouseEvent *event) override
    {
        // An ignored press goes on to the parent widget.
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        setSliderDown(true);
        moveTo(event->position().x());
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (isSliderDown())
            moveTo(event->position().x());
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release without a drag of our own, such as that of another button, must not land.
        if (!isSliderDown())
            return;
        moveTo(event->position().x());
        // Lifted before landing, so that the refresh that may follow can put the handle on the
        // step landed on.
        setSliderDown(false);
        land();
        event->accept();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
            || event->key() == Qt::Key_Space) {
            land();
            event->accept();
            return;
        }
        // QSlider decides what a key does; comparing the value means that a key which moves
        // nothing, such as an arrow at the end of the track, does not hold a running play.
        const int before = value();
        QSlider::keyPressEvent(event);
        if (value() != before)
            seek(value() / TRACK_UNITS);
    }
    // Leaving the track by keyboard ends a scrub as a release does, so no moment between two steps
    // stays held.
    void focusOutEvent(QFocusEvent *event) override
    {
        QSlider::focusOutEvent(event);
        land();
    }

private:
    // Puts the middle of the handle under x and seeks there. With a track 200 wide, a handle of 20
    // and a play of 4 seconds, x = 100 gives position 90 of 180, so value 2000 and a seek to 2
    // seconds.
    void moveTo(double x)
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle
            = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        // At least 1, so a track no wider than its handle still has a range to divide by.
        const int span = std::max(1, width() - handle.width());
        const int at = std::clamp(int(x) - handle.width() / 2, 0, span);
        setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), at, span));
        seek(value() / TRACK_UNITS);
    }
};

// The board must exist here, as its playback is connected at once. The widgets are all built
// before the closing refresh(), which writes to every one of them.
StepBar::StepBar(boards::Board *board, QWidget *parent)
    : QWidget(parent)
    , _board(board)
{
    setObjectName(QStringLiteral("stepBar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 0, 2, 0);
    column->setSpacing(0);

    _more = new QWidget(this);
    _more->setObjectName(QStringLiteral("stepMore"));
    buildMore(_more);
    _more->hide();
    column->addWidget(_more);

    _track = new PlayTrack(this);
    _track->setObjectName(QStringLiteral("stepTrack"));
    _track->setAccessibleName(Lang::text("Play position", "再生位置"));
    _track->setFixedHeight(TRACK_HEIGHT);
    // A scrub holds a running play: the finger, not the clock, moves it.
    _track->seek = [this](double time) {
        _board->playback().hold();
        _board->playback().seek(time);
    };
    _track->land = [this] {
        // Landing is asked for on every loss of focus too, so only a held play is paused; one that
        // runs on its own keeps running.
        if (_board->playback().state() == boards::BoardPlayback::State::Held)
            _board->playback().pause();
    };
    column->addWidget(_track);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 2);
    row->setSpacing(0);
    column->addLayout(row);
    _controls = new QWidget(this);
    _controls->setObjectName(QStringLiteral("stepControls"));
    auto *controls = new QHBoxLayout(_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(0);
    _previous = makeButton("stepPrevious", Lang::text("Previous step", "前のステップ"), _controls);
    _previous->setIcon(iconOf(Glyph::Previous));
    controls->addWidget(_previous);
    auto *words = new QVBoxLayout;
    words->setSpacing(0);
    _label = new QLabel(_controls);
    _label->setObjectName(QStringLiteral("stepLabel"));
    _label->setAlignment(Qt::AlignCenter);
    _times = new QLabel(_controls);
    _times->setObjectName(QStringLiteral("stepTimes"));
    _times->setAlignment(Qt::AlignCenter);
    words->addWidget(_label);
    words->addWidget(_times);
    controls->addLayout(words, 1);
    _next = makeButton("stepNext", Lang::text("Next step", "次のステップ"), _controls);
    _next->setIcon(iconOf(Glyph::Next));
    controls->addWidget(_next);
    // Gets its icon in refresh(), because it changes with the playback's state.
    _play = makeButton("stepPlay", Lang::text("Play", "再生"), _controls);
    controls->addWidget(_play);
    row->addWidget(_controls, 1);
    // Takes up the width when the step controls are hidden, which keeps the buttons after it at
    // the right end. While the controls show, their stretch of 1 wins.
    row->addStretch(0);
    _add = makeButton("stepAdd", Lang::text("Add step", "ステップを追加"), this);
    _add->setIcon(iconOf(Glyph::Add));
    // The short caption replaces only the visible text; the spoken name and the tooltip keep the
    // full wording.
    _add->setText(Lang::text("Step", "ステップ"));
    _add->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    row->addWidget(_add);
    _moreButton
        = makeButton("stepMoreButton", Lang::text("More step options", "ステップの設定"), this);
    _moreButton->setIcon(iconOf(Glyph::More));
    _moreButton->setCheckable(true);
    row->addWidget(_moreButton);

    connect(_previous, &QToolButton::clicked, this, [this] { goBy(-1); });
    connect(_next, &QToolButton::clicked, this, [this] { goBy(1); });
    // The state is read at the click, so one button serves both ways.
    connect(_play, &QToolButton::clicked, this, [this] {
        boards::BoardPlayback &playback = _board->playback();
        if (playback.playing())
            playback.pause();
        else
            playback.play();
    });
    connect(_add, &QToolButton::clicked, this, [this] { _board->addStep(); });
    connect(_moreButton, &QToolButton::clicked, this, &StepBar::toggleMore);

    // The ids are kept because the callbacks hold a pointer to this bar and have to be removed
    // before it goes.
    for (const QString &type :
         { events::BoardEvent::PLAY_STEP_CHANGE, events::BoardEvent::DOCUMENT_CHANGE })
        _listeners.append(
            { type, _board->addEventListener(type, [this](events::Event &) { refresh(); }) });
    connect(&_board->playback(), &boards::BoardPlayback::stateChanged, this, &StepBar::refresh);
    connect(&_board->playback(), &boards::BoardPlayback::timeChanged, this, &StepBar::showTime);
    refresh();
}

StepBar::~StepBar()
{
    // Without a board there is nothing left to take the listeners from.
    if (!_board)
        return;
    for (const auto &[type, id] : std::as_const(_listeners))
        _board->removeEventListener(type, id);
}

// Takes a step counted from 0. Both values go into one arg() call, so text put in for the first
// cannot be mistaken for the second's placeholder.
QString StepBar::timesText(const motion::StepTiming &timing, int step)
{
    return Lang::text("Hold %1 · Move %2", "静止%1・移動%2")
        .arg(seconds(timing.hold(step)), seconds(timing.move(step)));
}

// Steps count from 0 inside and from 1 on screen: step 0 of 3 reads "Step 1 / 3".
QString StepBar::stepText(int step, int count)
{
    return Lang::text("Step %1 / %2", "ステップ %1 / %2").arg(step + 1).arg(count);
}

QToolButton *StepBar::makeButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    setUp(button, name, text);
    return button;
}

// Kept apart from makeButton() so that the speed buttons, which are of another class, get the same
// look. The text serves as caption, tooltip and spoken name; callers that want a shorter caption
// set it afterwards.
void StepBar::setUp(QToolButton *button, const char *name, const QString &text)
{
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(text);
    button->setToolTip(text);
    button->setText(text);
    button->setIconSize(QSize(ICON_SIZE, ICON_SIZE));
    button->setMinimumSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    // Reached with Tab but not by a click, so pressing a button leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
}

// Builds the rows for times, order and speed inside the given panel and fills the members that
// refresh() later updates.
void StepBar::buildMore(QWidget *more)
{
    auto *column = new QVBoxLayout(more);
    column->setContentsMargins(8, 8, 4, 4);
    column->setSpacing(4);

    // One row of the table below, so that hold and move share the same code. The references stand
    // for members of the bar: assigning through them in the loop sets _holdValue, _moveShorter and
    // the others.
    struct Time
    {
        const char *name;
        QString caption;
        QLabel *&value;
        QToolButton *&shorter;
        QToolButton *&longer;
        QString shorterText;
        QString longerText;
        // 1 for the time this row changes and 0 for the other; the click handlers multiply both by
        // TIME_STEP.
        double holdChange;
        double moveChange;
    };
    const Time times[] = {
        { "stepHold", Lang::text("Hold", "静止"), _holdValue, _holdShorter, _holdLonger,
          Lang::text("Shorter hold", "静止を短く"), Lang::text("Longer hold", "静止を長く"), 1, 0 },
        { "stepMove", Lang::text("Move", "移動"), _moveValue, _moveShorter, _moveLonger,
          Lang::text("Shorter move", "移動を短く"), Lang::text("Longer move", "移動を長く"), 0, 1 },
    };
    auto *timeRow = new QHBoxLayout;
    for (const Time &time : times) {
        auto *caption = new QLabel(time.caption, more);
        timeRow->addWidget(caption);
        const QString name = QString::fromLatin1(time.name);
        time.shorter = makeButton("", time.shorterText, more);
        // Built from the row's name, such as "stepHoldShorter", and replaces the empty name given
        // just above.
        time.shorter->setObjectName(name + QStringLiteral("Shorter"));
        // Only the sign is shown, while the tooltip and the spoken name still say which time gets
        // shorter.
        time.shorter->setText(QStringLiteral("−"));
        timeRow->addWidget(time.shorter);
        time.value = new QLabel(more);
        time.value->setObjectName(name + QStringLiteral("Value"));
        time.value->setAlignment(Qt::AlignCenter);
        time.value->setMinimumWidth(40);
        timeRow->addWidget(time.value);
        time.longer = makeButton("", time.longerText, more);
        time.longer->setObjectName(name + QStringLiteral("Longer"));
        time.longer->setText(QStringLiteral("+"));
        timeRow->addWidget(time.longer);
        // Copied for the handlers, since the table is gone by the time of a click.
        const double hold = time.holdChange;
        const double move = time.moveChange;
        connect(time.shorter, &QToolButton::clicked, this,
                [this, hold, move] { changeTimes(-hold * TIME_STEP, -move * TIME_STEP); });
        connect(time.longer, &QToolButton::clicked, this,
                [this, hold, move] { changeTimes(hold * TIME_STEP, move * TIME_STEP); });
    }
    column->addLayout(timeRow);

    auto *stepRow = new QHBoxLayout;
    _earlier = makeButton("stepEarlier", Lang::text("Move step earlier", "ステップを前へ"), more);
    _earlier->setText(Lang::text("Earlier", "前へ"));
    _later = makeButton("stepLater", Lang::text("Move step later", "ステップを後へ"), more);
    _later->setText(Lang::text("Later", "後へ"));
    _remove = makeButton("stepRemove", Lang::text("Remove step", "ステップを削除"), more);
    for (QToolButton *button : { _earlier, _later, _remove }) {
        // Lets the three buttons spread over the width of the row.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        stepRow->addWidget(button);
    }
    connect(_earlier, &QToolButton::clicked, this, [this] { _board->moveStepEarlier(); });
    connect(_later, &QToolButton::clicked, this, [this] { _board->moveStepLater(); });
    connect(_remove, &QToolButton::clicked, this, [this] { _board->removeStep(); });
    column->addLayout(stepRow);

    auto *playRow = new QHBoxLayout;
    _speeds = new QButtonGroup(more);
    _speeds->setExclusive(true);
    for (double speed : motion::StepTiming::SPEEDS) {
        const QString caption = QString::number(speed) + QStringLiteral("×");
        auto *button = new dsp::GroupedToolButton(more);
        setUp(button, "", Lang::text("Speed %1", "速度 %1").arg(caption));
        button->setObjectName(QStringLiteral("stepSpeed:") + QString::number(speed));
        button->setText(caption);
        button->setCheckable(true);
        // Carries the exact number along with the button: the click handler sends it to the
        // playback and refresh() compares it with the current speed, so neither has to read the
        // caption.
        button->setProperty("speed", speed);
        _speeds->addButton(button);
        playRow->addWidget(button);
    }
    // Every speed stays in the Tab order, the chosen one too.
    connect(_speeds, &QButtonGroup::buttonToggled, this,
            [](QAbstractButton *button) { dsp::ChoiceGroup::keepGroupInTabOrder(button); });
    // Listens to clicks, not to toggles: refresh() also checks these buttons, and that must not
    // set the speed again.
    connect(_speeds, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *button) {
        _board->playback().setSpeed(button->property("speed").toDouble());
    });
    _loop = new QCheckBox(Lang::text("Loop", "繰り返し"), more);
    _loop->setObjectName(QStringLiteral("stepLoop"));
    _loop->setAccessibleName(Lang::text("Loop", "繰り返し"));
    _loop->setFocusPolicy(Qt::TabFocus);
    _loop->setStyle(dsp::CheckStyle::instance());
    // For the same reason this follows clicks only, which setChecked() in refresh() does not
    // cause.
    connect(_loop, &QCheckBox::clicked, this,
            [this](bool checked) { _board->playback().setLoops(checked); });
    playRow->addStretch(1);
    playRow->addWidget(_loop);
    column->addLayout(playRow);
}

// Takes the button's state as the truth, so the button has to be switched before this runs. A
// click does that by itself; refresh() does it by hand.
void StepBar::toggleMore()
{
    _more->setVisible(_moreButton->isChecked());
    updateGeometry();
}

// Changes the current step by the given seconds, either of which may be 0 or negative. Both times
// are written together, so the one that is not meant to change is passed on with a change of 0.
void StepBar::changeTimes(double holdChange, double moveChange)
{
    const motion::StepTiming timing = _board->stepTiming();
    const int step = _board->currentStep();
    // A hold of 0.2 shortened by 0.5 becomes 0, and nothing grows past MAX_PHASE. The buttons are
    // disabled at these same limits in refresh().
    const auto within
        = [](double seconds) { return std::clamp(seconds, 0.0, motion::StepTiming::MAX_PHASE); };
    _board->setStepTimes(step, within(timing.hold(step) + holdChange),
                         within(timing.move(step) + moveChange));
}

// Goes forward or back from the step where the playback would land, which may differ from the
// board's current step while a play runs.
void StepBar::goBy(int steps)
{
    boards::BoardPlayback &playback = _board->playback();
    // Read before stop(), which may change what the playback answers.
    const int from = playback.landingStep();
    playback.stop();
    // Stays within the play: from the last of 3 steps, going on by 1 gives 3, which is cut back to
    // 2.
    _board->goToStep(std::clamp(from + steps, 0, _board->stepCount() - 1));
}

// Rewrites the whole bar from the board and its playback and keeps no state of its own, so it can
// be called at any time and as often as needed.
void StepBar::refresh()
{
    if (!_board)
        return;
    const int count = _board->stepCount();
    const int step = _board->currentStep();
    const bool many = count > 1;
    const boards::BoardPlayback &playback = _board->playback();
    const bool still = playback.state() == boards::BoardPlayback::State::Still;
    _controls->setVisible(many);
    // Alone, "Add step" says what it does: it is the way to start a play.
    _add->setToolButtonStyle(many ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    // The style's font must be in place before the caption is measured for the width below.
    _add->ensurePolished();
    // With its caption the button needs the text's width plus 48, which leaves room for the icon
    // and some space around it.
    _add->setMinimumWidth(
        many ? BUTTON_WIDTH : _add->fontMetrics().horizontalAdvance(_add->text()) + 2 * ICON_SIZE);
    _track->setVisible(many);
    _moreButton->setVisible(many);
    // With one step left the button is hidden, so an open panel could no longer be closed.
    // setChecked() causes no click, hence the direct call.
    if (!many && _moreButton->isChecked()) {
        _moreButton->setChecked(false);
        toggleMore();
    }
    _previous->setEnabled(step > 0);
    _next->setEnabled(step + 1 < count);
    _earlier->setEnabled(step > 0);
    _later->setEnabled(step + 1 < count);
    _remove->setEnabled(many);

    const motion::StepTiming timing = _board->stepTiming();
    _holdValue->setText(seconds(timing.hold(step)));
    _moveValue->setText(seconds(timing.move(step)));
    _holdValue->setAccessibleName(Lang::text("Hold", "静止") + QLatin1Char(' ')
                                  + seconds(timing.hold(step)));
    _moveValue->setAccessibleName(Lang::text("Move", "移動") + QLatin1Char(' ')
                                  + seconds(timing.move(step)));
    // A button that could not change its time any further is disabled, by the same limits that
    // changeTimes() clamps to.
    _holdShorter->setEnabled(timing.hold(step) > 0);
    _moveShorter->setEnabled(timing.move(step) > 0);
    _holdLonger->setEnabled(timing.hold(step) < motion::StepTiming::MAX_PHASE);
    _moveLonger->setEnabled(timing.move(step) < motion::StepTiming::MAX_PHASE);
    for (QAbstractButton *button : _speeds->buttons()) {
        // The group is exclusive, so clearing the checked button has no effect by itself; it goes
        // off when the matching one is checked.
        button->setChecked(button->property("speed").toDouble() == timing.speed());
    }
    _loop->setChecked(timing.loops());

    const QString action
        = playback.playing() ? Lang::text("Pause", "一時停止") : Lang::text("Play", "再生");
    _play->setIcon(iconOf(playback.playing() ? Glyph::Pause : Glyph::Play));
    _play->setAccessibleName(action);
    _play->setToolTip(action);
    _play->setText(action);
    // Set before the value, because a slider cuts its value to the range: a play of 4.5 seconds
    // needs 4500 here before the handle can stand at its end.
    _track->setMaximum(int(std::lround(playback.duration() * TRACK_UNITS)));
    // At rest the board's current step is shown with the handle at that step's start; otherwise
    // the playback's own time decides.
    if (still) {
        _label->setText(stepText(step, count));
        _times->setText(timesText(timing, step));
        // During a drag the handle belongs to the pointer.
        if (!_track->isSliderDown())
            _track->setValue(int(std::lround(timing.startOf(step) * TRACK_UNITS)));
    } else {
        showTime(playback.time());
    }
    // The background depends on the number of steps, so it has to be painted again as well.
    update();
}

// Runs for each change of the playback's time, so it does much less than refresh(). The step comes
// from the playback's position and not from the board's current step.
void StepBar::showTime(double time)
{
    const boards::BoardPlayback &playback = _board->playback();
    const int step = playback.position().step;
    const QString text = stepText(step, _board->stepCount());
    // The texts are set only when another step is reached, not at every tick.
    if (_label->text() != text) {
        _label->setText(text);
        _times->setText(timesText(playback.timing(), step));
    }
    if (!_track->isSliderDown()) {
        // The clock moves the handle here, not the user, so the slider sends out no signals for
        // it.
        const QSignalBlocker quiet(_track);
        _track->setValue(int(std::lround(time * TRACK_UNITS)));
    }
}

// A play gets the dark bar; a single step gets the home backdrop instead, so no empty bar shows
// around the one button.
void StepBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (_board && _board->stepCount() > 1) {
        painter.fillRect(rect(), QColor(BAR_COLOUR));
        // A line one unit high along the top edge, painted after the fill, which would otherwise
        // cover it.
        painter.fillRect(QRect(0, 0, width(), 1), QColor(RULE_COLOUR));
    } else {
        painter.fillRect(rect(), HomeStyle::backdrop());
    }
}

} // namespace pitchnote::views
