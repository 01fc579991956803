/*
 * Runs the sheet command in-process on small board documents and judges the PDF it leaves by
 * reading it back with the poppler tools: page count, text, embedded fonts and rasterised pages.
 * Where the drawing itself matters, the render command draws the same document to a PNG and the
 * two pictures are sampled at matching shares of the board. Documents and results live in one
 * temporary folder shared by the tests, and initTestCase has to fill it first because later data
 * rows name its files. The board literal is the base from which the titled and stepped documents
 * are made by text replacement.
 */
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/frames/FreeFrame.h"
#include "pitchnote/frames/IFrame.h"
#include "pitchnote/views/RenderCommand.h"
#include "pitchnote/views/SheetCommand.h"
#include "support/BoardFixture.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <pugixml.hpp>

using pitchnote::boards::Board;
using pitchnote::testing::BoardFixture;
using pitchnote::views::RenderCommand;
using pitchnote::views::SheetCommand;

namespace {

// Rasterised pages: coarse enough to be quick, fine enough to sample items.
constexpr int PAGE_DPI = 100;
// The page's heading band (title and page count) is left out when looking for the board.
constexpr double HEADING_SHARE = 0.06;
// Pixels taken on either side of a sampled point: 2 gives a square of 5 by 5, so up to 25 pixels
// go into a mean.
constexpr int PATCH = 2;

// What one command run left behind, copied out of the streams so that it outlives them.
struct Outcome
{
    int status;
    QString out;
    QString err;
};

// Works for any command with a default constructor and a run taking arguments and two text
// streams, which lets the sheet and render tests share it. A new command object is made for each
// run, so no member state carries over from one run to the next.
template<typename Command> Outcome runCommand(const QStringList &arguments)
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    Command command;
    const int status = command.run(arguments, out, err);
    out.flush();
    err.flush();
    return { status, outText, errText };
}

