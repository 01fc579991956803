#pragma once

#include "pitchnote/controls/MobileFileControl.h"

class QLabel;
class QPushButton;
class QTimer;

namespace pitchnote::portraits {

// The board file tab: three board slots to save to and load from, the reset of the whole
// board, which asks for a second tap because it cannot be undone, and the clear of the free
// drawing.
class FileControl : public controls::MobileFileControl
{
    Q_OBJECT

public:
    // How long the reset button waits for its second tap.
    static constexpr int RESET_CONFIRM_MS = 4000;

    explicit FileControl(QWidget *parent = nullptr);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void resetClicked();
    void disarmReset();

    QPushButton *_reset;
    QLabel *_resetNote;
    QTimer *_resetTimer;
};

} // namespace pitchnote::portraits
