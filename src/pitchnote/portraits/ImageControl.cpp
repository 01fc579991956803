/*
 * Lays out the picture's width and height inputs and, below them, the controls that save a play as
 * an animation. The owner calls refresh() when the panel opens, which shows or hides the animation
 * group and matches it to an export that may still be running. startAnimation() switches to the
 * progress view and hands label and format to saveAnimation(); progress then arrives by signal,
 * and the complete or error event switches back. showRunning() is the one place that swaps the
 * save controls for the progress bar and Cancel.
 */
#include "pitchnote/portraits/ImageControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/events/ControlEvent.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace pitchnote::portraits {

using controls::AnimationExport;

namespace {

constexpr int SPACING = 8;
constexpr int FORMAT_COLUMNS = 2;

// The caption doubles as the accessible name. With Qt::TabFocus the button takes focus from the
// keyboard but not from a click or tap.
QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ImageControl::ImageControl(QWidget *parent)
    : controls::MobileImageControl(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SPACING);
    auto *prompt = new QLabel(Lang::imageSize(), this);
    prompt->setObjectName(QStringLiteral("imageSizePrompt"));
    prompt->setProperty("role", QStringLiteral("note"));
    prompt->setWordWrap(true);
    column->addWidget(prompt);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(SPACING);
    grid->setVerticalSpacing(SPACING);
    // Only the input column grows; the caption and the unit keep their natural width.
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    const std::array<std::pair<QLineEdit *, QString>, 2> sides { {
        { widthInput(), Lang::text("Width", "幅") },
        { heightInput(), Lang::text("Height", "高さ") },
    } };
    // Becomes \d{0,5}: up to five digits, so 99999 is the largest number that can be typed. The
    // lower bound of zero lets a field be emptied while editing. It limits the length and not the
    // size of the picture.
    const QRegularExpression digits(QStringLiteral("\\d{0,%1}").arg(MAX_DIGITS));
    for (int row = 0; row < int(sides.size()); ++row) {
        const auto &[input, caption] = sides[row];
        auto *label = new QLabel(caption, this);
        label->setBuddy(input);
        input->setValidator(new QRegularExpressionValidator(digits, input));
        input->setAccessibleName(Lang::text("Picture", "画像") + QLatin1Char(' ') + caption);
        grid->addWidget(label, row, 0);
        grid->addWidget(input, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("px"), this), row, 2);
    }
    buildAnimation(column);
    // Success and failure end the running state alike, so one handler serves both events.
    for (const QString &type : { events::ControlEvent::ADD_ANIMATION_COMPLETE,
                                 events::ControlEvent::ADD_ANIMATION_ERROR })
        addEventListener(type, [this](events::Event &) { showRunning(false); });
    connect(this, &MobileImageControl::animationProgress, this, [this](int done, int total) {
        // QProgressBar shows an endless busy bar when minimum and maximum are both 0, so a total
        // of 0 becomes 1. With done 30 and total 120 the bar stands at a quarter.
        _progress->setMaximum(std::max(total, 1));
        _progress->setValue(done);
    });
}

void ImageControl::buildAnimation(QVBoxLayout *column)
{
    _animationGroup = new QWidget(this);
    _animationGroup->setObjectName(QStringLiteral("animationGroup"));
    auto *group = new QVBoxLayout(_animationGroup);
    group->setContentsMargins(0, SPACING, 0, 0);
    group->setSpacing(SPACING);
    auto *prompt = new QLabel(Lang::text("The play's steps as an animation, at the picture's size:",
                                         "プレーのステップを画像の大きさでアニメーションに："),
                              _animationGroup);
    prompt->setObjectName(QStringLiteral("animationPrompt"));
    prompt->setProperty("role", QStringLiteral("note"));
    prompt->setWordWrap(true);
    group->addWidget(prompt);

    _format = new dsp::ChoiceGroup(ANIMATION_FORMAT, FORMAT_COLUMNS, _animationGroup);
    const std::array<std::pair<AnimationExport::Format, QString>, 2> formats { {
        { AnimationExport::Format::Gif, Lang::text("GIF", "GIF") },
        { AnimationExport::Format::Webm, Lang::text("WebM video", "WebM 動画") },
    } };
    for (const auto &[format, caption] : formats) {
        // The file suffix is the choice's value, and startAnimation() compares against that same
        // suffix to get the format back.
        auto *choice = _format->addChoice(
            new dsp::ChoiceButton(AnimationExport::suffix(format), caption, {}));
        choice->setAccessibleName(
            Lang::text("Animation as %1", "アニメーションの形式 %1").arg(caption));
    }
    _format->selectValue(AnimationExport::suffix(AnimationExport::Format::Gif));
    group->addWidget(_format);

    _saveAnimation = button(QStringLiteral("saveAnimation"),
                            Lang::text("Save animation", "アニメーションを保存"), _animationGroup);
    connect(_saveAnimation, &QPushButton::clicked, this, [this] { startAnimation(); });
    group->addWidget(_saveAnimation);

    _progress = new QProgressBar(_animationGroup);
    _progress->setObjectName(QStringLiteral("animationProgress"));
    _progress->setTextVisible(false);
    _progress->setAccessibleName(Lang::text("Saving the animation", "アニメーションを保存中"));
    group->addWidget(_progress);
    _cancelAnimation = button(QStringLiteral("cancelAnimation"), Lang::text("Cancel", "キャンセル"),
                              _animationGroup);
    // The listeners in the constructor wait for the complete and error events, so cancelling
    // restores the save controls itself.
    connect(_cancelAnimation, &QPushButton::clicked, this, [this] {
        cancelAnimation();
        showRunning(false);
    });
    group->addWidget(_cancelAnimation);
    column->addWidget(_animationGroup);
    // Sets which controls are showing inside the group; the group itself then stays hidden until
    // refresh() finds a play.
    showRunning(false);
    _animationGroup->hide();
}

void ImageControl::refresh()
{
    update();
    _animationGroup->setVisible(hasAnimation());
    // An export can outlast a closing of the panel, so the view is taken from its actual state and
    // not reset to the save controls.
    showRunning(animationRunning());
}

void ImageControl::setLabel(const QString &label)
{
    _label = label;
}

void ImageControl::startAnimation()
{
    // Two formats are offered, so whatever is not the GIF suffix is saved as WebM.
    const bool gif = _format->selectedValue().toString()
        == AnimationExport::suffix(AnimationExport::Format::Gif);
    // Clears what the last export left on the bar; the real maximum comes with the first progress
    // signal.
    _progress->setRange(0, 1);
    _progress->setValue(0);
    // Comes before saveAnimation(), which can fail before it returns; in the other order this call
    // would overwrite the answer to that failure.
    showRunning(true);
    saveAnimation(_label, gif ? AnimationExport::Format::Gif : AnimationExport::Format::Webm);
    // A failure at once has already answered.
    if (!animationRunning())
        showRunning(false);
    else
        _cancelAnimation->setFocus(Qt::TabFocusReason);
}

void ImageControl::showRunning(bool running)
{
    // Read before the visibility changes, because hiding a focused widget takes its focus away and
    // the test below would then fail.
    const bool hadFocus = _cancelAnimation->hasFocus();
    _format->setEnabled(!running);
    _saveAnimation->setVisible(!running);
    _progress->setVisible(running);
    _cancelAnimation->setVisible(running);
    // Cancel is about to be gone, so keyboard focus passes to the button that takes its place.
    // Focus that was elsewhere is left there.
    if (hadFocus && !running)
        _saveAnimation->setFocus(Qt::TabFocusReason);
}

} // namespace pitchnote::portraits
