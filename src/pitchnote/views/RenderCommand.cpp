#include "pitchnote/views/RenderCommand.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FieldLayer.h"
#include "pitchnote/controls/FieldControlBase.h"
#include "pitchnote/fields/FieldGeometry.h"
#include "pitchnote/views/HomeView.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>

namespace pitchnote::views {

namespace {

// The board is laid out as in the home screen's default window, so items keep their usual size.
constexpr int DISPLAY_WIDTH = HomeView::DEFAULT_WIDTH;
constexpr int DISPLAY_HEIGHT
    = HomeView::DEFAULT_HEIGHT - HomeView::HEADER_HEIGHT - HomeView::FOOTER_HEIGHT;

const QString PREFIX = QStringLiteral("pitchnote render: ");

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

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
    static const QStringList known = pitchnote::fields::FieldGeometry::sizes();
    return known;
}

const QStringList &RenderCommand::layouts()
{
    static const QStringList known = pitchnote::fields::FieldGeometry::layouts();
    return known;
}

bool RenderCommand::parse(const QStringList &arguments)
{
    _request = Request();
    _error.clear();
    _help = false;

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") }, QString());
    const QCommandLineOption field(QStringLiteral("field"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("SIZE"));
    const QCommandLineOption layout(QStringLiteral("layout"), QString(), QStringLiteral("LAYOUT"));
    const QCommandLineOption scale(QStringLiteral("scale"), QString(), QStringLiteral("S"));
    const QCommandLineOption number(QStringLiteral("number"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption output({ QStringLiteral("o"), QStringLiteral("output") }, QString(),
                                    QStringLiteral("OUT"));
    parser.addOptions({ help, field, size, layout, scale, number, output });

    // The parser takes the first entry for the program's name.
    if (!parser.parse(QStringList { QStringLiteral("render") } + arguments))
        return fail(parser.errorText());
    if (parser.isSet(help)) {
        _help = true;
        return true;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument ")
                    + quoted(parser.positionalArguments().constFirst()));

    if (!parser.isSet(field))
        return fail(QStringLiteral("missing --field NAME (") + oneOf(fields()) + QLatin1Char(')'));
    _request.field = parser.value(field);
    if (!fields().contains(_request.field))
        return fail(QStringLiteral("unknown field ") + quoted(_request.field) + QStringLiteral("; ")
                    + oneOf(fields()));

    // Left out, the field is shown as the app first shows it: whole and upright.
    _request.size
        = parser.isSet(size) ? parser.value(size) : controls::FieldControlBase::START_SIZE;
    if (!sizes().contains(_request.size))
        return fail(QStringLiteral("unknown size ") + quoted(_request.size) + QStringLiteral("; ")
                    + oneOf(sizes()));

    _request.layout
        = parser.isSet(layout) ? parser.value(layout) : controls::FieldControlBase::START_LAYOUT;
    if (!layouts().contains(_request.layout))
        return fail(QStringLiteral("unknown layout ") + quoted(_request.layout)
                    + QStringLiteral("; ") + oneOf(layouts()));

    if (parser.isSet(scale)) {
        bool isNumber = false;
        _request.scale = parser.value(scale).toDouble(&isNumber);
        if (!isNumber || !std::isfinite(_request.scale) || _request.scale <= 0)
            return fail(QStringLiteral("--scale needs a number above 0, not ")
                        + quoted(parser.value(scale)));
    }
    _request.number = parser.value(number);

    if (!parser.isSet(output) || parser.value(output).isEmpty())
        return fail(QStringLiteral("missing -o OUT.png (or OUT.jpg)"));
    _request.output = parser.value(output);
    return true;
}

int RenderCommand::run(const QStringList &arguments, QTextStream &out, QTextStream &err,
                       const Startup &startup)
{
    const auto failed = [&] {
        err << PREFIX << _error << Qt::endl;
        return EXIT_USAGE;
    };
    if (!parse(arguments))
        return failed();
    if (_help) {
        out << usage();
        out.flush();
        return EXIT_OK;
    }
    // Opened first, so an unwritable place is reported before any drawing; dropped unless whole.
    QSaveFile file(_request.output);
    if (!open(file))
        return failed();
    if (startup)
        startup();
    QImage picture;
    if (!render(picture) || !write(file, picture))
        return failed();
    out << "wrote " << _request.output << " (" << picture.width() << "x" << picture.height()
        << " pixels)" << Qt::endl;
    return EXIT_OK;
}

QString RenderCommand::usage()
{
    return QStringLiteral(
               "Usage: pitchnote render --field NAME [--size SIZE] [--layout LAYOUT] [--scale S]\n"
               "                        [--number TEXT] -o OUT.png\n"
               "Draws a board into a picture of the board's size times S (default 1), with\n"
               "\"No.\" and TEXT at the top-left when --number is given. OUT ending in .jpg or\n"
               ".jpeg gives a JPEG picture, any other name a PNG picture.\n"
               "  NAME    %1\n"
               "  SIZE    %2 (default %4)\n"
               "  LAYOUT  %3 (default %5)\n"
               "Bad arguments end with exit status 2 and leave no file behind.\n")
        .arg(fields().join(QStringLiteral(", ")), sizes().join(QStringLiteral(", ")),
             layouts().join(QStringLiteral(", ")), controls::FieldControlBase::START_SIZE,
             controls::FieldControlBase::START_LAYOUT);
}

bool RenderCommand::fail(const QString &message)
{
    _error = message;
    return false;
}

bool RenderCommand::open(QSaveFile &file)
{
    if (QFileInfo(_request.output).isDir())
        return fail(QStringLiteral("cannot write ") + quoted(_request.output)
                    + QStringLiteral(": it is a folder"));
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write ") + quoted(_request.output) + QStringLiteral(": ")
                    + file.errorString());
    return true;
}

bool RenderCommand::render(QImage &picture)
{
    boards::Board board;
    board.setDisplayMaxWidth(DISPLAY_WIDTH);
    board.setDisplayMaxHeight(DISPLAY_HEIGHT);
    board.changeField(_request.field, _request.layout, _request.size);
    board.setFontFamily(controls::FieldControlBase::START_FONT_FAMILY);
    board.validateNow();

    const qint64 width = qint64(board.imageWidth() * _request.scale);
    const qint64 height = qint64(board.imageHeight() * _request.scale);
    if (width < 1 || height < 1 || width * height > MAX_PIXELS)
        return fail(QStringLiteral("--scale %1 gives a picture of %2x%3 pixels; choose another")
                        .arg(_request.scale)
                        .arg(width)
                        .arg(height));
    picture = board.getBitmapData(int(width), int(height), _request.scale, _request.number);
    if (picture.isNull())
        return fail(QStringLiteral("the board drew no picture"));
    return true;
}

bool RenderCommand::isJpegName(const QString &output)
{
    const QString suffix = QFileInfo(output).suffix();
    return suffix.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0;
}

bool RenderCommand::write(QSaveFile &file, const QImage &picture)
{
    const bool jpeg = isJpegName(_request.output);
    const char *format = jpeg ? "JPEG" : "PNG";
    if (!picture.save(&file, format, jpeg ? JPEG_QUALITY : PNG_SPEED))
        return fail(QStringLiteral("cannot encode the picture as ") + QLatin1String(format));
    if (!file.commit())
        return fail(QStringLiteral("cannot write ") + quoted(_request.output) + QStringLiteral(": ")
                    + file.errorString());
    return true;
}

} // namespace pitchnote::views
