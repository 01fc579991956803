/*
 * Runs the command that turns a play document into a GIF or WebM file. parse() fills the request
 * and picks the format from the output name's ending; run() then reads the document, lays the play
 * out on a board, settles the picture size and feeds the frames one by one to a writer. The steps
 * depend on each other in that order: the writer needs the final size and, for a GIF, its palette
 * before begin(), and finish() comes after the last frame. A failure at any stage ends the run
 * with the status from failed().
 */
#include "pitchnote/views/AnimateCommand.h"

#include "pitchnote/DocumentFile.h"
#include "pitchnote/animation/GifWriter.h"
#include "pitchnote/animation/WebmWriter.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/PlayFrames.h"
#include "pitchnote/controls/PictureSize.h"
#include "pitchnote/models/PlayModel.h"
#include "pitchnote/views/CommandBoard.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

namespace pitchnote::views {

namespace {

using Phase = motion::PlayPosition::Phase;

// Looks only at what follows the last dot, in any case: "Goal.GIF" counts as gif, and "a.webm.gif"
// is a gif too.
bool hasSuffix(const QString &name, const char *suffix)
{
    return QFileInfo(name).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

} // namespace

AnimateCommand::AnimateCommand()
    : RenderCommand(QStringLiteral("animate"))
{
}

bool AnimateCommand::parse(const QStringList &arguments)
{
    // Starts from a blank request so that nothing from an earlier parse carries over.
    _request = Request();
    _framesPerSecond = 0;
    QCommandLineParser parser;
    const QCommandLineOption width(QStringLiteral("width"), QString(), QStringLiteral("W"));
    const QCommandLineOption height(QStringLiteral("height"), QString(), QStringLiteral("H"));
    const QCommandLineOption scale(QStringLiteral("scale"), QString(), QStringLiteral("S"));
    const QCommandLineOption fps(QStringLiteral("fps"), QString(), QStringLiteral("N"));
    const QCommandLineOption number(QStringLiteral("number"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption output({ QStringLiteral("o"), QStringLiteral("output") }, QString(),
                                    QStringLiteral("OUT"));
    parser.addOptions({ width, height, scale, fps, number, output });
    if (!parseOptions(parser, arguments))
        return false;
    // Help counts as success before the document and output are checked, so asking for it needs
    // neither. The request is then still unfilled, and run() must answer before using it.
    if (helpRequested())
        return true;
    if (!takeDocument(parser.positionalArguments(), _request.document)
        || !parseSizing(parser, width, height, scale))
        return false;
    _request.number = parser.value(number);
    // An output given as an empty text is refused like a missing one.
    if (!parser.isSet(output) || parser.value(output).isEmpty())
        return fail(QStringLiteral("missing -o OUT.gif (or OUT.webm)"));
    _request.output = parser.value(output);
    _webm = hasSuffix(_request.output, "webm");
    if (!_webm && !hasSuffix(_request.output, "gif"))
        return fail(QStringLiteral("OUT must end in .gif or .webm, not ")
                    + quoted(_request.output));
    // The default depends on the format, so it can be set only once the ending is known; --fps
    // then replaces it.
    _framesPerSecond = _webm ? DEFAULT_WEBM_FPS : DEFAULT_GIF_FPS;
    if (parser.isSet(fps)) {
        bool isNumber = false;
        _framesPerSecond = parser.value(fps).toInt(&isNumber);
        // toInt() refuses fractions and stray letters, so "12.5" fails here just as a number out
        // of range does.
        if (!isNumber || _framesPerSecond < animation::AnimationWriter::MIN_FRAMES_PER_SECOND
            || _framesPerSecond > animation::AnimationWriter::MAX_FRAMES_PER_SECOND)
            return fail(QStringLiteral("--fps needs a whole number from %1 to %2, not ")
                            .arg(animation::AnimationWriter::MIN_FRAMES_PER_SECOND)
                            .arg(animation::AnimationWriter::MAX_FRAMES_PER_SECOND)
                        + quoted(parser.value(fps)));
    }
    return true;
}

int AnimateCommand::run(const QStringList &arguments, QTextStream &out, QTextStream &err,
                        const Startup &startup)
{
    // A value here means the command is already answered and its exit status settled; only without
    // one is the request complete.
    if (const std::optional<int> answered = answerFirst(parse(arguments), usage(), out, err))
        return *answered;
    DocumentFile document;
    if (!readDocument(document, _request.document))
        return failed(err);
    // Called only after the arguments and the document have been accepted, and before the board is
    // made. An empty startup is skipped.
    if (startup)
        startup();
    // Declared before the frames that are built on it, so that it is destroyed after them.
    CommandBoard board;
    boards::PlayFrames frames(
        models::PlayModel::fromDocument(document.document(), CommandBoard::startField()),
        board.board());
    Picture wanted;
    if (!pictureOf(frames.pictureSize(), wanted))
        return failed(err);
    // The format has a say in the final size, since a WebM needs even sides. From here on this
    // size is used for the writer and for every picture, not wanted.size.
    const QSize size = controls::AnimationExport::frameSize(
        _webm ? controls::AnimationExport::Format::Webm : controls::AnimationExport::Format::Gif,
        wanted.size);

    std::unique_ptr<animation::AnimationWriter> writer;
    if (_webm) {
        writer = std::make_unique<animation::WebmWriter>(_request.output);
    } else {
        // Held by its own type first because setPalette() is called on the GIF writer; afterwards
        // it moves into the common pointer.
        auto gif = std::make_unique<animation::GifWriter>(_request.output);
        // One still of every step chooses the colours beside the palette's own.
        QList<QImage> stills;
        // The stills use the same size, scale and number as the real frames, so the colours are
        // chosen from what will be shown.
        for (int step = 0; step < frames.play().stepCount(); ++step)
            stills.append(
                frames.picture({ step, Phase::Holding, 0 }, size, wanted.scale, _request.number));
        gif->setPalette(controls::AnimationExport::gifColours(), stills);
        writer = std::move(gif);
    }
    if (!writer->begin(size, _framesPerSecond)) {
        fail(writer->errorString());
        return failed(err);
    }

    // Starts true so that a reel without frames would still go on to finish().
    bool written = true;
    for (const boards::PlayFrames::Frame &frame : frames.reel(_framesPerSecond)) {
        const QImage picture = frames.picture(frame.at, size, wanted.scale, _request.number);
        // The copy gives the writer exactly the size it was begun with: anything beyond it on the
        // right or bottom is cut off.
        written = writer->addFrame(picture.copy(QRect(QPoint(), size)), frame.durationMs);
        if (!written)
            break;
    }
    // After a failed frame finish() is not called, and the message is that of the frame.
    if (!written || !writer->finish()) {
        fail(writer->errorString());
        return failed(err);
    }
    // Reported only once finish() has succeeded; the frame count is the writer's own.
    out << "wrote " << _request.output << " (" << size.width() << "x" << size.height()
        << " pixels, " << writer->framesAdded() << " frames)" << Qt::endl;
    return EXIT_OK;
}

QString AnimateCommand::usage()
{
    // Each arg() fills the lowest numbered marker left, so the calls below must stay in the order
    // %1 to %5.
    return QStringLiteral(
               "Usage: pitchnote animate PLAY.xml -o OUT.gif|OUT.webm\n"
               "                         [--width W | --height H | --scale S] [--fps N]\n"
               "                         [--number TEXT]\n"
               "Plays a play's steps into an animation: each step held for its hold time, then\n"
               "moved to the next in its move time; a board of one step gives one still frame.\n"
               "The sizes are render's (%1 pixels on the longer side unless told); a WebM has\n"
               "even sides. N frames a second, %2 for GIF and %3 for WebM unless told, from\n"
               "%4 to %5. Bad arguments, an unreadable file or one that is not a board\n"
               "document end with exit status 2 and leave no file behind.\n")
        .arg(controls::PictureSize::DEFAULT_SIZE)
        .arg(DEFAULT_GIF_FPS)
        .arg(DEFAULT_WEBM_FPS)
        .arg(animation::AnimationWriter::MIN_FRAMES_PER_SECOND)
        .arg(animation::AnimationWriter::MAX_FRAMES_PER_SECOND);
}

} // namespace pitchnote::views