// A poppler tool's standard output; empty when it failed.
QString tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait is in milliseconds, so a tool gets one minute. It also fails when the program
    // cannot be started, so a machine without poppler shows up as empty text in the checks that
    // follow, not as an error of its own.
    if (!process.waitForFinished(60'000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Without a match the captured text is null and converts to 0, so a failed pdfinfo reads as a PDF
// of no pages and cannot equal an expected count of 1 or more.
int pageCount(const QString &pdf)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(tool(QStringLiteral("pdfinfo"), { pdf })).captured(1).toInt();
}

// First and last page are the same number, so one page is rasterised. With -singlefile the tool
// adds no page number to the name, which is why the picture is looked for at the bare prefix plus
// .png. An unreadable picture comes back as a null image, for which boardBox gives an empty box.
QImage page(const QString &pdf, int number, const QString &prefix)
{
    tool(QStringLiteral("pdftoppm"),
         { QStringLiteral("-f"), QString::number(number), QStringLiteral("-l"),
           QString::number(number), QStringLiteral("-r"), QString::number(PAGE_DPI),
           QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix });
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The box of everything not white below the heading: the board, on a sheet without texts.
QRect boardBox(const QImage &picture)
{
    // A null rectangle united with another gives the other, so the first dark pixel starts the
    // box. A page with nothing but white stays empty, which callers can check.
    QRect box;
    // On a picture 1169 pixels high the search starts at row 70, since 0.06 of the height is 70.14
    // and the fraction is cut off.
    for (int y = int(picture.height() * HEADING_SHARE); y < picture.height(); ++y) {
        // Reading the row as QRgb is valid because page() converts to a 32-bit format; a picture
        // in another format must be converted before it comes here.
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Nearly white pixels count as paper. Anything darker widens the box, so a caption
            // under the board would be taken for a part of it.
            if (qGray(line[x]) < 245)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

// The mean colour around a point given as a share of the box, so grass blades even out.
QColor sample(const QImage &picture, const QRectF &box, const QPointF &share)
{
    // For a box at (100, 200) of 400 by 600, the share (0.5, 0.5) lands on (300, 500). Shares make
    // one point comparable between pictures of different resolution.
    const QPoint centre
        = (box.topLeft() + QPointF(share.x() * box.width(), share.y() * box.height())).toPoint();
    int red = 0, green = 0, blue = 0, count = 0;
    for (int dy = -PATCH; dy <= PATCH; ++dy) {
        for (int dx = -PATCH; dx <= PATCH; ++dx) {
            const QPoint at = centre + QPoint(dx, dy);
            // Pixels beyond the picture are left out of both the sum and the count, so a patch at
            // the border is the mean of fewer pixels and not darkened by missing ones.
            if (!picture.valid(at))
                continue;
            const QColor colour = picture.pixelColor(at);
            red += colour.red();
            green += colour.green();
            blue += colour.blue();
            ++count;
        }
    }
    // The whole patch lay outside the picture, or the picture is null; without this return the
    // mean would divide by zero.
    if (count == 0)
        return {};
    return QColor(red / count, green / count, blue / count);
}

// Channels are compared one by one: against pure red, (220, 30, 35) passes at the default
// tolerance, while a single channel 41 away is enough to fail.
bool near(const QColor &seen, const QColor &expected, int tolerance = 40)
{
    return std::abs(seen.red() - expected.red()) <= tolerance
        && std::abs(seen.green() - expected.green()) <= tolerance
        && std::abs(seen.blue() - expected.blue()) <= tolerance;
}

// Puts the given attributes at the front of the root element; an empty value leaves its attribute
// out altogether. Values go in as they are, without escaping, so they must not hold quotes,
// ampersands or angle brackets.
QByteArray withFields(const QByteArray &document, const QByteArray &title,
                      const QByteArray &comment, const QByteArray &number)
{
    QByteArray root = "<data";
    if (!title.isEmpty())
        root += " title=\"" + title + "\"";
    if (!comment.isEmpty())
        root += " comment=\"" + comment + "\"";
    if (!number.isEmpty())
        root += " number=\"" + number + "\"";
    // Replacing works in place, so the change is made on a copy and the shared board literal stays
    // as it is for the next caller.
    QByteArray text = document;
    return text.replace("<data", root);
}

// The opening of the root tag is replaced in withFields and the closing tag in stepsStandInAStrip,
// both as plain text. Each must occur once and keep its spelling. The root has no title, comment
// or number, so attributes added later do not clash.
const QByteArray BOARD = R"(<data field="football1" layout="vertical" size="full">
  <object type="rect" x="150" y="200" width="300" height="250">
    <color>255</color>
  </object>
  <object type="marker" x="400" y="800">
    <number>7</number>
    <name>Ann</name>
    <color>16711680</color>
    <pieceType>piece</pieceType>
    <position>0</position>
    <transparent>false</transparent>
    <team>home</team>
    <visible>true</visible>
  </object>
</data>)";

} // namespace

// QtTest calls the private slots by name: initTestCase once at the start, and a slot ending in
// _data ahead of the test it feeds.
class TestSheetCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void badInputExitsWithOneLineAndNoFile_data();
    void badInputExitsWithOneLineAndNoFile();
    void boardsFillPagesWithTheirTexts_data();
    void boardsFillPagesWithTheirTexts();
    void pageShowsWhatRenderDraws_data();
    void pageShowsWhatRenderDraws();
    void erasedFreeDrawingPrintsTheField();
    void stepsStandInAStrip();

private:
    // Builds a name inside the temporary folder and creates nothing, so it also serves for files
    // that must not exist and for outputs still to be written.
    QString path(const QString &name) const { return _dir.filePath(name); }
    QString write(const QString &name, const QByteArray &bytes);

    // The folder and all that the tests wrote in it go when the test object is destroyed.
    QTemporaryDir _dir;
};

// The path is returned even when writing failed, with a warning in the log; the failure then
// surfaces in the test that reads the file. An existing file name is meant to be reused between
// data rows.
QString TestSheetCommand::write(const QString &name, const QByteArray &bytes)
{
    const QString file = path(name);
    if (!pitchnote::testing::writeBytes(file, bytes))
        qWarning("cannot write the fixture %s", qPrintable(file));
    return file;
}

void TestSheetCommand::initTestCase()
{
    pitchnote::Util::installFonts();
    // A failure in initTestCase keeps QtTest from running the tests, so none of them works with a
    // folder that could not be made.
    QVERIFY(_dir.isValid());
    write(QStringLiteral("board.xml"), BOARD);
    // Two different kinds of bad document: this one is not well-formed XML, while the next parses
    // but has a root element other than that of a board.
    write(QStringLiteral("broken.xml"), "<data><object");
    write(QStringLiteral("other.xml"), "<team/>");
}

// OUT is a placeholder for the output path, put in by the test itself. The second column is a part
// of the message that shows which argument was at fault.
void TestSheetCommand::badInputExitsWithOneLineAndNoFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");
    const QString board = path(QStringLiteral("board.xml"));
    QTest::newRow("no board") << QStringList { "-o", "OUT" } << "missing BOARD.xml";
    QTest::newRow("no output") << QStringList { board } << "missing -o";
    QTest::newRow("per page") << QStringList { board, "--per-page", "3", "-o", "OUT" }
                              << "--per-page takes 1, 2, 4 or 6";
    QTest::newRow("paper") << QStringList { board, "--paper", "a3", "-o", "OUT" }
                           << "unknown paper \"a3\"";
    // Here and in the next row a good board comes first, so the message has to name the second
    // file and one readable board is not enough for success.
    QTest::newRow("missing board")
        << QStringList { board, path(QStringLiteral("none.xml")), "-o", "OUT" } << "none.xml";
    QTest::newRow("broken board") << QStringList { board, path(QStringLiteral("broken.xml")), "-o",
                                                   "OUT" }
                                  << "broken.xml";
    QTest::newRow("not a board") << QStringList { path(QStringLiteral("other.xml")), "-o", "OUT" }
                                 << "other.xml";
    // The output is the temporary folder itself, which exists, so this row has no placeholder to
    // replace.
    QTest::newRow("output is a folder")
        << QStringList { board, "-o", _dir.path() } << "it is a folder";
}

