/*
 * Turns a play into a GIF or WebM in small steps shared by the event loop and a worker thread.
 * start picks the writer and begin prepares the hidden board and the reel; each drawNext then
 * draws one picture, first the stills for a GIF's palette, then the reel's frames, which go to the
 * encoder. The encoder's queued notices return through frameWritten, which resumes the drawing,
 * and encoderDone, which reports the outcome. Every run ends in stop, and _running and _run keep
 * late timers and notices from acting on the wrong run.
 */
#include "pitchnote/controls/AnimationExport.h"

#include "pitchnote/ColourWords.h"
#include "pitchnote/Util.h"
#include "pitchnote/animation/GifWriter.h"
#include "pitchnote/animation/WebmWriter.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/controls/FrameEncoder.h"

#include <QFile>
#include <QTimer>

#include <utility>

namespace pitchnote::controls {

AnimationExport::AnimationExport(QObject *parent)
    : QObject(parent)
{
}

AnimationExport::~AnimationExport()
{
    stop();
}

QList<QRgb> AnimationExport::gifColours()
{
    QList<QRgb> colours;
    for (const ColourWords::Colour &colour : ColourWords::colours())
        colours.append(QRgb(colour.rgb));
    return colours;
}

QString AnimationExport::suffix(Format format)
{
    return format == Format::Gif ? QStringLiteral("gif") : QStringLiteral("webm");
}

QSize AnimationExport::frameSize(Format format, const QSize &pictureSize)
{
    if (format == Format::Gif)
        return pictureSize;
    // Clearing the lowest bit rounds down to an even number: 801 by 600 becomes 800 by 600.
    return QSize(pictureSize.width() & ~1, pictureSize.height() & ~1);
}

bool AnimationExport::start(boards::Board &board, const Picture &picture, Format format,
                            const QString &fileName)
{
    // Checked before _fileName changes: cancel deletes the file of that name, so a refused start
    // must not replace the running export's name.
    if (_running)
        return false;
    _fileName = fileName;
    if (format == Format::Gif)
        return begin(board, picture, format, std::make_unique<animation::GifWriter>(fileName));
    return begin(board, picture, format, std::make_unique<animation::WebmWriter>(fileName));
}

bool AnimationExport::start(boards::Board &board, const Picture &picture, Format format,
                            QIODevice *device)
{
    if (_running)
        return false;
    // An empty name tells cancel that there is no file to delete.
    _fileName.clear();
    if (format == Format::Gif)
        return begin(board, picture, format, std::make_unique<animation::GifWriter>(device));
    return begin(board, picture, format, std::make_unique<animation::WebmWriter>(device));
}

bool AnimationExport::begin(boards::Board &board, const Picture &picture, Format format,
                            std::unique_ptr<animation::AnimationWriter> writer)
{
    stop();
    _error.clear();
    _fileError = QFileDevice::NoError;
    _picture = picture;
    _gif = format == Format::Gif;
    _frameSize = frameSize(format, picture.size);
    _framesPerSecond = _gif ? GIF_FRAMES_PER_SECOND : WEBM_FRAMES_PER_SECOND;
    _writer = std::move(writer);

    // Laid out as the board, the hidden one draws its items at the same scale and so gives the
    // same pictures; the board scale it sets for touches is the board's own.
    _source = &board;
    _board = std::make_unique<boards::Board>();
    _board->setDisplayMaxWidth(board.displayMaxWidth());
    _board->setDisplayMaxHeight(board.displayMaxHeight());
    _board->changeField(board.fieldName(), board.fieldLayout(), board.fieldSize());
    _board->setFontFamily(board.fontFamily());
    _board->validateNow();
    _frames = std::make_unique<boards::PlayFrames>(board.playModel(), *_board);
    _reel = _frames->reel(_framesPerSecond);
    Util::setBoardScale(board.boardScale());
    _drawn = 0;
    _written = 0;
    _stills.clear();
    _stillsDrawn = 0;
    _stillsWanted = _gif ? _frames->play().stepCount() : 0;
    // stop leaves this picture alone, so it is still there for a thumbnail after the run; only a
    // new run clears it.
    _firstFrame = QImage();
    _running = true;
    emit progressed(0, total());
    if (!_gif)
        startEncoder();
    schedule();
    return true;
}

void AnimationExport::cancel()
{
    if (!_running)
        return;
    if (_encoder) {
        _encoder->cancel();
        // Written whole just before the cancel reached it: the user asked for no file.
        if (_encoder->written() && !_fileName.isEmpty())
            QFile::remove(_fileName);
    }
    stop();
}

void AnimationExport::stop()
{
    _running = false;
    ++_run;
    if (_encoder) {
        _encoder->disconnect(this);
        _encoder->cancel();
    }
    // The encoder works on the writer and the play frames draw on the hidden board, so each user
    // is released before what it uses.
    _encoder.reset();
    _writer.reset();
    _frames.reset();
    _board.reset();
    _reel.clear();
    _stills.clear();
}

int AnimationExport::total() const
{
    // With 4 stills and a reel of 100 frames the total is 104: progress reads 4 after the last
    // still and 54 once 50 frames are written.
    return _stillsWanted + int(_reel.size());
}

void AnimationExport::schedule()
{
    // At most one timer is pending. One left from a stopped run keeps the flag set, and when it
    // fires it serves the run that has started since.
    if (_scheduled || !_running)
        return;
    _scheduled = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so that drawNext can schedule the next turn.
        _scheduled = false;
        drawNext();
    });
}

