#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace pitchnote {

// A file of the storage folder, or of another folder of the user's, written whole or not at all:
// through a QSaveFile in the folder itself, never through a link (a link under the file's name is
// replaced, its target left as it was). A failed write leaves the old file as it was and says why
// in one line.
class StorageFile
{
public:
    // What stopped a write, as far as the user can act on it.
    enum class Failure { None, DiskFull, FolderUnwritable, Other };

    // The name is a file name in the storage folder, without any folder part.
    explicit StorageFile(const QString &name);
    // The same in the given folder, the desktop's Pictures for one.
    StorageFile(QString folder, const QString &name);

    // Where the file of that name lies: in the storage folder, whatever folder part it has.
    static QString pathOf(const QString &name);

    const QString &path() const { return _path; }

    // Makes the folder when it is missing and opens the file before it asks for the
    // text, so a folder that takes no file costs nothing more; then writes it and commits.
    bool write(const std::function<QByteArray()> &makeText);

    Failure failure() const { return _failure; }
    // "cannot save PATH: why", one line without the document's content.
    const QString &error() const { return _error; }

private:
    bool fail(Failure failure, const QString &why);
    // The failure that the last system call's error stands for.
    bool failWithSystemError(int error, const QString &why);

    QString _folder;
    QString _path;
    Failure _failure = Failure::None;
    QString _error;
};

} // namespace pitchnote
