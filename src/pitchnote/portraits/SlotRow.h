#pragma once

#include "pitchnote/StorageFile.h"
#include "pitchnote/controls/MobileFileControl.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace pitchnote::portraits {

// One slot of a file tab: its number, whether it holds a file and since when, and its load and
// save buttons (object names "load<n>", "save<n>"). A slot that holds a file says so and its
// save button reads "Overwrite", so a save over it is never a surprise. A save that failed says
// why beneath ("slot<n>Problem") until the slot's next save, while the time stays the file's.
class SlotRow : public QWidget
{
    Q_OBJECT

public:
    // Which slot files a row stands for, with the words the user reads for them.
    struct Kind
    {
        QString (*path)(int slot);
        const char *english;
        const char *japanese;
    };
    inline static constexpr Kind BOARD { &controls::MobileFileControl::boardSlotPath, "board",
                                         "ボード" };
    inline static constexpr Kind TEAM { &controls::MobileFileControl::teamSlotPath, "team",
                                        "チーム" };

    SlotRow(const Kind &kind, int slot, QWidget *parent = nullptr);

    // Reads the slot file's state again.
    void refresh();
    // The outcome of the save that the save button asked for.
    void showSaved(StorageFile::Failure failure);

protected:
    // Another tab or an earlier run may have filled the slot since it was last shown.
    void showEvent(QShowEvent *event) override;

signals:
    void loadClicked(int slot);
    void saveClicked(int slot);

private:
    QString path() const;

    Kind _kind;
    int _slot;
    QLabel *_status;
    QLabel *_problem;
    StorageFile::Failure _failure = StorageFile::Failure::None;
    QPushButton *_load;
    QPushButton *_save;
};

} // namespace pitchnote::portraits
