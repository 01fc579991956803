#pragma once

#include "pitchnote/animation/AnimationTarget.h"

#include <QFileDevice>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <mutex>

class QIODevice;

namespace pitchnote::animation {

// Writes an animation from pictures: begin, one addFrame per picture, finish. Nothing reaches
// the target unless finish succeeds. A worker thread can do the writing (no GUI object is
// used) while another thread reads framesAdded and may cancel.
class AnimationWriter
{
public:
    static constexpr int MIN_FRAMES_PER_SECOND = 1;
    static constexpr int MAX_FRAMES_PER_SECOND = 60;
    static constexpr int MAX_SIDE = 8192;

    virtual ~AnimationWriter();

    AnimationWriter(const AnimationWriter &) = delete;
    AnimationWriter &operator=(const AnimationWriter &) = delete;

    // Opens the target for frames of the size; frames last 1 / framesPerSecond unless told.
    bool begin(const QSize &size, int framesPerSecond);
    // The frame must have the size given to begin; a duration of 0 means one frame's time.
    // Frames are taken as opaque: the alpha of a premultiplied one is ignored, other formats are
    // converted to QImage::Format_RGB32.
    bool addFrame(const QImage &frame, int durationMs = 0);
    // Writes out what is pending and commits the target.
    bool finish();
    // Stops the writing and leaves no file behind; from any thread, waiting at most for the
    // frame being encoded.
    void cancel();

    // From any thread.
    int framesAdded() const { return _framesAdded.load(); }
    bool isCancelled() const { return _cancelled.load(); }
    QString errorString() const;
    // The file's failure behind errorString: ResourceError for a full disk.
    QFileDevice::FileError fileError() const;

protected:
    explicit AnimationWriter(const QString &fileName);
    explicit AnimationWriter(QIODevice *device);

    // A reason the format cannot take frames of this size, or nothing.
    virtual QString sizeProblem(const QSize &size) const;
    virtual bool start(const QSize &size, int framesPerSecond) = 0;
    // A frame of 32-bit pixels (RGB32, or premultiplied ARGB32 read as opaque) shown from startMs
    // to endMs.
    virtual bool encode(const QImage &frame, double startMs, double endMs) = 0;
    virtual bool end() = 0;
    // Frees the encoder's state after a failure or a cancel.
    virtual void drop() = 0;

    AnimationTarget &target() { return _target; }
    // Records the error and returns false.
    bool fail(const QString &message);

private:
    enum class State { Idle, Writing, Done, Failed };

    // Drops everything written; called with the lock held.
    void abandon(State state);

    AnimationTarget _target;
    mutable std::mutex _mutex;
    State _state = State::Idle;
    QSize _size;
    int _framesPerSecond = 0;
    double _elapsedMs = 0;
    QString _error;
    QFileDevice::FileError _fileError = QFileDevice::NoError;
    std::atomic<int> _framesAdded = 0;
    std::atomic<bool> _cancelled = false;
};

} // namespace pitchnote::animation
