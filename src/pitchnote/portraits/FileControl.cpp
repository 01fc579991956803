#include "pitchnote/portraits/FileControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/portraits/PanelSheet.h"
#include "pitchnote/portraits/SlotRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pitchnote::portraits {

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

    _resetTimer->setSingleShot(true);
    _resetTimer->setInterval(RESET_CONFIRM_MS);
    connect(_resetTimer, &QTimer::timeout, this, &FileControl::disarmReset);
    connect(_reset, &QPushButton::clicked, this, &FileControl::resetClicked);
    connect(clearButton, &QPushButton::clicked, this, &FileControl::clear);
    disarmReset();
}

void FileControl::resetClicked()
{
    if (!_resetTimer->isActive()) {
        _reset->setText(Lang::text("Tap again to reset", "もう一度タップでリセット"));
        _resetNote->show();
        _resetTimer->start();
        return;
    }
    disarmReset();
    reset();
}

void FileControl::disarmReset()
{
    _resetTimer->stop();
    _reset->setText(Lang::text("Reset board", "リセット"));
    _resetNote->hide();
}

void FileControl::hideEvent(QHideEvent *event)
{
    // A tap after coming back is a first tap again.
    disarmReset();
    MobileFileControl::hideEvent(event);
}

} // namespace pitchnote::portraits
