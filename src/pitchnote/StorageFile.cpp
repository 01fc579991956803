#include "pitchnote/StorageFile.h"

#include "pitchnote/Config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <utility>

namespace pitchnote {

namespace {

StorageFile::Failure failureOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return StorageFile::Failure::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
        return StorageFile::Failure::FolderUnwritable;
    default:
        return StorageFile::Failure::Other;
    }
}

// Whatever folder part the name has, the file lies in the folder.
QString pathIn(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + QFileInfo(name).fileName();
}

} // namespace

StorageFile::StorageFile(const QString &name)
    : StorageFile(Config::storagePath(), name)
{
}

StorageFile::StorageFile(QString folder, const QString &name)
    : _folder(std::move(folder))
    , _path(pathIn(_folder, name))
{
}

QString StorageFile::pathOf(const QString &name)
{
    return pathIn(Config::storagePath(), name);
}

bool StorageFile::write(const std::function<QByteArray()> &makeText)
{
    _failure = Failure::None;
    _error.clear();
    errno = 0;
    if (!QDir().mkpath(_folder))
        return failWithSystemError(errno, QStringLiteral("its folder cannot be made"));
    // A save would write through a link to wherever it points, even outside the folder.
    if (QFileInfo(_path).isSymbolicLink() && !QFile::remove(_path))
        return failWithSystemError(errno, QStringLiteral("the link in its place cannot go"));

    QSaveFile file(_path);
    // Writing in place would cut the old file before the new text is whole.
    file.setDirectWriteFallback(false);
    errno = 0;
    // Unbuffered: a buffered write that the disk refuses at the commit's flush still commits,
    // putting an empty file in the old one's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failWithSystemError(errno, file.errorString());
    const QByteArray text = makeText();
    errno = 0;
    const qint64 written = file.write(text);
    const int writeError = errno;
    if (written != text.size()) {
        const QString why = written < 0
            ? file.errorString()
            : QStringLiteral("%1 of %2 bytes written").arg(written).arg(text.size());
        file.cancelWriting();
        // A full disk or a file size limit also cuts a write short without an error.
        return written < 0 ? failWithSystemError(writeError, why) : fail(Failure::DiskFull, why);
    }
    errno = 0;
    if (!file.commit())
        return failWithSystemError(errno, file.errorString());
    return true;
}

bool StorageFile::fail(Failure failure, const QString &why)
{
    _failure = failure;
    _error = QStringLiteral("cannot save ") + QDir::toNativeSeparators(_path) + QStringLiteral(": ")
        + why;
    return false;
}

bool StorageFile::failWithSystemError(int error, const QString &why)
{
    return fail(failureOf(error), why);
}

} // namespace pitchnote
