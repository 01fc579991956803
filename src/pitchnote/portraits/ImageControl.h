#pragma once

#include "pitchnote/controls/MobileImageControl.h"

class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace pitchnote::dsp {
class ChoiceGroup;
}

namespace pitchnote::portraits {

// Upright-phone layout of the picture size inputs: a prompt over the width and the height; for
// a play, the animation's format, its save button and, while it is written, a progress bar and
// Cancel.
class ImageControl : public controls::MobileImageControl
{
    Q_OBJECT

public:
    // Far above any board's own size, so every allowed size can be typed.
    static constexpr int MAX_DIGITS = 5;

    inline static const QString ANIMATION_FORMAT = QStringLiteral("animationFormat");

    explicit ImageControl(QWidget *parent = nullptr);

    // The board is read again each time the share panel opens: a play shows the animation's
    // controls, a board of one step hides them.
    void refresh();
    // The number the animation carries: the board's after a share, none otherwise.
    void setLabel(const QString &label);

private:
    // Saves the play in the chosen format.
    void startAnimation();
    void buildAnimation(QVBoxLayout *column);
    // The save controls, or the progress and its Cancel while an animation is written.
    void showRunning(bool running);

    QWidget *_animationGroup = nullptr;
    dsp::ChoiceGroup *_format = nullptr;
    QPushButton *_saveAnimation = nullptr;
    QProgressBar *_progress = nullptr;
    QPushButton *_cancelAnimation = nullptr;
    QString _label;
};

} // namespace pitchnote::portraits
