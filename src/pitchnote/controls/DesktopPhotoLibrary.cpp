/*
 * Turns a picture into PNG bytes, finds a name not yet taken in the folder and writes the file
 * there. Each picture ends in exactly one signal, added or failed. The time in the name comes from
 * the virtual now(), so a subclass can set it.
 */
#include "pitchnote/controls/DesktopPhotoLibrary.h"

#include "pitchnote/Config.h"
#include "pitchnote/controls/ImageControlBase.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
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
    // Checked from left to right: a picture without bytes creates no folder, and the folder exists
    // before a free name is looked for.
    if (bytes.isEmpty() || _folder.isEmpty() || !QDir().mkpath(_folder)
        || !writeFile(freePath(now()), bytes)) {
        emit failed();
        return;
    }
    emit added();
}

QString DesktopPhotoLibrary::freePath(const QDateTime &at) const
{
    const QDir folder(_folder);
    const QString name = pictureName(at);
    QString path = folder.filePath(name);
    const QString stem = QFileInfo(name).completeBaseName();
    // If "a.png" is taken, "a 2.png" is tried, then "a 3.png".
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = folder.filePath(QStringLiteral("%1 %2.png").arg(stem).arg(number));
    return path;
}

bool DesktopPhotoLibrary::writeFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file, and only commit puts it under the final name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QDateTime DesktopPhotoLibrary::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace pitchnote::controls
