/*
 * Drives a format's encoder through begin, addFrame and finish, and keeps the state, clock and
 * errors around it. A mutex serialises these calls with cancel, and the hooks start, encode, end
 * and drop run while it is held, so a hook must not call a method that locks it again, such as
 * errorString. Once writing has begun, a failure goes through abandon, which ends the writer for
 * good; only a begin refused before that leaves it idle for another try.
 */
#include "pitchnote/animation/AnimationWriter.h"

namespace pitchnote::animation {

namespace {

// The board draws into premultiplied pictures; opaque, they hold what Format_RGB32 would, so
// they are read as they are, without a copy.
QImage opaque(const QImage &frame)
{
    if (frame.format() == QImage::Format_RGB32
        || frame.format() == QImage::Format_ARGB32_Premultiplied)
        return frame;
    return frame.convertToFormat(QImage::Format_RGB32);
}

} // namespace

AnimationWriter::AnimationWriter(const QString &fileName)
    : _target(fileName)
{
}

AnimationWriter::AnimationWriter(QIODevice *device)
    : _target(device)
{
}

// The derived writer's members have taken its encoder with them; the target drops what it got.
AnimationWriter::~AnimationWriter() = default;

bool AnimationWriter::begin(const QSize &size, int framesPerSecond)
{
    const std::lock_guard lock(_mutex);
    // The error is cleared only after this check, so a second begin does not wipe the reason an
    // earlier call left.
    if (_state != State::Idle)
        return fail(QStringLiteral("The animation has already begun"));
    // A begin that failed may be tried again, on a target that has become writable.
    _error.clear();
    _fileError = QFileDevice::NoError;
    if (_cancelled)
        return fail(QStringLiteral("The animation was cancelled"));
    if (size.width() < 1 || size.height() < 1 || size.width() > MAX_SIDE
        || size.height() > MAX_SIDE)
        return fail(QStringLiteral("Cannot make an animation of %1 x %2 pixels")
                        .arg(size.width())
                        .arg(size.height()));
    if (framesPerSecond < MIN_FRAMES_PER_SECOND || framesPerSecond > MAX_FRAMES_PER_SECOND)
        return fail(QStringLiteral("Cannot make an animation at %1 frames per second")
                        .arg(framesPerSecond));
    if (const QString problem = sizeProblem(size); !problem.isEmpty())
        return fail(problem);
    if (!_target.open()) {
        _fileError = _target.fileError();
        return fail(_target.errorString());
    }
    _size = size;
    _framesPerSecond = framesPerSecond;
    _state = State::Writing;
    if (!start(size, framesPerSecond)) {
        abandon(State::Failed);
        return false;
    }
    return true;
}

bool AnimationWriter::addFrame(const QImage &frame, int durationMs)
{
    const std::lock_guard lock(_mutex);
    // A cancelled writer returns false without a message: being stopped is no error.
    if (_state != State::Writing)
        return _cancelled ? false : fail(QStringLiteral("The animation is not being written"));
    if (frame.size() != _size) {
        const QString message
            = QStringLiteral("A frame of %1 x %2 pixels in an animation of %3 x %4")
                  .arg(frame.width())
                  .arg(frame.height())
                  .arg(_size.width())
                  .arg(_size.height());
        abandon(State::Failed);
        return fail(message);
    }
    // Time adds up in fractions of a millisecond, and each frame starts where the last one ended.
    // At 30 frames per second the ends fall at 33.3, 66.7 and 100 ms; whole steps of 33 ms would
    // have reached only 99.
    const double startMs = _elapsedMs;
    _elapsedMs += durationMs > 0 ? double(durationMs) : 1000.0 / _framesPerSecond;
    if (!encode(opaque(frame), startMs, _elapsedMs)) {
        abandon(State::Failed);
        return false;
    }
    ++_framesAdded;
    return true;
}

bool AnimationWriter::finish()
{
    const std::lock_guard lock(_mutex);
    if (_state != State::Writing)
        return _cancelled ? false : fail(QStringLiteral("The animation is not being written"));
    if (_framesAdded == 0) {
        abandon(State::Failed);
        return fail(QStringLiteral("An animation needs at least one frame"));
    }
    // The encoder's pending bytes must reach the target before the commit, and a failed end skips
    // the commit. A message the encoder left stands; otherwise the target's is taken.
    if (!end() || !_target.commit()) {
        if (_error.isEmpty())
            _error = _target.errorString();
        abandon(State::Failed);
        return false;
    }
    _state = State::Done;
    return true;
}

void AnimationWriter::cancel()
{
    // Raised before waiting for the lock, so isCancelled already answers true while a frame is
    // being encoded. A finished animation stays as it is, and an idle writer can no longer begin.
    _cancelled = true;
    const std::lock_guard lock(_mutex);
    if (_state == State::Writing)
        abandon(State::Failed);
    else if (_state == State::Idle)
        _state = State::Failed;
}

QString AnimationWriter::errorString() const
{
    const std::lock_guard lock(_mutex);
    return _error;
}

QFileDevice::FileError AnimationWriter::fileError() const
{
    const std::lock_guard lock(_mutex);
    return _fileError;
}

QString AnimationWriter::sizeProblem(const QSize &) const
{
    return {};
}

bool AnimationWriter::fail(const QString &message)
{
    // The first message is kept, as later ones tend to be consequences of it. The caller holds the
    // lock.
    if (_error.isEmpty())
        _error = message;
    return false;
}

void AnimationWriter::abandon(State state)
{
    if (_fileError == QFileDevice::NoError)
        _fileError = _target.fileError();
    // The encoder goes first, so anything it might still write while being freed is discarded with
    // the rest.
    drop();
    _target.discard();
    _state = state;
}

} // namespace pitchnote::animation
