/*
 * Draws one board, loaded from a document or set up as a bare field, and saves it as a PNG or JPEG
 * picture. parse() fills _request and refuses arguments that contradict each other; pictureFor()
 * and pictureOf() turn the board's own size into pixels and a scale. run() then goes in a fixed
 * order: read the input, open the output, call the startup hook, build the board, draw, write and
 * commit. The helpers return false after leaving a line in the error, which run() hands on through
 * failed(). The sizing helpers and the naming constructor are protected, so a derived command can
 * share them.
 */
#include "pitchnote/views/RenderCommand.h"

#include "pitchnote/DocumentFile.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FieldLayer.h"
#include "pitchnote/controls/FieldControlBase.h"
#include "pitchnote/controls/ImageControlBase.h"
#include "pitchnote/controls/PictureSize.h"
#include "pitchnote/fields/FieldGeometry.h"
#include "pitchnote/models/PlayModel.h"
#include "pitchnote/views/CommandBoard.h"
#include "pitchnote/views/OutputFile.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace pitchnote::views {

namespace {

QString oneOf(const QStringList &names)
{
    return QStringLiteral("expected one of ") + names.join(QStringLiteral(", "));
}

} // namespace

const QStringList &RenderCommand::fields()
{
    return boards::FieldLayer::names();
}

const QStringList &RenderCommand::sizes()
{
    // Kept in a static so that the reference handed out stays valid after the call; the list is
    // built once, at the first use.
    static const QStringList known = pitchnote::fields::FieldGeometry::sizes();
    return known;
}

const QStringList &RenderCommand::layouts()
{
    static const QStringList known = pitchnote::fields::FieldGeometry::layouts();
    return known;
}

RenderCommand::RenderCommand()
    : CommandBase(QStringLiteral("render"))
{
}

RenderCommand::RenderCommand(const QString &name)
    : CommandBase(name)
{
}

