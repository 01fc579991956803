#pragma once

#include "pitchnote/controls/PhotoLibrary.h"

#include <QDateTime>
#include <QString>

namespace pitchnote::controls {

// The photo library of a desktop: PNG files in a folder of the user's Pictures named after the
// site. A picture never replaces an earlier one, even of the same second.
class DesktopPhotoLibrary : public PhotoLibrary
{
    Q_OBJECT

public:
    // The folder is made when the first picture arrives.
    explicit DesktopPhotoLibrary(QObject *parent = nullptr);
    explicit DesktopPhotoLibrary(QString folder, QObject *parent = nullptr);

    static QString defaultFolder();
    QString folder() const { return _folder; }

    // Writes the whole picture or nothing; a disk that cannot hold it is a failure.
    void addPicture(const QImage &picture) override;
    // A free name in the folder, as a picture's; the folder is made.
    QString animationFile(const QString &suffix) override;

protected:
    virtual QDateTime now() const;

private:
    // The picture's name by its time, numbered after the first of the same second.
    QString freeName(const QDateTime &at, const QString &suffix = QStringLiteral("png")) const;

    QString _folder;
};

} // namespace pitchnote::controls
