#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>

namespace pitchnote::controls {

// The device's photo library: takes a picture of the board and answers once, with added or
// failed, at once or later (a phone's library answers on its own time).
class PhotoLibrary : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void addPicture(const QImage &picture) = 0;
    // Where an animation of that suffix ("gif", "webm") may be written beside the pictures, its
    // folder made; empty when the library takes no such files.
    virtual QString animationFile(const QString &suffix)
    {
        Q_UNUSED(suffix)
        return {};
    }

    // Pictures of the board are named by the local date and time to the second,
    // "2013-04-05 09.07.03.png".
    static QString pictureName(const QDateTime &at, const QString &suffix = QStringLiteral("png"))
    {
        return at.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) + QLatin1Char('.') + suffix;
    }

signals:
    // Where the picture now lies, as the user would look for it: the file on a desktop; empty
    // when the library does not say.
    void added(const QString &place);
    void failed();
};

} // namespace pitchnote::controls
