#include "pitchnote/controls/MobileFileControl.h"

#include "pitchnote/Config.h"
#include "pitchnote/DocumentFile.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/figures/Marker.h"

#include <QDir>
#include <QSaveFile>

#include <pugixml.hpp>

#include <memory>

namespace pitchnote::controls {

namespace {

// The six files: "board1.xml" to "team3.xml".
constexpr QLatin1StringView BOARD_PREFIX("board");
constexpr QLatin1StringView TEAM_PREFIX("team");
constexpr QLatin1StringView SLOT_SUFFIX(".xml");

// The slot's file in the storage folder, or nothing for a slot that does not exist.
QString slotPath(QLatin1StringView prefix, int slot)
{
    if (slot < MobileFileControl::FIRST_SLOT || slot > MobileFileControl::LAST_SLOT)
        return {};
    return Config::storagePath() + QLatin1Char('/') + prefix + QString::number(slot) + SLOT_SUFFIX;
}

bool isTeam(const QString &team)
{
    return team == figures::Marker::HOME_TEAM || team == figures::Marker::AWAY_TEAM;
}

// One line for the log, never the document: it may hold the names of a club's players.
void warn(const char *what, const QString &path, const QString &reason)
{
    qWarning("%s %s: %s", what, qUtf8Printable(QDir::toNativeSeparators(path)),
             qUtf8Printable(reason));
}

// False for a slot that holds no board document; only a slot never saved goes unmentioned.
bool readSlot(const QString &path, DocumentFile &file)
{
    const DocumentFile::Result result = file.read(path);
    if (result == DocumentFile::Result::Failed)
        qWarning("cannot load: %s", qUtf8Printable(file.error()));
    return result == DocumentFile::Result::Read;
}

template<typename MakeDocument> void writeSlot(const QString &path, MakeDocument makeDocument)
{
    QSaveFile file(path);
    // Writing in place would cut the old slot before the new text is whole.
    file.setDirectWriteFallback(false);
    // Opened before the board is written out: a folder that takes no file costs nothing more.
    if (!file.open(QIODevice::WriteOnly)) {
        warn("cannot save", path, file.errorString());
        return;
    }
    const std::unique_ptr<pugi::xml_document> document = makeDocument();
    const QByteArray text = DocumentText::write(*document);
    // A full disk or a file size limit cuts a write short without an error: the slot must not
    // take the part that got through.
    const qint64 written = file.write(text);
    if (written != text.size()) {
        file.cancelWriting();
        warn("cannot save", path,
             QStringLiteral("%1 of %2 bytes written").arg(qMax(written, 0)).arg(text.size()));
        return;
    }
    if (!file.commit())
        warn("cannot save", path, file.errorString());
}

} // namespace

MobileFileControl::MobileFileControl(QWidget *parent)
    : FileControlBase(parent)
{
    const QString folder = Config::storagePath();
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

void MobileFileControl::saveSlot(int slot)
{
    const QString path = boardSlotPath(slot);
    if (path.isEmpty() || !board())
        return;
    writeSlot(path, [this] { return board()->getData(); });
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

void MobileFileControl::saveTeamSlot(int slot, const QString &team)
{
    const QString path = teamSlotPath(slot);
    if (path.isEmpty() || !isTeam(team) || !board())
        return;
    writeSlot(path, [this, &team] { return board()->getTeamData(team); });
}

void MobileFileControl::loadTeamSlot(int slot, const QString &team)
{
    const QString path = teamSlotPath(slot);
    if (path.isEmpty() || !isTeam(team) || !board())
        return;
    DocumentFile file;
    if (readSlot(path, file))
        board()->setTeamData(file.document(), team);
}

} // namespace pitchnote::controls