void AnimationExport::drawNext()
{
    if (!_running)
        return;
    if (_stillsDrawn < _stillsWanted) {
        // One still of every step chooses the GIF's colours beside the palette's own.
        const motion::PlayPosition at { _stillsDrawn, motion::PlayPosition::Phase::Holding, 0 };
        _stills.append(draw(at));
        if (_firstFrame.isNull())
            _firstFrame = _stills.first();
        ++_stillsDrawn;
        emit progressed(_stillsDrawn, total());
        if (_stillsDrawn == _stillsWanted)
            startEncoder();
        schedule();
        return;
    }
    // With FRAMES_AHEAD pictures waiting, drawing pauses without a new timer; frameWritten
    // schedules it again when the encoder has caught up by a frame.
    if (_drawn >= _reel.size() || !_encoder || _encoder->waiting() >= FRAMES_AHEAD)
        return;
    const boards::PlayFrames::Frame &frame = _reel[_drawn++];
    const QImage picture = draw(frame.at);
    if (_firstFrame.isNull())
        _firstFrame = picture;
    _encoder->add(picture, frame.durationMs);
    if (_drawn == _reel.size()) {
        // No more frames will be added. Later frameWritten calls still lead to drawNext, but its
        // check of _drawn returns before it could touch the released _frames.
        _encoder->close();
        // The frames are all drawn: the hidden board is no longer needed.
        _frames.reset();
        _board.reset();
        return;
    }
    schedule();
}

QImage AnimationExport::draw(const motion::PlayPosition &at)
{
    // The copy keeps the top left corner, so an odd side loses its last column or row.
    const QImage picture = _frames->picture(at, _picture.size, _picture.scale, _picture.number)
                               .copy(QRect(QPoint(), _frameSize));
    // Loading a step lays the hidden board out, which sets the touch tolerance of its scale; the
    // window may have been resized since the start, so the board's own comes back.
    if (_source)
        Util::setBoardScale(_source->boardScale());
    return picture;
}

void AnimationExport::startEncoder()
{
    // The cast holds because start chooses the writer by the same format that sets _gif. The
    // palette is set before the worker thread starts using the writer.
    if (_gif)
        static_cast<animation::GifWriter &>(*_writer).setPalette(gifColours(), _stills);
    _stills.clear();
    _encoder = std::make_unique<FrameEncoder>(*_writer, _frameSize, _framesPerSecond);
    // A notice of an earlier run, queued before it was stopped, must not reach this one.
    const int run = _run;
    connect(
        _encoder.get(), &FrameEncoder::frameWritten, this,
        [this, run](int written) {
            if (run == _run)
                frameWritten(written);
        },
        Qt::QueuedConnection);
    connect(
        _encoder.get(), &QThread::finished, this,
        [this, run] {
            if (run == _run)
                encoderDone();
        },
        Qt::QueuedConnection);
    _encoder->start();
}

void AnimationExport::frameWritten(int written)
{
    if (!_running)
        return;
    // The notice carries the count so far, not an increment.
    _written = written;
    emit progressed(_stillsWanted + _written, total());
    // A place in the queue is free again.
    schedule();
}

void AnimationExport::encoderDone()
{
    if (!_running || !_encoder)
        return;
    // finished is emitted from the thread just before it ends, so wait for the real end before
    // reading its result.
    _encoder->wait();
    const bool written = _encoder->written();
    _error = written ? QString() : _writer->errorString();
    _fileError = written ? QFileDevice::NoError : _writer->fileError();
    if (!written && _error.isEmpty())
        _error = QStringLiteral("The animation could not be written");
    // The result and the errors were copied above because this destroys the encoder and the
    // writer. It comes before the signal so that a listener may start the next export at once.
    stop();
    emit finished(written);
}

} // namespace pitchnote::controls
