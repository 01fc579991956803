/*
 * Collects an animation's bytes between open and commit and lets them out in one step. With a file
 * name, open creates a save file that write and commit work on; without one, bytes gather in a
 * buffer that commit hands to the device. Whether the save file exists decides which way write,
 * commit and discard go. Failures pass through fail, which leaves a one-line reason until the next
 * open.
 */
#include "pitchnote/animation/AnimationTarget.h"

#include <QIODevice>
#include <QSaveFile>

#include <utility>

namespace pitchnote::animation {

AnimationTarget::AnimationTarget(const QString &fileName)
    : _fileName(fileName)
{
}

AnimationTarget::AnimationTarget(QIODevice *device)
    : _device(device)
{
}

AnimationTarget::~AnimationTarget()
{
    discard();
}

bool AnimationTarget::open()
{
    _error.clear();
    _fileError = QFileDevice::NoError;
    if (_fileName.isEmpty()) {
        if (!_device || !_device->isWritable())
            return fail(QStringLiteral("The output device is not open for writing"));
        _buffer.clear();
        return true;
    }
    _file = std::make_unique<QSaveFile>(_fileName);
    if (!_file->open(QIODevice::WriteOnly)) {
        _fileError = _file->error();
        return fail(_file->errorString());
    }
    return true;
}

bool AnimationTarget::write(const char *data, qint64 size)
{
    if (!_file) {
        _buffer.append(data, size);
        return true;
    }
    // A short write counts as a failure too, since the bytes left out would break the animation.
    if (_file->write(data, size) != size) {
        _fileError = _file->error();
        return fail(_file->errorString());
    }
    return true;
}

bool AnimationTarget::commit()
{
    if (_file) {
        const bool committed = _file->commit();
        // The reason and the error code are read before the reset, which destroys the file that
        // holds them.
        const QString reason = _file->errorString();
        if (!committed)
            _fileError = _file->error();
        _file.reset();
        return committed || fail(reason);
    }
    if (!_device)
        return fail(QStringLiteral("The output device is gone"));
    // Taking the bytes out empties the buffer, so another commit cannot send them twice.
    const QByteArray bytes = std::exchange(_buffer, {});
    if (_device->write(bytes) != bytes.size())
        return fail(_device->errorString());
    return true;
}

void AnimationTarget::discard()
{
    _buffer.clear();
    if (!_file)
        return;
    // An uncommitted save file takes its temporary file away with it.
    _file->cancelWriting();
    _file.reset();
}

bool AnimationTarget::fail(const QString &reason)
{
    const QString where = _fileName.isEmpty() ? QStringLiteral("the output device") : _fileName;
    _error = QStringLiteral("Cannot write %1: %2").arg(where, reason);
    return false;
}

} // namespace pitchnote::animation
