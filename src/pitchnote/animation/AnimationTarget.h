#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QPointer>
#include <QString>

#include <memory>

class QIODevice;
class QSaveFile;

namespace pitchnote::animation {

// Where an animation's bytes go, all or nothing: a file is written through QSaveFile and only
// replaces the old one when committed; a device receives the whole animation at once, when
// committed, and nothing otherwise.
class AnimationTarget
{
public:
    explicit AnimationTarget(const QString &fileName);
    // The device is not owned; it must be open for writing when the target opens.
    explicit AnimationTarget(QIODevice *device);
    ~AnimationTarget();

    AnimationTarget(const AnimationTarget &) = delete;
    AnimationTarget &operator=(const AnimationTarget &) = delete;

    bool open();
    bool write(const char *data, qint64 size);
    bool commit();
    // Forgets everything written; a file is left as it was before.
    void discard();

    // One line saying what failed, empty while nothing did.
    QString errorString() const { return _error; }
    // What the file's last failure was (ResourceError for a full disk); NoError for a device.
    QFileDevice::FileError fileError() const { return _fileError; }

private:
    bool fail(const QString &reason);

    QString _fileName;
    QPointer<QIODevice> _device;
    std::unique_ptr<QSaveFile> _file;
    QByteArray _buffer;
    QString _error;
    QFileDevice::FileError _fileError = QFileDevice::NoError;
};

} // namespace pitchnote::animation