void TestSheetCommand::badInputExitsWithOneLineAndNoFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    const QString output = path(QStringLiteral("bad.pdf"));
    // The anchors limit the replacement to an argument that is exactly OUT; a temporary path that
    // happens to contain those letters stays whole.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^OUT$")), output);
    const Outcome outcome = runCommand<SheetCommand>(arguments);
    QCOMPARE(outcome.status, SheetCommand::EXIT_USAGE);
    // Exactly one line break means one message: neither silence nor a usage text running over
    // several lines.
    QCOMPARE(outcome.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(outcome.err.startsWith(QStringLiteral("pitchnote sheet: ")), qPrintable(outcome.err));
    QVERIFY2(outcome.err.contains(says), qPrintable(outcome.err));
    // No other test writes bad.pdf, and no row here may leave one, so its existence could come
    // from nothing but a refused run.
    QVERIFY(!QFile::exists(output));
}

// Six boards are laid out in each row, so the page count is six divided by the boards per page,
// rounded up: four a page gives one full page and one with two boards, hence 2.
void TestSheetCommand::boardsFillPagesWithTheirTexts_data()
{
    QTest::addColumn<int>("perPage");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("pages");
    QTest::newRow("one a page") << 1 << "a4" << 6;
    QTest::newRow("two a page") << 2 << "letter" << 3;
    QTest::newRow("four a page") << 4 << "a4" << 2;
    QTest::newRow("six a page") << 6 << "letter" << 1;
}

