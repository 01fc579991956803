#pragma once

#include "pitchnote/StorageFile.h"
#include "pitchnote/controls/FileControlBase.h"
#include "pitchnote/controls/SessionSheet.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace pitchnote::controls {

// The six slot files in the storage folder: three boards and three teams, saved and loaded by
// the file tabs' buttons.
class MobileFileControl : public FileControlBase
{
    Q_OBJECT

public:
    static constexpr int FIRST_SLOT = 1;
    static constexpr int LAST_SLOT = 3;

    // Makes the storage folder, parents included, so it exists once any file tab does.
    explicit MobileFileControl(QWidget *parent = nullptr);
    ~MobileFileControl() override;

    // The slot's file in the storage folder ("board1.xml" ... "team3.xml"); empty for a slot
    // outside 1 to 3.
    static QString boardSlotPath(int slot);
    static QString teamSlotPath(int slot);

    // Who draws session sheets; without one the tab makes none.
    void setSessionSheetWriter(SessionSheet::Writer writer) { _sheetWriter = std::move(writer); }
    // Session sheets go into the user's Documents folder, named by the time like pictures.
    static QString sessionSheetName(const QDateTime &at);

protected:
    // The outcome of a session sheet: where it lies, or why there is none.
    struct SheetOutcome
    {
        QString path;
        QString error;
    };
    // A sheet of the chosen board slots (those that hold a board) and, when asked, the board as
    // it shows, in that order.
    SheetOutcome saveSessionSheet(const QList<int> &chosenSlots, bool currentBoard, int perPage,
                                  const QString &title);

    // Slots outside 1 to 3 and teams other than home and away do nothing. A failed save keeps
    // the slot's old content whole and returns why, for the slot's row to show; a slot that
    // holds no board document leaves the board as it was.
    StorageFile::Failure saveSlot(int slot);
    void loadSlot(int slot);
    StorageFile::Failure saveTeamSlot(int slot, const QString &team);
    void loadTeamSlot(int slot, const QString &team);

private:
    SessionSheet::Writer _sheetWriter;
};

} // namespace pitchnote::controls
