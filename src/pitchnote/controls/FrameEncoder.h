#pragma once

#include <QImage>
#include <QSize>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace pitchnote::animation {
class AnimationWriter;
}

namespace pitchnote::controls {

// The worker thread of an animation: begins the writer, writes the frames handed to it in
// order and finishes once told that no more come. The writer is borrowed and must outlive the
// thread; only its thread-safe cancel may be called meanwhile.
class FrameEncoder : public QThread
{
    Q_OBJECT

public:
    FrameEncoder(animation::AnimationWriter &writer, const QSize &size, int framesPerSecond,
                 QObject *parent = nullptr);
    // Cancels and waits.
    ~FrameEncoder() override;

    // From the thread that draws the frames.
    void add(const QImage &frame, int durationMs);
    // No frame follows: the animation is finished once the waiting ones are written.
    void close();
    // Drops the waiting frames and the writer's work; returns once the thread has ended.
    void cancel();
    int waiting() const;
    // After the thread has ended: whether the animation was written whole.
    bool written() const { return _written.load(); }

signals:
    // From the worker thread, after each frame; the count of frames written so far.
    void frameWritten(int count);

protected:
    void run() override;

private:
    struct Frame
    {
        QImage picture;
        int durationMs = 0;
    };

    // Waits for a frame; false once closed with nothing left, or cancelled.
    bool take(Frame &frame);

    animation::AnimationWriter &_writer;
    QSize _size;
    int _framesPerSecond;
    mutable std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<Frame> _frames;
    bool _closed = false;
    bool _cancelled = false;
    std::atomic<bool> _written = false;
};

} // namespace pitchnote::controls
