#pragma once

#include "pitchnote/boards/PlayFrames.h"

#include <QFileDevice>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRgb>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace pitchnote::animation {
class AnimationWriter;
}

namespace pitchnote::boards {
class Board;
}

namespace pitchnote::controls {

class FrameEncoder;

// Writes a board's play as an animation. The frames are drawn on a hidden board laid out as the
// board, one per turn of the event loop, and a worker thread encodes them, so the window never
// waits longer than one frame's drawing. Cancelled or failed, it leaves nothing written.
class AnimationExport : public QObject
{
    Q_OBJECT

public:
    enum class Format { Gif, Webm };

    static constexpr int GIF_FRAMES_PER_SECOND = 25;
    static constexpr int WEBM_FRAMES_PER_SECOND = 30;
    // Frames drawn ahead of the encoder: enough to keep it busy, few enough to cost little.
    static constexpr int FRAMES_AHEAD = 3;

    // The pictures' size and scale, as the picture of the board is drawn, and its number.
    struct Picture
    {
        QSize size;
        double scale = 1;
        QString number;
    };

    explicit AnimationExport(QObject *parent = nullptr);
    // Cancels what is running.
    ~AnimationExport() override;

    // The colours a GIF keeps exact: the palette's.
    static QList<QRgb> gifColours();
    static QString suffix(Format format);
    // A WebM has even sides: one pixel less where a side is odd.
    static QSize frameSize(Format format, const QSize &pictureSize);

    // Starts writing the play the board holds now into the file (or, committed whole, the
    // device, open for writing). False, and nothing started, while one runs.
    bool start(boards::Board &board, const Picture &picture, Format format,
               const QString &fileName);
    bool start(boards::Board &board, const Picture &picture, Format format, QIODevice *device);
    // Stops at once, waiting at most for the frame being encoded; no finished follows.
    void cancel();

    bool isRunning() const { return _running; }
    // The play's first picture, for a thumbnail; null before the first start.
    QImage firstFrame() const { return _firstFrame; }
    // One line saying what failed; empty after success.
    QString errorString() const { return _error; }
    // The file's failure behind it: ResourceError for a full disk.
    QFileDevice::FileError fileError() const { return _fileError; }

signals:
    // Pictures drawn for the palette and frames written, out of all of them.
    void progressed(int done, int total);
    // Written whole, or failed with errorString.
    void finished(bool written);

private:
    bool begin(boards::Board &board, const Picture &picture, Format format,
               std::unique_ptr<animation::AnimationWriter> writer);
    void schedule();
    void drawNext();
    // The picture at that point of the play, cut to the frame's size.
    QImage draw(const motion::PlayPosition &at);
    void startEncoder();
    void frameWritten(int written);
    void encoderDone();
    void stop();
    int total() const;

    QPointer<boards::Board> _source;
    std::unique_ptr<boards::Board> _board;
    std::unique_ptr<boards::PlayFrames> _frames;
    std::unique_ptr<FrameEncoder> _encoder;
    std::unique_ptr<animation::AnimationWriter> _writer;
    Picture _picture;
    QString _fileName;
    QSize _frameSize;
    int _framesPerSecond = 0;
    bool _gif = false;
    std::vector<boards::PlayFrames::Frame> _reel;
    size_t _drawn = 0;
    QList<QImage> _stills;
    int _stillsWanted = 0;
    int _stillsDrawn = 0;
    int _written = 0;
    bool _running = false;
    // Counts the runs stopped, so that a stopped run's queued notices are known.
    int _run = 0;
    bool _scheduled = false;
    QImage _firstFrame;
    QString _error;
    QFileDevice::FileError _fileError = QFileDevice::NoError;
};

} // namespace pitchnote::controls
