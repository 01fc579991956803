/*
 * Lays out the panel for the board's files: a row per saved slot, the reset and clear buttons, and
 * a form for the session sheet. The widgets hold the form's state, and it is read only when the
 * save button is clicked. Saves report back on the spot, in the slot's row or in a label under the
 * form. Reset takes two taps, and the running timer is the only record that the first has
 * happened.
 */
#include "pitchnote/portraits/FileControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/portraits/PanelSheet.h"
#include "pitchnote/portraits/SlotRow.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pitchnote::portraits {

// The reset button, its note and the timer are made up front because disarmReset() touches all
// three. The other widgets are added from top to bottom, with the session sheet form last.
FileControl::FileControl(QWidget *parent)
    : controls::MobileFileControl(parent)
    , _reset(new QPushButton(this))
    , _resetNote(new QLabel(this))
    , _resetTimer(new QTimer(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PanelSheet::SPACING);
    column->addWidget(PanelSheet::heading(Lang::text("Saved boards", "保存したボード"), this));
    for (int slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot) {
        auto *row = new SlotRow(SlotRow::BOARD, slot, this);
        connect(row, &SlotRow::loadClicked, this, &FileControl::loadSlot);
        // The row itself is captured so that the result of the save appears in the row that was
        // tapped.
        connect(row, &SlotRow::saveClicked, this,
                [this, row](int chosen) { row->showSaved(saveSlot(chosen)); });
        column->addWidget(row);
    }

    column->addWidget(PanelSheet::heading(Lang::text("This board", "このボード"), this));
    _reset->setObjectName(QStringLiteral("reset"));
    _reset->setProperty("role", QStringLiteral("danger"));
    _reset->setAccessibleName(Lang::text("Reset board", "ボードをリセット"));
    auto *clearButton = new QPushButton(Lang::text("Clear drawing", "手書きを消去"), this);
    clearButton->setObjectName(QStringLiteral("clear"));
    clearButton->setProperty("role", QStringLiteral("danger"));
    clearButton->setAccessibleName(Lang::text("Clear the free drawing", "手書きを消去"));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(PanelSheet::SPACING);
    buttons->addWidget(_reset, 1);
    buttons->addWidget(clearButton, 1);
    column->addLayout(buttons);
    _resetNote->setObjectName(QStringLiteral("resetNote"));
    _resetNote->setProperty("role", QStringLiteral("note"));
    _resetNote->setWordWrap(true);
    _resetNote->setText(Lang::text("Every item goes and cannot be brought back.",
                                   "すべてのアイテムが消え、元に戻せません。"));
    column->addWidget(_resetNote);
    buildSessionSheet(column);

    // Fires once per first tap; the timeout puts the button back to rest.
    _resetTimer->setSingleShot(true);
    _resetTimer->setInterval(RESET_CONFIRM_MS);
    connect(_resetTimer, &QTimer::timeout, this, &FileControl::disarmReset);
    connect(_reset, &QPushButton::clicked, this, &FileControl::resetClicked);
    // Clearing acts on the first tap, unlike reset.
    connect(clearButton, &QPushButton::clicked, this, &FileControl::clear);
    // Gives the button its first caption and hides the note, so the resting look is defined in one
    // place.
    disarmReset();
}

