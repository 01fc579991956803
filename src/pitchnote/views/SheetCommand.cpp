/*
 * Turns board documents into a PDF, either from a command line through run() or from a ready-made
 * sheet through writeSessionSheet(). Both fill _request, turn the documents into entries and open
 * the output before write() draws. write() walks the entries page by page with SheetLayout, and
 * drawEntry() loads each board into one shared CommandBoard and passes it to drawBoard(). The
 * output is a QSaveFile, so a failure before the commit at the end of write() leaves the
 * destination as it was.
 */
#include "pitchnote/views/SheetCommand.h"

#include "pitchnote/DocumentFile.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FieldLayer.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/LabelLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/controls/FieldControlBase.h"
#include "pitchnote/views/CommandBoard.h"
#include "pitchnote/views/OutputFile.h"
#include "pitchnote/views/SheetLayout.h"

#include <QCommandLineParser>
#include <QGraphicsScene>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace pitchnote::views {

namespace {

constexpr double TEXT_POINTS = 9;
constexpr double HEADING_POINTS = 14;
// Taken off on all four sides: an A4 page 210 mm wide keeps 186 mm to draw on.
constexpr double MARGIN_MILLIMETRES = 12;
// A line of text is this much taller than its font.
constexpr double LINE_SPACING = 1.5;
constexpr double POINTS_PER_INCH = 72;
// Space under each step of a strip, for its number, in lines; and between steps.
constexpr double STEP_LABEL_LINES = 1.0;
constexpr double STEP_GAP_LINES = 0.5;

// A name other than "letter" gives A4, so a new name in papers() needs a case here too.
QPageSize pageSize(const QString &paper)
{
    return QPageSize(paper == QLatin1String("letter") ? QPageSize::Letter : QPageSize::A4);
}

QFont textFont(double points, bool bold = false)
{
    QFont font(Util::fontFamily(controls::FieldControlBase::START_FONT_FAMILY));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Height of one text line in PDF units: 9 points times 1.5 is 13.5 points, and 13.5 * 300 / 72
// gives 56.25. SheetLayout sizes its headings, gaps and comments by it, so a new font size shifts
// the whole grid.
double lineHeight()
{
    return TEXT_POINTS * LINE_SPACING * SheetCommand::RESOLUTION / POINTS_PER_INCH;
}

// Every layer but the free drawing, hidden while it is drawn on its own.
QList<QGraphicsItem *> allButFreeDrawing(boards::Board &board)
{
    boards::Layer *layer = board.layer();
    QList<QGraphicsItem *> items { layer->fieldLayer(), layer->labelSublayer(),
                                   layer->anchorLayer(), layer->bitmapLayer(),
                                   board.creditOverlay() };
    for (boards::FrameLayer *frameLayer : layer->layerList()) {
        // The free layer is told apart by its pointer; the other frame layers in the list are
        // hidden, however many there are.
        if (frameLayer != layer->frameLayer(boards::Board::FREE_LAYER))
            items.append(frameLayer);
    }
    return items;
}

} // namespace

const QStringList &SheetCommand::papers()
{
    static const QStringList names { QStringLiteral("a4"), QStringLiteral("letter") };
    return names;
}

SheetCommand::SheetCommand()
    : CommandBase(QStringLiteral("sheet"))
{
}

bool SheetCommand::parse(const QStringList &arguments)
{
    // Starts from the defaults, so values of an earlier call do not linger.
    _request = Request();
    QCommandLineParser parser;
    const QCommandLineOption perPage(QStringLiteral("per-page"), QString(), QStringLiteral("N"));
    const QCommandLineOption title(QStringLiteral("title"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption paper(QStringLiteral("paper"), QString(), QStringLiteral("PAPER"));
    const QCommandLineOption steps(QStringLiteral("steps"), QString());
    const QCommandLineOption output({ QStringLiteral("o"), QStringLiteral("output") }, QString(),
                                    QStringLiteral("OUT"));
    parser.addOptions({ perPage, title, paper, steps, output });
    if (!parseOptions(parser, arguments))
        return false;
    // Help is answered before the checks, so it needs neither a document nor an output; _request
    // is then left incomplete.
    if (helpRequested())
        return true;

    _request.documents = parser.positionalArguments();
    if (_request.documents.isEmpty())
        return fail(QStringLiteral("missing BOARD.xml (one or more)"));
    if (parser.isSet(perPage)) {
        // toInt() gives 0 for text that is no number, so a flag tells the two apart. The number
        // must also have a grid in the layout, and it is a divisor later on.
        bool isNumber = false;
        _request.perPage = parser.value(perPage).toInt(&isNumber);
        if (!isNumber || !SheetLayout::perPageChoices().contains(_request.perPage))
            return fail(QStringLiteral("--per-page takes 1, 2, 4 or 6, not ")
                        + quoted(parser.value(perPage)));
    }
    if (parser.isSet(paper)) {
        // Lower-cased to match papers(), so "Letter" passes, while the error message quotes what
        // was typed.
        _request.paper = parser.value(paper).toLower();
        if (!papers().contains(_request.paper))
            return fail(QStringLiteral("unknown paper ") + quoted(parser.value(paper))
                        + QStringLiteral("; expected one of ")
                        + papers().join(QStringLiteral(", ")));
    }
    // Without --title this is empty, and the page heading then shows only the page number.
    _request.title = parser.value(title).trimmed();
    _request.steps = parser.isSet(steps);
    if (!parser.isSet(output) || parser.value(output).isEmpty())
        return fail(QStringLiteral("missing -o SESSION.pdf"));
    _request.output = parser.value(output);
    return true;
}

// Keeps the order of the command line, which becomes the order on the pages. The first unreadable
// document ends the reading and leaves the earlier entries in the vector, so the caller must not
// draw them after a false.
bool SheetCommand::readEntries(std::vector<Entry> &entries)
{
    for (const QString &path : std::as_const(_request.documents)) {
        DocumentFile file;
        if (!readDocument(file, path))
            return false;
        entries.push_back(entryOf(file.document()));
    }
    return true;
}

SheetCommand::Entry SheetCommand::entryOf(const pugi::xml_document &document)
{
    // The board's share fields, as the board keeps them: capped, so a document of megabytes
    // lays out no more than a cell shows.
    models::PlayModel play = models::PlayModel::fromDocument(document, CommandBoard::startField());
    // Taken before the return statement moves play away.
    const models::ShareFields shared = play.shareFields();
    return { std::move(play), shared.title, shared.comment, shared.number };
}

QString SheetCommand::writeSessionSheet(const controls::SessionSheet &sheet)
{
    // A command is made here only to reuse write(). Its paper and steps keep the defaults, which
    // give A4 and the first step.
    SheetCommand command;
    command._request.perPage = sheet.perPage;
    command._request.title = sheet.title;
    command._request.output = sheet.path;
    std::vector<Entry> entries;
    for (const QByteArray &text : sheet.documents) {
        pugi::xml_document document;
        if (!DocumentText::read(text, document) || !DocumentText::isBoardDocument(document))
            return QStringLiteral("a board that is no board document");
        entries.push_back(entryOf(document));
    }
    // The reason for a failure lands in the local command's _error, which is handed back as the
    // result.
    QSaveFile file(sheet.path);
    if (!OutputFile::open(file, command._error) || !command.write(file, entries))
        return command._error;
    return {};
}

int SheetCommand::run(const QStringList &arguments, QTextStream &out, QTextStream &err,
                      const Startup &startup)
{
    // A value here means the run is already over, and it becomes the exit status.
    if (const std::optional<int> answered = answerFirst(parse(arguments), usage(), out, err))
        return *answered;
    std::vector<Entry> entries;
    if (!readEntries(entries))
        return failed(err);
    // Opened first, so an unwritable place is reported before any drawing; dropped unless whole.
    QSaveFile file(_request.output);
    if (!OutputFile::open(file, _error))
        return failed(err);
    // Runs only once the arguments, the documents and the output have passed, so a mistake in
    // those never reaches it.
    if (startup)
        startup();
    if (!write(file, entries))
        return failed(err);
    const int pages = pageCount(entries.size());
    out << "wrote " << _request.output << " (" << pages << (pages == 1 ? " page" : " pages") << ")"
        << Qt::endl;
    return EXIT_OK;
}

// The page counts from 0 and is printed from 1. Title and page number share one rectangle, aligned
// to its opposite sides.
void SheetCommand::drawHeading(QPainter &painter, const SheetLayout &layout, int page,
                               int pages) const
{
    const QRectF heading = layout.heading();
    painter.setPen(Qt::black);
    painter.setFont(textFont(HEADING_POINTS, true));
    painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     _request.title);
    painter.setFont(textFont(TEXT_POINTS));
    painter.drawText(heading, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     QStringLiteral("%1/%2").arg(page + 1).arg(pages));
}

// place is the cell on the current page, from 0. The board is only a tool for drawing: it holds
// the last loaded step afterwards.
void SheetCommand::drawEntry(QPainter &painter, CommandBoard &board, const SheetLayout &layout,
                             int place, const Entry &entry) const
{
    const SheetLayout::Cell cell = layout.cell(place);
    painter.setPen(Qt::black);
    painter.setFont(textFont(TEXT_POINTS, true));
    const QString number
        = entry.number.isEmpty() ? QString() : QStringLiteral("No.") + entry.number;
    // Trimming drops the separator when one part is empty: number "7" and title "Press" give "No.7
    // Press", and without a number only "Press" is left.
    const QString heading
        = QStringList { number, entry.title }.join(QStringLiteral("  ")).trimmed();
    // The metrics come from the painter, so the bold font has to be set before this for the cut to
    // match the drawn width.
    painter.drawText(
        cell.heading, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        painter.fontMetrics().elidedText(heading, Qt::ElideRight, int(cell.heading.width())));
    painter.setFont(textFont(TEXT_POINTS));
    // A long comment stops at its cell's last line rather than run into the next board.
    painter.save();
    painter.setClipRect(cell.comment);
    painter.drawText(cell.comment, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, entry.comment);
    painter.restore();

    // A single step gets the whole picture area and no step number, with or without --steps.
    const int steps = _request.steps ? entry.play.stepCount() : 1;
    if (steps <= 1) {
        board.load(entry.play.board(0));
        drawBoard(painter, board, cell.picture);
        return;
    }
    const double line = lineHeight();
    const QList<QRectF> columns = SheetLayout::strip(cell.picture, steps);
    for (int step = 0; step < steps; ++step) {
        // Every column gives up the gap, the last one too, so that all steps come out equally
        // wide. With a line of 56.25 units that is 28.125 on the right and 56.25 below.
        const QRectF column
            = columns.at(step).adjusted(0, 0, -STEP_GAP_LINES * line, -STEP_LABEL_LINES * line);
        board.load(entry.play.board(step));
        const QRectF drawn = drawBoard(painter, board, column);
        // Placed by the rectangle the picture really took, since a fitted picture may end above
        // its column's bottom. The line held back from the column keeps the number inside the
        // cell.
        painter.drawText(QRectF(drawn.left(), drawn.bottom(), drawn.width(), line),
                         Qt::AlignHCenter | Qt::AlignVCenter, QString::number(step + 1));
    }
}

// Draws in two passes: the scene as vectors without the free drawing, then the free drawing as an
// image over it. The free layer is hidden and shown again on the way, so the board must not be
// painted elsewhere in between.
QRectF SheetCommand::drawBoard(QPainter &painter, CommandBoard &board, const QRectF &area)
{
    const QSize picture = board.pictureSize();
    const QRectF fitted = SheetLayout::fit(picture, area);
    // Also keeps the division below from meeting a picture of width zero, as fit() gives an empty
    // rectangle for an empty picture.
    if (fitted.isEmpty())
        return fitted;
    boards::Board &shown = board.board();
    const double scale = fitted.width() / picture.width();
    const QRectF source(0, 0, shown.boardWidth(), shown.boardHeight());
    // The whole board is rendered, shifted left and up by BLEED so that this border falls outside
    // the clip. If BLEED were 10 and the scale 2, the target would begin 20 units before the
    // fitted rectangle.
    const QRectF target(fitted.left() - boards::Board::BLEED * scale,
                        fitted.top() - boards::Board::BLEED * scale, source.width() * scale,
                        source.height() * scale);

    boards::FrameLayer *free = shown.layer()->frameLayer(boards::Board::FREE_LAYER);
    // A hidden free layer must stay out of the sheet, and an empty one needs no image.
    const bool drawing = free && free->isVisible() && !free->isEmpty();
    painter.save();
    painter.setClipRect(fitted);
    if (drawing)
        free->setVisible(false);
    shown.validateNow();
    shown.scene()->render(&painter, target, source, Qt::IgnoreAspectRatio);
    if (drawing) {
        free->setVisible(true);
        // Image pixels for each painter unit: 1 on this PDF, whose resolution is 300 as well, and
        // 3.125 on a device of 96 dpi.
        const double pixelsPerUnit = double(FREE_DRAWING_DPI) / painter.device()->logicalDpiX();
        // Rounded up, so that a part of a pixel at the edge still counts: 100.2 becomes 101.
        const QSize pixels(int(std::ceil(fitted.width() * pixelsPerUnit)),
                           int(std::ceil(fitted.height() * pixelsPerUnit)));
        // The same target as in the first pass, but measured from the image's own corner, which
        // lies on the corner of the fitted rectangle.
        const QRectF pixelTarget(-boards::Board::BLEED * scale * pixelsPerUnit,
                                 -boards::Board::BLEED * scale * pixelsPerUnit,
                                 target.width() * pixelsPerUnit, target.height() * pixelsPerUnit);
        painter.drawImage(fitted, freeDrawing(shown, pixelTarget, pixels));
    }
    painter.restore();
    return fitted;
}

// Renders the free layer alone, with target in image pixels. It works by hiding the rest of the
// live board, so the free layer itself must be visible when this is called.
QImage SheetCommand::freeDrawing(boards::Board &board, const QRectF &target, const QSize &pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; clear ones let the vector pass show through.
    image.fill(Qt::transparent);
    const QList<QGraphicsItem *> hidden = allButFreeDrawing(board);
    QList<bool> wasVisible;
    for (QGraphicsItem *item : hidden) {
        // Kept in the order of the hidden items, so one that was already off stays off when the
        // rest come back.
        wasVisible.append(item->isVisible());
        item->setVisible(false);
    }
    board.validateNow();
    {
        // The scope ends the painter before the layers are shown again and the image is returned.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        board.scene()->render(&painter, target,
                              QRectF(0, 0, board.boardWidth(), board.boardHeight()),
                              Qt::IgnoreAspectRatio);
    }
    for (int i = 0; i < hidden.size(); ++i)
        hidden.at(i)->setVisible(wasVisible.at(i));
    board.validateNow();
    return image;
}

// Rounds up: 5 entries at 4 a page give (5 + 3) / 4 = 2 pages, 4 entries give 7 / 4 = 1, and none
// give 0.
int SheetCommand::pageCount(size_t entries) const
{
    return int((entries + size_t(_request.perPage) - 1) / size_t(_request.perPage));
}

bool SheetCommand::write(QSaveFile &file, const std::vector<Entry> &entries)
{
    QPdfWriter writer(&file);
    // Resolution, paper and margins come before the painter begins and before the layout asks for
    // the writer's size, since that size depends on them.
    writer.setResolution(RESOLUTION);
    writer.setPageSize(pageSize(_request.paper));
    writer.setPageMargins(
        QMarginsF(MARGIN_MILLIMETRES, MARGIN_MILLIMETRES, MARGIN_MILLIMETRES, MARGIN_MILLIMETRES),
        QPageLayout::Millimeter);
    writer.setTitle(_request.title);
    writer.setCreator(QStringLiteral("PitchNote"));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(QStringLiteral("cannot draw the PDF file"));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                           | QPainter::TextAntialiasing);
    // The writer's width and height cover the area inside the margins, and the painter's origin is
    // that area's corner, hence the 0, 0.
    const SheetLayout layout(QRectF(0, 0, writer.width(), writer.height()), _request.perPage,
                             lineHeight());
    const int pages = pageCount(entries.size());
    CommandBoard board;
    for (int index = 0; index < int(entries.size()); ++index) {
        const int place = index % _request.perPage;
        if (place == 0) {
            // begin() has already opened the first page. With 4 a page, index 4 has place 0 again
            // and starts the second one.
            if (index > 0)
                writer.newPage();
            drawHeading(painter, layout, index / _request.perPage, pages);
        }
        drawEntry(painter, board, layout, place, entries.at(size_t(index)));
    }
    // Ending the painter writes out the rest of the PDF, so it has to come before the commit.
    painter.end();
    return OutputFile::commit(file, _error);
}

QString SheetCommand::usage()
{
    // The choices, defaults and dpi are typed out here, so they must follow perPageChoices(),
    // papers(), Request and FREE_DRAWING_DPI when those change.
    return QStringLiteral(
        "Usage: pitchnote sheet BOARD.xml... -o SESSION.pdf [--per-page 1|2|4|6]\n"
        "                       [--title TEXT] [--paper a4|letter] [--steps]\n"
        "Lays boards out on the pages of a PDF file (4 a page unless --per-page says), each\n"
        "with its number, title and comment when its document holds them, under the sheet's\n"
        "TEXT. Fields, pieces, lines and text are drawn as vectors; a free drawing as a picture\n"
        "at 300 dpi. With --steps each step of a play is drawn, side by side; without, its\n"
        "first. PAPER is a4 (the default) or letter.\n"
        "Bad arguments, an unreadable file or one that is not a board document end with\n"
        "exit status 2 and leave no file behind.\n");
}

} // namespace pitchnote::views