// Six boards, each with its own title and comment, one of them shared under a number: every
// text can be read back from the pages, the Japanese ones too (the face is embedded).
void TestSheetCommand::boardsFillPagesWithTheirTexts()
{
    QFETCH(int, perPage);
    QFETCH(QString, paper);
    QFETCH(int, pages);
    QStringList arguments;
    for (int i = 1; i <= 5; ++i) {
        const QByteArray title = "Drill " + QByteArray::number(i);
        const QByteArray comment = "Press high, step " + QByteArray::number(i);
        // Board 3 alone gets a number; the others pass an empty one and so have no such attribute.
        const QByteArray number = i == 3 ? "4711" : "";
        arguments << write(QStringLiteral("titled%1.xml").arg(i),
                           withFields(BOARD, title, comment, number));
    }
    arguments << write(QStringLiteral("japanese.xml"),
                       withFields(BOARD, "守備の練習", "前から追い込む", ""));
    const QString output = path(QStringLiteral("session.pdf"));
    arguments << "--per-page" << QString::number(perPage) << "--paper" << paper << "--title"
              << QStringLiteral("Tuesday session") << "-o" << output;
    const Outcome outcome = runCommand<SheetCommand>(arguments);
    QVERIFY2(outcome.status == SheetCommand::EXIT_OK, qPrintable(outcome.err));

    QCOMPARE(pageCount(output), pages);
    // The dash as output name makes pdftotext write to standard output, where tool() picks it up.
    const QString text = tool(QStringLiteral("pdftotext"), { output, QStringLiteral("-") });
    QVERIFY(text.contains(QStringLiteral("Tuesday session")));
    for (int i = 1; i <= 5; ++i) {
        QVERIFY2(text.contains(QStringLiteral("Drill %1").arg(i)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Press high, step %1").arg(i)));
    }
    QVERIFY(text.contains(QStringLiteral("No.4711")));
    // One label in the whole text proves that the five boards without a number print no empty
    // label.
    QCOMPARE(text.count(QStringLiteral("No.")), 1);
    QVERIFY2(text.contains(QStringLiteral("守備の練習")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("前から追い込む")));

    const QString fonts = tool(QStringLiteral("pdffonts"), { output });
    // The first two lines of pdffonts are the column heads and a rule of dashes; what is left is
    // one row per font. The check for emptiness matters, since the loop below would pass over no
    // rows without testing anything.
    const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!rows.isEmpty());
    // The "emb" column: the first of the three yes/no columns.
    const QRegularExpression embedded(
        QStringLiteral("\\syes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"));
    // Matching from the end of the row avoids font names with spaces in them. A row ending in "yes
    // no yes 12 0" passes; one ending in "no yes yes 12 0" fails, because three yes/no columns
    // must stand before the two numbers. Trimming lets the last digit meet the end of the pattern.
    for (const QString &row : rows)
        QVERIFY2(row.trimmed().contains(embedded), qPrintable(fonts));
}

void TestSheetCommand::pageShowsWhatRenderDraws_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("upright soccer") << path(QStringLiteral("board.xml"));
    QTest::newRow("turned volleyball") << QFINDTESTDATA("documents/stored.xml");
}

// One board a page, rasterised, against the picture render draws of it: the same colours at the
// same places, items and field markings alike.
void TestSheetCommand::pageShowsWhatRenderDraws()
{
    // Both data rows write the same output names, so a later row replaces the files of the one
    // before.
    QFETCH(QString, document);
    const QString pdf = path(QStringLiteral("one.pdf"));
    const Outcome sheet = runCommand<SheetCommand>({ document, "--per-page", "1", "-o", pdf });
    QVERIFY2(sheet.status == SheetCommand::EXIT_OK, qPrintable(sheet.err));
    const QString png = path(QStringLiteral("one.png"));
    const Outcome render = runCommand<RenderCommand>({ document, "-o", png });
    QVERIFY2(render.status == RenderCommand::EXIT_OK, qPrintable(render.err));

    const QImage printed = page(pdf, 1, path(QStringLiteral("one-page")));
    const QImage drawn = QImage(png).convertToFormat(QImage::Format_RGB32);
    const QRect box = boardBox(printed);
    QVERIFY(!box.isEmpty());
    // Proportions are compared because the two pictures differ in size. A box that had caught
    // something beside the board, or lost an edge of it, would spoil this ratio and shift every
    // sample below.
    QVERIFY(qAbs(double(box.width()) / box.height() - double(drawn.width()) / drawn.height())
            < 0.02);
    int differing = 0;
    constexpr int STEPS = 12;
    // The grid runs from 1/12 to 11/12 both ways, giving 121 points and leaving out the outermost
    // edge, where a box off by a pixel would sample paper.
    for (int row = 1; row < STEPS; ++row) {
        for (int column = 1; column < STEPS; ++column) {
            const QPointF share(double(column) / STEPS, double(row) / STEPS);
            // The rendered picture is the board from edge to edge, so its whole rectangle plays
            // the part that the found box plays on the page.
            const QColor expected = sample(drawn, drawn.rect(), share);
            const QColor seen = sample(printed, box, share);
            if (!near(seen, expected)) {
                ++differing;
                qWarning() << share << "printed" << seen << "rendered" << expected;
            }
        }
    }
    // A point on the edge of a line may fall either way at the two resolutions.
    QVERIFY2(differing <= 3, qPrintable(QString::number(differing)));
}

