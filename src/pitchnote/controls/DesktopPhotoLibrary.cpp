/*
 * Saves pictures as PNG files in one folder and hands out unused names there for animations that
 * the caller writes. Both routes take the name from freeName, which builds it from now() and
 * numbers it while the folder already holds it. Each addPicture call ends in one signal, either
 * added with the full path or failed.
 */
#include "pitchnote/controls/DesktopPhotoLibrary.h"

#include "pitchnote/Config.h"
#include "pitchnote/StorageFile.h"
#include "pitchnote/controls/ImageControlBase.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace pitchnote::controls {

DesktopPhotoLibrary::DesktopPhotoLibrary(QObject *parent)
    : DesktopPhotoLibrary(defaultFolder(), parent)
{
}

DesktopPhotoLibrary::DesktopPhotoLibrary(QString folder, QObject *parent)
    : PhotoLibrary(parent)
    , _folder(std::move(folder))
{
}

QString DesktopPhotoLibrary::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QLatin1Char('/')
        + Config::siteName();
}

void DesktopPhotoLibrary::addPicture(const QImage &picture)
{
    const QByteArray bytes = ImageControlBase::pngBytes(picture);
    // QDir reads an empty path as the current directory, so an empty folder is refused before a
    // file could land there.
    if (bytes.isEmpty() || _folder.isEmpty()) {
        emit failed();
        return;
    }
    const QString name = freeName(now());
    StorageFile file(_folder, name);
    if (!file.write([&bytes] { return bytes; })) {
        qWarning("%s", qUtf8Printable(file.error()));
        emit failed();
        return;
    }
    emit added(QDir(_folder).filePath(name));
}

QString DesktopPhotoLibrary::animationFile(const QString &suffix)
{
    if (_folder.isEmpty())
        return {};
    // A folder that cannot be made fails at the write, with the system's reason.
    QDir().mkpath(_folder);
    // Only the folder is created here; the name stays free until the caller writes the file.
    return QDir(_folder).filePath(freeName(now(), suffix));
}

QString DesktopPhotoLibrary::freeName(const QDateTime &at, const QString &suffix) const
{
    const QDir folder(_folder);
    QString name = pictureName(at, suffix);
    // The stem is taken once, so numbers replace each other: with "a.png" and "a 2.png" present
    // the result is "a 3.png", not "a 2 3.png".
    const QString stem = QFileInfo(name).completeBaseName();
    for (int number = 2; folder.exists(name); ++number)
        name = QStringLiteral("%1 %2.%3").arg(stem).arg(number).arg(suffix);
    return name;
}

QDateTime DesktopPhotoLibrary::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace pitchnote::controls
