/*
 * Saves and loads boards and teams in numbered files of the storage folder, and gathers boards
 * into one session sheet. A slot number first becomes a file name, and an empty name or path is
 * the sign for a slot that does not exist. Saving hands StorageFile a callback that makes the
 * document; loading reads through DocumentFile and reaches the board only after a complete read.
 * The session sheet turns stored files into texts without passing them through the board, then
 * gives them to the writer set from outside.
 */
#include "pitchnote/controls/MobileFileControl.h"

#include "pitchnote/Config.h"
#include "pitchnote/DocumentFile.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/StorageFile.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/figures/Marker.h"

#include <QDir>
#include <QStandardPaths>

#include <pugixml.hpp>

#include <functional>
#include <memory>

namespace pitchnote::controls {

namespace {

// The six files: "board1.xml" to "team3.xml".
constexpr QLatin1StringView BOARD_PREFIX("board");
constexpr QLatin1StringView TEAM_PREFIX("team");
constexpr QLatin1StringView SLOT_SUFFIX(".xml");

// The slot's file name, or nothing for a slot that does not exist.
QString slotName(QLatin1StringView prefix, int slot)
{
    // Slots 0 and 4 both end here, so a number out of range never becomes part of a file name.
    if (slot < MobileFileControl::FIRST_SLOT || slot > MobileFileControl::LAST_SLOT)
        return {};
    return prefix + QString::number(slot) + SLOT_SUFFIX;
}

QString slotPath(QLatin1StringView prefix, int slot)
{
    const QString name = slotName(prefix, slot);
    // An empty name stays empty instead of going to pathOf, so callers need to test only the path.
    return name.isEmpty() ? QString() : StorageFile::pathOf(name);
}

bool isTeam(const QString &team)
{
    return team == figures::Marker::HOME_TEAM || team == figures::Marker::AWAY_TEAM;
}

// False for a slot that holds no board document; only a slot never saved goes unmentioned.
bool readSlot(const QString &path, DocumentFile &file)
{
    const DocumentFile::Result result = file.read(path);
    // Only Failed is logged. A result that is neither Failed nor Read returns false in silence.
    if (result == DocumentFile::Result::Failed)
        qWarning("cannot load: %s", qUtf8Printable(file.error()));
    return result == DocumentFile::Result::Read;
}

// One line in the log for a failure, never the document: it may hold the names of a club's
// players.
StorageFile::Failure writeSlot(const QString &name,
                               const std::function<std::unique_ptr<pugi::xml_document>()> &make)
{
    StorageFile file(name);
    // The document is made inside the callback, when StorageFile asks for the content. The
    // temporary that make() returns lives until the end of the full expression, long enough for
    // the text to be written from it.
    if (file.write([&make] { return DocumentText::write(*make()); }))
        return StorageFile::Failure::None;
    qWarning("%s", qUtf8Printable(file.error()));
    return file.failure();
}

} // namespace

MobileFileControl::MobileFileControl(QWidget *parent)
    : FileControlBase(parent)
{
    const QString folder = Config::storagePath();
    // mkpath also succeeds when the folder is already there, so only a folder that could not be
    // made is logged. The control is built either way.
    if (!QDir().mkpath(folder))
        qWarning("cannot create the storage folder %s",
                 qUtf8Printable(QDir::toNativeSeparators(folder)));
}

MobileFileControl::~MobileFileControl() = default;

QString MobileFileControl::boardSlotPath(int slot)
{
    return slotPath(BOARD_PREFIX, slot);
}

QString MobileFileControl::teamSlotPath(int slot)
{
    return slotPath(TEAM_PREFIX, slot);
}

StorageFile::Failure MobileFileControl::saveSlot(int slot)
{
    const QString name = slotName(BOARD_PREFIX, slot);
    // None also stands for "nothing to do": no slot or no board is not reported as a failure.
    if (name.isEmpty() || !board())
        return StorageFile::Failure::None;
    return writeSlot(name, [this] { return board()->getData(); });
}

void MobileFileControl::loadSlot(int slot)
{
    const QString path = boardSlotPath(slot);
    if (path.isEmpty() || !board())
        return;
    DocumentFile file;
    if (readSlot(path, file))
        board()->setData(file.document());
}

StorageFile::Failure MobileFileControl::saveTeamSlot(int slot, const QString &team)
{
    const QString name = slotName(TEAM_PREFIX, slot);
    if (name.isEmpty() || !isTeam(team) || !board())
        return StorageFile::Failure::None;
    // team is captured by reference, so the callback must not outlive this call.
    return writeSlot(name, [this, &team] { return board()->getTeamData(team); });
}

void MobileFileControl::loadTeamSlot(int slot, const QString &team)
{
    // The file name carries the slot but no team, so a team saved as home can be requested as
    // away.
    const QString path = teamSlotPath(slot);
    if (path.isEmpty() || !isTeam(team) || !board())
        return;
    DocumentFile file;
    if (readSlot(path, file))
        board()->setTeamData(file.document(), team);
}

QString MobileFileControl::sessionSheetName(const QDateTime &at)
{
    // 5 April 2013 at 09:07:03 gives "2013-04-05 09.07.03 session.pdf". The ending is added
    // outside the format, where its letters, such as the s for seconds, would be read as fields.
    // Dots replace colons, which Windows does not allow in file names.
    return at.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) + QStringLiteral(" session.pdf");
}

MobileFileControl::SheetOutcome MobileFileControl::saveSessionSheet(const QList<int> &chosenSlots,
                                                                    bool currentBoard, int perPage,
                                                                    const QString &title)
{
    // Calling an empty std::function throws, so this is tested before any slot is read.
    if (!_sheetWriter)
        return { {}, QStringLiteral("no session sheets here") };
    SessionSheet sheet;
    sheet.perPage = perPage;
    sheet.title = title.trimmed();
    for (const int slot : chosenSlots) {
        const QString path = boardSlotPath(slot);
        DocumentFile file;
        // A slot that cannot be read is skipped and the others still go in, in the order chosen.
        if (!path.isEmpty() && file.read(path) == DocumentFile::Result::Read) {
            pugi::xml_document copy;
            // reset with a document as argument makes a deep copy, so the text is written from the
            // copy.
            copy.reset(file.document());
            sheet.documents.push_back(DocumentText::write(copy));
        }
    }
    // The board as it shows, without touching what the coach is doing.
    if (currentBoard && board())
        sheet.documents.push_back(DocumentText::write(*board()->currentData()));
    // Chosen slots that all turned out unreadable end here too, so the writer gets at least one
    // document.
    if (sheet.documents.empty())
        return { {}, QStringLiteral("no board chosen") };

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation may return an empty string, which QDir would take for the current
    // directory.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return { {}, QStringLiteral("no Documents folder") };
    sheet.path = QDir(folder).filePath(sessionSheetName(QDateTime::currentDateTime()));
    const QString error = _sheetWriter(sheet);
    // An empty string means success. The outcome therefore holds either a path or an error, not
    // both.
    if (!error.isEmpty())
        return { {}, error };
    return { sheet.path, {} };
}

} // namespace pitchnote::controls
