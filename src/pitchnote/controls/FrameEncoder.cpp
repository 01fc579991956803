/*
 * Passes frames from a producing thread to a worker that encodes them through a borrowed writer.
 * add queues under _mutex and wakes run, which takes frames in order until the queue is closed and
 * empty, a cancel arrives or the writer fails. Closing lets the queue drain before the writer
 * finishes, while cancelling empties it at once.
 */
#include "pitchnote/controls/FrameEncoder.h"

#include "pitchnote/animation/AnimationWriter.h"

namespace pitchnote::controls {

FrameEncoder::FrameEncoder(animation::AnimationWriter &writer, const QSize &size,
                           int framesPerSecond, QObject *parent)
    : QThread(parent)
    , _writer(writer)
    , _size(size)
    , _framesPerSecond(framesPerSecond)
{
}

FrameEncoder::~FrameEncoder()
{
    cancel();
}

void FrameEncoder::add(const QImage &frame, int durationMs)
{
    {
        const std::lock_guard lock(_mutex);
        if (_closed || _cancelled)
            return;
        _frames.push_back({ frame, durationMs });
    }
    _ready.notify_one();
}

void FrameEncoder::close()
{
    {
        // Changing the flag under the lock keeps the worker from missing the wake-up between
        // testing its condition and falling asleep.
        const std::lock_guard lock(_mutex);
        _closed = true;
    }
    _ready.notify_one();
}

void FrameEncoder::cancel()
{
    {
        const std::lock_guard lock(_mutex);
        _cancelled = true;
        _frames.clear();
    }
    _ready.notify_one();
    // The writer stops within the frame it is encoding and drops its file.
    _writer.cancel();
    // Would block for good if the worker still slept in take, hence the flag and wake-up first. A
    // thread that was never started returns at once.
    wait();
}

int FrameEncoder::waiting() const
{
    const std::lock_guard lock(_mutex);
    return int(_frames.size());
}

bool FrameEncoder::take(Frame &frame)
{
    std::unique_lock lock(_mutex);
    _ready.wait(lock, [this] { return _cancelled || _closed || !_frames.empty(); });
    if (_cancelled || _frames.empty())
        return false;
    frame = std::move(_frames.front());
    _frames.pop_front();
    return true;
}

void FrameEncoder::run()
{
    if (!_writer.begin(_size, _framesPerSecond))
        return;
    Frame frame;
    while (take(frame)) {
        if (!_writer.addFrame(frame.picture, frame.durationMs))
            return;
        // The picture goes now: a frame waits in the queue, not here.
        frame.picture = QImage();
        emit frameWritten(_writer.framesAdded());
    }
    {
        // take returns false for a close and a cancel alike, so the flag decides here. The lock is
        // released before finish, so a cancel arriving meanwhile can still reach the writer.
        const std::lock_guard lock(_mutex);
        if (_cancelled)
            return;
    }
    _written = _writer.finish();
}

} // namespace pitchnote::controls
