#pragma once

#include "pitchnote/controls/MobileFileControl.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace pitchnote::dsp {
class ChoiceGroup;
}

namespace pitchnote::portraits {

// The board file tab: three board slots to save to and load from, the reset of the whole
// board, which asks for a second tap because it cannot be undone, and the clear of the free
// drawing; and a session sheet of chosen slots and this board, saved to the Documents folder.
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
    void buildSessionSheet(QVBoxLayout *column);
    void sessionSheetClicked();
    void resetClicked();
    void disarmReset();

    QPushButton *_reset;
    QLabel *_resetNote;
    QTimer *_resetTimer;
    QList<QCheckBox *> _sheetSlots;
    QCheckBox *_sheetCurrent = nullptr;
    dsp::ChoiceGroup *_sheetPerPage = nullptr;
    QLineEdit *_sheetTitle = nullptr;
    QLabel *_sheetResult = nullptr;
};

} // namespace pitchnote::portraits