void FileControl::buildSessionSheet(QVBoxLayout *column)
{
    column->addWidget(PanelSheet::heading(Lang::text("Session sheet", "練習シート"), this));
    // Two a row: four in one would not fit an upright phone.
    auto *boards = new QGridLayout;
    boards->setSpacing(PanelSheet::SPACING);
    for (int slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot) {
        auto *box = new QCheckBox(Lang::text("Board %1", "ボード%1").arg(slot), this);
        box->setObjectName(QStringLiteral("sheetBoard%1").arg(slot));
        box->setAccessibleName(
            Lang::text("Saved board %1 on the sheet", "保存したボード%1を載せる").arg(slot));
        // The cell follows from the number of boxes already in the list, so the append must come
        // after. With two boxes present the third goes to row 1, column 0.
        boards->addWidget(box, _sheetSlots.size() / 2, _sheetSlots.size() % 2);
        // The position in the list stands for the slot: sessionSheetClicked() turns index 0 back
        // into FIRST_SLOT. The boxes must therefore be appended in slot order without gaps.
        _sheetSlots.append(box);
    }
    _sheetCurrent = new QCheckBox(Lang::text("This board", "このボード"), this);
    _sheetCurrent->setObjectName(QStringLiteral("sheetCurrent"));
    _sheetCurrent->setAccessibleName(Lang::text("This board on the sheet", "このボードを載せる"));
    _sheetCurrent->setChecked(true);
    // Takes the next free cell but stays out of the list, as it stands for no slot. After three
    // slot boxes that is row 1, column 1.
    boards->addWidget(_sheetCurrent, _sheetSlots.size() / 2, _sheetSlots.size() % 2);
    column->addLayout(boards);

    auto *perPage = new QHBoxLayout;
    perPage->setSpacing(PanelSheet::SPACING);
    perPage->addWidget(new QLabel(Lang::text("Per page", "1ページに"), this));
    // As many columns as there are counts, so all the buttons sit in one row.
    _sheetPerPage = new dsp::ChoiceGroup(QStringLiteral("sheetPerPage"),
                                         int(controls::SessionSheet::PER_PAGE.size()), this);
    for (const int count : controls::SessionSheet::PER_PAGE) {
        auto *button
            = _sheetPerPage->addChoice(new dsp::ChoiceButton(count, QString::number(count), {}));
        button->setAccessibleName(Lang::text("%1 boards per page", "1ページに%1枚").arg(count));
    }
    // A count is selected from the start because sessionSheetClicked() reads the selection without
    // checking that there is one.
    _sheetPerPage->selectValue(controls::SessionSheet::DEFAULT_PER_PAGE);
    perPage->addWidget(_sheetPerPage, 1);
    column->addLayout(perPage);

    _sheetTitle = new QLineEdit(this);
    _sheetTitle->setObjectName(QStringLiteral("sheetTitle"));
    _sheetTitle->setPlaceholderText(Lang::text("Title", "タイトル"));
    _sheetTitle->setAccessibleName(Lang::text("Session sheet title", "練習シートのタイトル"));
    column->addWidget(_sheetTitle);

    auto *save = new QPushButton(Lang::text("Save session sheet", "練習シートを保存"), this);
    save->setObjectName(QStringLiteral("sheetSave"));
    save->setAccessibleName(save->text());
    connect(save, &QPushButton::clicked, this, &FileControl::sessionSheetClicked);
    column->addWidget(save);

    _sheetResult = new QLabel(this);
    _sheetResult->setObjectName(QStringLiteral("sheetResult"));
    _sheetResult->setProperty("role", QStringLiteral("note"));
    _sheetResult->setWordWrap(true);
    // Stays hidden until the first attempt to save has something to report.
    _sheetResult->hide();
    column->addWidget(_sheetResult);
}

// Collects the ticked slots in ascending order and passes them on with the rest of the form. An
// empty selection is not stopped here: it reaches saveSessionSheet() as an empty list and false,
// and the outcome decides the message.
void FileControl::sessionSheetClicked()
{
    QList<int> chosenSlots;
    for (int index = 0; index < _sheetSlots.size(); ++index) {
        if (_sheetSlots.at(index)->isChecked())
            chosenSlots.append(FIRST_SLOT + index);
    }
    const SheetOutcome outcome
        = saveSessionSheet(chosenSlots, _sheetCurrent->isChecked(),
                           _sheetPerPage->selectedValue().toInt(), _sheetTitle->text());
    // An empty error means success. On failure the error's own text is not shown, only a general
    // message; on success the path is cut to the file name.
    if (outcome.error.isEmpty())
        _sheetResult->setText(Lang::text("Saved in Documents: %1", "書類フォルダに保存しました: %1")
                                  .arg(QFileInfo(outcome.path).fileName()));
    else
        _sheetResult->setText(Lang::text("The session sheet could not be saved.",
                                         "練習シートを保存できませんでした。"));
    // Renewed with every result, so that screen readers do not get the previous one.
    _sheetResult->setAccessibleName(_sheetResult->text());
    _sheetResult->show();
}

// The first tap starts the timer and changes the caption; a second one while it runs carries out
// the reset. After RESET_CONFIRM_MS the timer has disarmed the button, so a late tap counts as a
// first one.
void FileControl::resetClicked()
{
    if (!_resetTimer->isActive()) {
        _reset->setText(Lang::text("Tap again to reset", "もう一度タップでリセット"));
        _resetNote->show();
        _resetTimer->start();
        return;
    }
    // Back to rest before the reset runs, so the next tap has to be confirmed anew.
    disarmReset();
    reset();
}

// Returns the button to rest from any state: at construction, on timeout, on the confirming tap
// and on hiding. Stopping a timer that is not running does no harm.
void FileControl::disarmReset()
{
    _resetTimer->stop();
    _reset->setText(Lang::text("Reset board", "リセット"));
    _resetNote->hide();
}

// Hiding a parent reaches this visible child too, so closing the panel also drops a half-made
// reset.
void FileControl::hideEvent(QHideEvent *event)
{
    // A tap after coming back is a first tap again.
    disarmReset();
    MobileFileControl::hideEvent(event);
}

} // namespace pitchnote::portraits