// A red stroke with a gap rubbed out: the gap shows the field on paper as on the board, not the
// black a PDF would give an eraser.
void TestSheetCommand::erasedFreeDrawingPrintsTheField()
{
    BoardFixture fixture(QStringLiteral("Volleyball"));
    Board &board = fixture.board();
    const auto drawFree = [&](const QList<QPointF> &points, quint32 colour) {
        board.changeAction(Board::FREE_ACTION);
        // Takes the part of a tool panel: when the press makes the board announce a changed frame,
        // the new stroke gets its colour and thickness. It must be listening before the press.
        const int panel = board.addEventListener(
            pitchnote::events::BoardEvent::FRAME_CHANGE, [&](pitchnote::events::Event &) {
                if (pitchnote::frames::IFrame *stroke = board.selectedFrame()) {
                    stroke->setProperty(QStringLiteral("color"), colour);
                    stroke->setProperty(QStringLiteral("thickness"), 16);
                }
            });
        QVERIFY(fixture.press(points.first()));
        // The listener refers to this call's colour, so it is removed before the call ends and
        // cannot restyle a later stroke, such as giving the red one the eraser's colour.
        board.removeEventListener(pitchnote::events::BoardEvent::FRAME_CHANGE, panel);
        // The first point was used up by the press, so moving starts at the second.
        for (qsizetype index = 1; index < points.size(); ++index)
            QVERIFY(fixture.move(points[index]));
        QVERIFY(fixture.release(points.last()));
        board.changeAction(Board::MOVE_ACTION);
        board.validateNow();
    };
    // The red stroke runs along y 500 from x 200 to 500, and the eraser crosses it downwards at x
    // 300. So (300, 500) is rubbed out while (450, 500) stays red, the two points sampled below.
    drawFree({ { 200, 500 }, { 325, 500 }, { 500, 500 } }, 0xFF0000);
    drawFree({ { 300, 440 }, { 300, 560 } }, pitchnote::frames::FreeFrame::ERASER);
    std::string text;
    struct Writer : pugi::xml_writer
    {
        std::string &out;
        explicit Writer(std::string &o)
            : out(o)
        {
        }
        void write(const void *data, size_t size) override
        {
            // The save may hand over its text in several pieces, so each is appended to what came
            // before.
            out.append(static_cast<const char *>(data), size);
        }
    } writer(text);
    board.getData()->save(writer);
    const QString document = write(QStringLiteral("free.xml"), QByteArray::fromStdString(text));

    const QString pdf = path(QStringLiteral("free.pdf"));
    const Outcome sheet = runCommand<SheetCommand>({ document, "--per-page", "1", "-o", pdf });
    QVERIFY2(sheet.status == SheetCommand::EXIT_OK, qPrintable(sheet.err));
    const QString png = path(QStringLiteral("free.png"));
    QCOMPARE(runCommand<RenderCommand>({ document, "-o", png }).status, RenderCommand::EXIT_OK);
    const QImage printed = page(pdf, 1, path(QStringLiteral("free-page")));
    const QImage drawn = QImage(png).convertToFormat(QImage::Format_RGB32);
    const QRect box = boardBox(printed);

    const QSizeF picture(board.imageWidth(), board.imageHeight());
    // Turns a field point into a share of the picture: the layer maps it to the scene, the bleed
    // around the board is taken off on both axes, and the rest is divided by the picture's size.
    const auto share = [&](const QPointF &fieldPoint) {
        const QPointF onBoard
            = board.layer()->mapToScene(fieldPoint) - QPointF(Board::BLEED, Board::BLEED);
        return QPointF(onBoard.x() / picture.width(), onBoard.y() / picture.height());
    };
    const QPointF red = share({ 450, 500 });
    const QPointF erased = share({ 300, 500 });
    QVERIFY(near(sample(drawn, drawn.rect(), red), Qt::red));
    QVERIFY(near(sample(printed, box, red), Qt::red));
    const QColor field = sample(drawn, drawn.rect(), erased);
    // The wider tolerance demands a clear difference, more than 60 in some channel. Without this
    // check a gap never rubbed out would be red in both pictures, and the comparison below would
    // still pass.
    QVERIFY(!near(field, Qt::red, 60));
    QVERIFY2(near(sample(printed, box, erased), field),
             qPrintable(sample(printed, box, erased).name()));
}

