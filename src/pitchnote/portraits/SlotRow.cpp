/*
 * Shows the state of one slot file and passes on the user's wish to load or save it. The row does
 * not touch the file's content: a click sends out the slot number, the owner does the work and,
 * after a save, hands the result to showSaved(). What is displayed comes from two sources, the
 * file on disk and the last save result in _failure, and refresh() turns both into texts and
 * button states.
 */
#include "pitchnote/portraits/SlotRow.h"

#include "pitchnote/Lang.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace pitchnote::portraits {

namespace {

constexpr int SPACING = 8;
constexpr int CAPTION_SPACING = 0;

// Today's files show the time alone, older ones the day and month as well: a file written at 9:05
// today reads "Saved 09:05" in English and "保存 9:05" in Japanese. The C locale keeps month names
// English whatever the system's language.
QString savedAt(const QDateTime &time)
{
    const bool today = time.date() == QDate::currentDate();
    const QString format
        = today ? Lang::text("HH:mm", "H:mm") : Lang::text("d MMM, HH:mm", "M/d H:mm");
    return Lang::text("Saved %1", "保存 %1").arg(QLocale::c().toString(time, format));
}

// None leaves the switch and gives an empty text, which refresh() keeps hidden.
QString notSaved(StorageFile::Failure failure)
{
    switch (failure) {
    case StorageFile::Failure::None:
        break;
    case StorageFile::Failure::DiskFull:
        return Lang::text("Not saved: the disk is full.",
                          "保存できませんでした：ディスクがいっぱいです。");
    case StorageFile::Failure::FolderUnwritable:
        return Lang::text("Not saved: the folder cannot be written to.",
                          "保存できませんでした：フォルダーに書き込めません。");
    case StorageFile::Failure::Other:
        return Lang::text("Not saved: the file could not be written.",
                          "保存できませんでした：ファイルを書き込めませんでした。");
    }
    return {};
}

} // namespace

SlotRow::SlotRow(const Kind &kind, int slot, QWidget *parent)
    : QWidget(parent)
    , _kind(kind)
    , _slot(slot)
    , _status(new QLabel(this))
    , _problem(new QLabel(this))
    , _load(new QPushButton(Lang::text("Load", "読込"), this))
    , _save(new QPushButton(this))
{
    const QString number = QString::number(slot);
    setObjectName(QStringLiteral("slot") + number);
    auto *caption = new QLabel(Lang::text("Slot ", "スロット ") + number, this);
    _status->setObjectName(QStringLiteral("slot") + number + QStringLiteral("Status"));
    _status->setProperty("role", QStringLiteral("note"));
    auto *captions = new QVBoxLayout;
    captions->setSpacing(CAPTION_SPACING);
    captions->addWidget(caption);
    captions->addWidget(_status);

    const QString what = Lang::text(kind.english, kind.japanese);
    _load->setObjectName(QStringLiteral("load") + number);
    // Both languages take the kind as %1 and the number as %2, so slot 2 of TEAM reads "Load team
    // 2" or "チーム2を読み込む".
    _load->setAccessibleName(Lang::text("Load %1 %2", "%1%2を読み込む").arg(what, number));
    _save->setObjectName(QStringLiteral("save") + number);
    _save->setAccessibleName(Lang::text("Save %1 %2", "%1%2に保存").arg(what, number));

    _problem->setObjectName(QStringLiteral("slot") + number + QStringLiteral("Problem"));
    _problem->setProperty("role", QStringLiteral("warning"));
    _problem->setWordWrap(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(CAPTION_SPACING);
    auto *row = new QHBoxLayout;
    row->setSpacing(SPACING);
    row->addLayout(captions, 1);
    row->addWidget(_load);
    row->addWidget(_save);
    column->addLayout(row);
    // Under the whole row: the reason needs more room than the captions beside the buttons.
    column->addWidget(_problem);
    connect(_load, &QPushButton::clicked, this, [this] { emit loadClicked(_slot); });
    connect(_save, &QPushButton::clicked, this, [this] { emit saveClicked(_slot); });
    // The save button and the status have no text until this first call.
    refresh();
}

QString SlotRow::path() const
{
    return _kind.path(_slot);
}

// Nothing here watches the file, so whoever changes it while the row is visible must call this. A
// folder at the path counts as an empty slot.
void SlotRow::refresh()
{
    const QFileInfo file(path());
    const bool held = file.isFile();
    _status->setText(held ? savedAt(file.lastModified()) : Lang::text("Empty", "空き"));
    // Nothing to load from an empty slot; saving over a full one says it replaces it.
    _load->setEnabled(held);
    _save->setText(held ? Lang::text("Overwrite", "上書き") : Lang::text("Save", "保存"));
    _problem->setText(notSaved(_failure));
    _problem->setVisible(_failure != StorageFile::Failure::None);
}

void SlotRow::showSaved(StorageFile::Failure failure)
{
    // Stored before the refresh, which reads it; None clears an earlier message.
    _failure = failure;
    refresh();
}

void SlotRow::showEvent(QShowEvent *event)
{
    refresh();
    QWidget::showEvent(event);
}

} // namespace pitchnote::portraits
