/*
 * Opens and commits a QSaveFile and turns a failure into one error line naming the file; on
 * success the error string is left untouched.
 */
#include "pitchnote/views/OutputFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace pitchnote::views {

namespace {

QString cannotWrite(const QSaveFile &file, const QString &why)
{
    return QStringLiteral("cannot write \"") + file.fileName() + QStringLiteral("\": ") + why;
}

} // namespace

bool OutputFile::open(QSaveFile &file, QString &error)
{
    // A folder is refused before open is tried, so the message can say plainly what is in the way.
    if (QFileInfo(file.fileName()).isDir()) {
        error = cannotWrite(file, QStringLiteral("it is a folder"));
        return false;
    }
    if (!file.open(QIODevice::WriteOnly)) {
        error = cannotWrite(file, file.errorString());
        return false;
    }
    return true;
}

bool OutputFile::commit(QSaveFile &file, QString &error)
{
    if (!file.commit()) {
        error = cannotWrite(file, file.errorString());
        return false;
    }
    return true;
}

} // namespace pitchnote::views