// A play of three steps stands as three pictures side by side with their numbers; without
// --steps only its first step is drawn.
void TestSheetCommand::stepsStandInAStrip()
{
    QByteArray play = BOARD;
    // The marker stands at y 600 here and at y 800 on the board itself. This step goes in twice
    // after one that carries nothing but its times, which makes three.
    const QByteArray step = R"(<step hold="1" move="1">
      <object type="marker" x="400" y="600">
        <number>7</number>
        <name>Ann</name>
        <color>16711680</color>
        <pieceType>piece</pieceType>
        <position>0</position>
        <transparent>false</transparent>
        <team>home</team>
        <visible>true</visible>
      </object>
    </step>)";
    play.replace("</data>", "<play><step hold=\"1\" move=\"1\"/>" + step + step + "</play></data>");
    const QString document = write(QStringLiteral("play.xml"), play);
    const QString pdf = path(QStringLiteral("play.pdf"));

    const auto boardsOnPage = [&](const QStringList &options) {
        const Outcome outcome = runCommand<SheetCommand>(
            QStringList { document, "--per-page", "1", "-o", pdf } + options);
        // No count of runs can be -1, so a failed command fails the comparison at the call.
        if (outcome.status != SheetCommand::EXIT_OK)
            return -1;
        // Fields are green; count the runs of green across the middle of the picture area.
        const QImage printed = page(pdf, 1, path(QStringLiteral("play-page")));
        const QRect box = boardBox(printed);
        const int y = box.top() + box.height() / 3;
        int runs = 0;
        bool inField = false;
        for (int x = 0; x < printed.width(); ++x) {
            const QColor colour = printed.pixelColor(x, y);
            // Green has to lead red by more than 30, which rules out white paper and greys, whose
            // channels are about equal.
            const bool green = colour.green() > colour.red() + 30 && colour.green() > colour.blue();
            if (green && !inField)
                ++runs;
            // A run is counted where green begins, so a pixel that is not green inside a field
            // would split it and count it twice.
            inField = green;
        }
        return runs;
    };
    QCOMPARE(boardsOnPage({}), 1);
    QCOMPARE(boardsOnPage({ "--steps" }), 3);
    // The second call wrote over the first PDF, so this text is that of the sheet made with
    // --steps; the order of the two comparisons matters.
    const QString text = tool(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    for (const char *number : { "1", "2", "3" })
        QVERIFY(text.contains(QLatin1String(number)));
}

QTEST_MAIN(TestSheetCommand)
#include "tst_sheetcommand.moc"