bool RenderCommand::parse(const QStringList &arguments)
{
    // Forgets an earlier parse, whose document or sizing would otherwise mix with the new
    // arguments.
    _request = Request();
    QCommandLineParser parser;
    const QCommandLineOption field(QStringLiteral("field"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("SIZE"));
    const QCommandLineOption layout(QStringLiteral("layout"), QString(), QStringLiteral("LAYOUT"));
    const QCommandLineOption width(QStringLiteral("width"), QString(), QStringLiteral("W"));
    const QCommandLineOption height(QStringLiteral("height"), QString(), QStringLiteral("H"));
    const QCommandLineOption scale(QStringLiteral("scale"), QString(), QStringLiteral("S"));
    const QCommandLineOption number(QStringLiteral("number"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption step(QStringLiteral("step"), QString(), QStringLiteral("N"));
    const QCommandLineOption output({ QStringLiteral("o"), QStringLiteral("output") }, QString(),
                                    QStringLiteral("OUT"));
    parser.addOptions({ field, size, layout, width, height, scale, number, step, output });
    if (!parseOptions(parser, arguments))
        return false;
    if (helpRequested())
        return true;

    // The source goes first because the --step check below looks at _request.document, which
    // parseSource() sets.
    if (!parseSource(parser, field, size, layout) || !parseSizing(parser, width, height, scale))
        return false;
    // The option has no default, so this is an empty text when --number is left out.
    _request.number = parser.value(number);
    if (parser.isSet(step)) {
        bool isNumber = false;
        _request.step = parser.value(step).toInt(&isNumber);
        // Both "--step 0" and "--step x" are refused, so a step of 0 in the request can only mean
        // that the option was not given. Whether the play has that many steps is known only once
        // it is loaded, and loadStep() checks it.
        if (!isNumber || _request.step < 1)
            return fail(QStringLiteral("--step needs a step number from 1, not ")
                        + quoted(parser.value(step)));
        if (_request.document.isEmpty())
            return fail(QStringLiteral("--step goes with a play's document, not with --field"));
    }

    if (!parser.isSet(output) || parser.value(output).isEmpty())
        return fail(QStringLiteral("missing -o OUT.png (or OUT.jpg)"));
    _request.output = parser.value(output);
    return true;
}

bool RenderCommand::parseSource(const QCommandLineParser &parser, const QCommandLineOption &field,
                                const QCommandLineOption &size, const QCommandLineOption &layout)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return fail(QStringLiteral("unexpected argument ") + quoted(positional.at(1)));
    if (positional.size() == 1) {
        if (parser.isSet(field))
            return fail(QStringLiteral("unexpected argument ") + quoted(positional.constFirst())
                        + QStringLiteral(": draw a board document or a --field, not both"));
        // A document brings its own field, size and layout.
        if (parser.isSet(size) || parser.isSet(layout))
            return fail(QStringLiteral("--size and --layout go with --field, not with a board "
                                       "document"));
        _request.document = positional.constFirst();
    } else {
        if (!parser.isSet(field))
            return fail(QStringLiteral("missing BOARD.xml or --field NAME (") + oneOf(fields())
                        + QLatin1Char(')'));
        _request.field = parser.value(field);
        if (!fields().contains(_request.field))
            return fail(QStringLiteral("unknown field ") + quoted(_request.field)
                        + QStringLiteral("; ") + oneOf(fields()));

        // Left out, the field is shown as the app first shows it: whole and upright.
        _request.size
            = parser.isSet(size) ? parser.value(size) : controls::FieldControlBase::START_SIZE;
        // The start value goes through the same check as a given one, so an accepted request for a
        // field holds a size from sizes().
        if (!sizes().contains(_request.size))
            return fail(QStringLiteral("unknown size ") + quoted(_request.size)
                        + QStringLiteral("; ") + oneOf(sizes()));

        _request.layout = parser.isSet(layout) ? parser.value(layout)
                                               : controls::FieldControlBase::START_LAYOUT;
        if (!layouts().contains(_request.layout))
            return fail(QStringLiteral("unknown layout ") + quoted(_request.layout)
                        + QStringLiteral("; ") + oneOf(layouts()));
    }
    return true;
}

bool RenderCommand::parseSizing(const QCommandLineParser &parser, const QCommandLineOption &width,
                                const QCommandLineOption &height, const QCommandLineOption &scale)
{
    // Each of the three fixes the whole picture size by itself, so "--width 800 --scale 2" counts
    // as 2 and is refused. The chain of branches below relies on at most one being set.
    const int sizings
        = int(parser.isSet(width)) + int(parser.isSet(height)) + int(parser.isSet(scale));
    if (sizings > 1)
        return fail(QStringLiteral("give one of --width, --height and --scale, not more"));
    // Returns fail()'s false so that callers can pass it straight on. toInt() also fails on a
    // number too large for an int, so 99999999999 gets the same message as "abc".
    const auto pixels = [&](const QCommandLineOption &option, int &value) {
        bool isNumber = false;
        value = parser.value(option).toInt(&isNumber);
        if (isNumber && value > 0)
            return true;
        return fail(QStringLiteral("--") + option.names().constFirst()
                    + QStringLiteral(" needs a whole number of pixels above 0, not ")
                    + quoted(parser.value(option)));
    };
    if (parser.isSet(width)) {
        _request.sizing = Sizing::Width;
        if (!pixels(width, _request.width))
            return false;
    } else if (parser.isSet(height)) {
        _request.sizing = Sizing::Height;
        if (!pixels(height, _request.height))
            return false;
    } else if (parser.isSet(scale)) {
        _request.sizing = Sizing::Scale;
        bool isNumber = false;
        _request.scale = parser.value(scale).toDouble(&isNumber);
        if (!isNumber || !std::isfinite(_request.scale) || _request.scale <= 0)
            return fail(QStringLiteral("--scale needs a number above 0, not ")
                        + quoted(parser.value(scale)));
    }
    return true;
}

// Works out the size without judging it: an empty size in the result is turned into an error by
// pictureOf(). A bare field without a sizing option takes the first branch with the request's
// scale of 1.0, which gives the board's own size.
RenderCommand::Picture RenderCommand::pictureFor(const QSize &board) const
{
    if (_request.sizing == Sizing::Scale
        || (_request.sizing == Sizing::Default && _request.document.isEmpty())) {
        // Checked as reals: a huge scale must not overflow on its way to whole pixels.
        const double width = std::floor(board.width() * _request.scale);
        const double height = std::floor(board.height() * _request.scale);
        // A board of 1000x600 at scale 20 would be 20000x12000, or 240 million pixels, and comes
        // back empty. Exactly MAX_PIXELS is still allowed.
        if (width * height > double(MAX_PIXELS))
            return { QSize(), _request.scale };
        return { QSize(int(width), int(height)), _request.scale };
    }
    // The export panel's rules: fit, or one side driven; never below the smallest size.
    controls::PictureSize picture(board);
    if (_request.sizing == Sizing::Width)
        picture.changeWidth(_request.width);
    else if (_request.sizing == Sizing::Height)
        picture.changeHeight(_request.height);
    else
        picture.fit();
    // Has to run before size() and scale() are read, so that the returned pair includes whatever
    // it adjusts.
    picture.checkSize();
    return { picture.size(), picture.scale() };
}

int RenderCommand::run(const QStringList &arguments, QTextStream &out, QTextStream &err,
                       const Startup &startup)
{
    // A value here ends the run with that exit status; an empty optional means there is a picture
    // to draw.
    if (const std::optional<int> answered = answerFirst(parse(arguments), usage(), out, err))
        return *answered;
    DocumentFile document;
    if (!_request.document.isEmpty() && !readDocument(document, _request.document))
        return failed(err);
    // Opened first, so an unwritable place is reported before any drawing; dropped unless whole.
    QSaveFile file(_request.output);
    if (!OutputFile::open(file, _error))
        return failed(err);
    // Must stay above the CommandBoard, since the caller may start the graphical application only
    // in this hook.
    if (startup)
        startup();
    CommandBoard board;
    if (_request.document.isEmpty())
        board.showField(_request.field, _request.layout, _request.size);
    else if (!loadStep(board, document.document()))
        return failed(err);
    QImage picture;
    // If drawing fails, write() is not reached and the file is never committed, so QSaveFile
    // leaves an existing OUT as it was.
    if (!render(board, picture) || !write(file, picture))
        return failed(err);
    // Comes after the commit, so the line is printed only for a file that is in place. The size is
    // taken from the picture drawn, not from the request.
    out << "wrote " << _request.output << " (" << picture.width() << "x" << picture.height()
        << " pixels)" << Qt::endl;
    return EXIT_OK;
}

QString RenderCommand::usage()
{
    // The first arg() fills %1 to %5 in one go; each later one replaces the lowest number left, so
    // DEFAULT_SIZE lands in %6 and SMALLEST_SIZE in %7. Changing the order of the calls would swap
    // the two.
    return QStringLiteral(
               "Usage: pitchnote render BOARD.xml -o OUT.png [--width W | --height H | --scale S]\n"
               "                        [--number TEXT] [--step N]\n"
               "       pitchnote render --field NAME [--size SIZE] [--layout LAYOUT] -o OUT.png\n"
               "                        [--width W | --height H | --scale S] [--number TEXT]\n"
               "Draws a board document (a saved or shared board) or an empty field into a\n"
               "picture, with \"No.\" and TEXT at the top-left when --number is given. OUT\n"
               "ending in .jpg or .jpeg gives a JPEG picture, any other name a PNG picture.\n"
               "A document is drawn %6 pixels on its longer side, a field at the board's own\n"
               "size (scale 1), unless one of these is given:\n"
               "  --width W   W pixels wide, the height following the board's proportions;\n"
               "              never larger than the board's own size, and the board's shorter\n"
               "              side never below %7 pixels\n"
               "  --height H  the same, H pixels high\n"
               "  --scale S   the board's own size times S\n"
               "With --step N a play is drawn at its step N (from 1), still.\n"
               "  NAME    %1\n"
               "  SIZE    %2 (default %4)\n"
               "  LAYOUT  %3 (default %5)\n"
               "Bad arguments, an unreadable file or one that is not a board document end with\n"
               "exit status 2 and leave no file behind.\n")
        .arg(fields().join(QStringLiteral(", ")), sizes().join(QStringLiteral(", ")),
             layouts().join(QStringLiteral(", ")), controls::FieldControlBase::START_SIZE,
             controls::FieldControlBase::START_LAYOUT)
        .arg(controls::PictureSize::DEFAULT_SIZE)
        .arg(controls::PictureSize::SMALLEST_SIZE);
}

// Loads one step of the play into the board. Steps count from 1 in the request and from 0 in the
// model: --step 3 takes board 2, and both --step 1 and no --step take board 0.
bool RenderCommand::loadStep(CommandBoard &board, const pugi::xml_document &document)
{
    const models::PlayModel play
        = models::PlayModel::fromDocument(document, CommandBoard::startField());
    if (_request.step > play.stepCount())
        return fail(QStringLiteral("--step %1: the play has %2 step(s)")
                        .arg(_request.step)
                        .arg(play.stepCount()));
    board.load(play.board(std::max(_request.step, 1) - 1));
    return true;
}

// Applies the pixel limit to every way of sizing, not only to --scale. The product is taken in 64
// bits because two int sides such as 50000x50000 would overflow an int.
bool RenderCommand::pictureOf(const QSize &board, Picture &picture)
{
    picture = pictureFor(board);
    const QSize size = picture.size;
    if (!size.isEmpty() && qint64(size.width()) * size.height() <= MAX_PIXELS)
        return true;
    // Below this only --scale is left to blame, either too large or so small that a side came to
    // 0.
    if (_request.sizing != Sizing::Scale)
        return fail(QStringLiteral("the board has no picture size"));
    // The sides are worked out again from the scale because pictureFor() returns no size for one
    // that is too large. They stay doubles so that even a huge scale can be reported.
    const auto side = [&](int boardSide) {
        return QString::number(std::floor(boardSide * _request.scale), 'g', 12);
    };
    return fail(QStringLiteral("--scale %1 gives a picture of %2x%3 pixels; choose another")
                    .arg(_request.scale)
                    .arg(side(board.width()), side(board.height())));
}

bool RenderCommand::render(CommandBoard &board, QImage &picture)
{
    Picture wanted;
    // Settled before drawing, so an oversized picture is refused before any memory is taken for
    // it.
    if (!pictureOf(board.pictureSize(), wanted))
        return false;
    const QSize size = wanted.size;
    picture
        = board.board().getBitmapData(size.width(), size.height(), wanted.scale, _request.number);
    if (picture.isNull())
        return fail(QStringLiteral("the board drew no picture"));
    return true;
}

bool RenderCommand::isJpegName(const QString &output)
{
    // suffix() is what follows the last dot: "play.v2.JPG" gives a JPEG, while a name without a
    // dot has an empty suffix and gives a PNG.
    const QString suffix = QFileInfo(output).suffix();
    return suffix.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0;
}

bool RenderCommand::write(QSaveFile &file, const QImage &picture)
{
    // The same encodings as the export panel's.
    const bool jpeg = isJpegName(_request.output);
    const QByteArray bytes = jpeg ? controls::ImageControlBase::jpgBytes(picture)
                                  : controls::ImageControlBase::pngBytes(picture);
    // Empty bytes need their own check: writing nothing returns 0, which equals their size, and an
    // empty file would be committed.
    if (bytes.isEmpty() || file.write(bytes) != bytes.size())
        return fail(QStringLiteral("cannot encode the picture as ")
                    + QLatin1String(jpeg ? "JPEG" : "PNG"));
    return OutputFile::commit(file, _error);
}

} // namespace pitchnote::views
