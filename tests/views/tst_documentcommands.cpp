/*
 * Runs the render, normalize and info commands inside the test process and checks their exit
 * status, their output and the files they write. run() picks the command by name and gathers what
 * it left in an Outcome; writeDocument() and outputFolder() supply the input and an empty place
 * for the output, both inside one temporary folder. Tests that look at pixels load the same items
 * into a CommandBoard and map field points through its layer, so the places they look at follow
 * the board's own geometry. Expected picture sizes are written out as numbers in the data rows.
 */
#include "pitchnote/DocumentText.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/views/CommandBoard.h"
#include "pitchnote/views/InfoCommand.h"
#include "pitchnote/views/NormalizeCommand.h"
#include "pitchnote/views/RenderCommand.h"
#include "support/FileBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace pitchnote;
using views::CommandBoard;
using views::InfoCommand;
using views::NormalizeCommand;
using views::RenderCommand;

namespace {

// A board of every kind of item in the stored form, as files and the sharing service hold it:
// two home players, one away player, an old-style ball (colour 1, no team: it joins home), and
// an element of a kind the board does not know.
QByteArray storedBoard()
{
    // QFINDTESTDATA looks the file up from the test's own places, so the test does not depend on
    // the folder it is started in.
    return testing::bytesOf(QFINDTESTDATA("documents/stored.xml"));
}

// The same line, rectangle and marker, once in the working form that items write and once in
// the stored form.
QByteArray workingTrio()
{
    return testing::bytesOf(QFINDTESTDATA("documents/trio.working.xml"));
}

QByteArray storedTrio()
{
    // Must describe the same items as workingTrio(): normalizing either one has to give the same
    // bytes.
    return testing::bytesOf(QFINDTESTDATA("documents/trio.stored.xml"));
}

// A free drawing: a small picture with one opaque square, as Base64 PNG.
QByteArray freeDrawingElement()
{
    QImage picture(40, 30, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so all of it is cleared before the square from 5 to 14
    // is drawn in both directions.
    picture.fill(Qt::transparent);
    for (int y = 5; y < 15; ++y) {
        for (int x = 5; x < 15; ++x)
            picture.setPixel(x, y, qRgba(255, 0, 0, 255));
    }
    QByteArray png;
    // The buffer writes straight into png, so the encoded picture can be used from there without a
    // file.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return "  <object type=\"free\">\n    <byteArray>" + png.toBase64()
        + "</byteArray>\n  </object>\n";
}

QByteArray withFreeDrawing(const QByteArray &document)
{
    QByteArray text = document;
    // The last closing data tag is the root's, so the drawing becomes the root's last child. The
    // document needs that tag written out; a root closed in its own opening tag offers no such
    // place.
    text.insert(text.lastIndexOf("</data>"), freeDrawingElement());
    return text;
}

// Red bars, at the start or at both ends, of two straight lines and two straight curves running
// from x 100 to x 400, as a board holds them before it saves them.
QByteArray barsDocument()
{
    QByteArray text = "<data layout=\"vertical\" size=\"full\" field=\"football1\">";
    const auto item = [&text](const char *type, int y, const char *ends) {
        // Anchor points count from the item's x and y: the last one at 300 ends the item at 100 +
        // 300 = 400. The curve's middle point, 150 along at the same height, keeps it straight, so
        // lines and curves can be checked at the same places.
        const bool curve = qstrcmp(type, "curve") == 0;
        text += QByteArray("<object type=\"") + type + "\" x=\"100\" y=\"" + QByteArray::number(y)
            + "\"><color>16711680</color><lineStyle>solid</lineStyle><arrowType>bar</arrowType>"
              "<arrowStyle>"
            + ends + "</arrowStyle><anchor><point index=\"0\"><x>0</x><y>0</y></point>"
            + (curve ? "<point index=\"1\"><x>150</x><y>0</y></point>"
                       "<point index=\"2\"><x>300</x><y>0</y></point>"
                     : "<point index=\"1\"><x>300</x><y>0</y></point>")
            + "</anchor></object>";
    };
    // Each kind comes once with a bar at the start only and once with both, 200 apart down the
    // field. The test that draws them lists these heights again, so the two must change together.
    item("line", 200, "start");
    item("line", 400, "both");
    item("curve", 600, "start");
    item("curve", 800, "both");
    return text + "</data>";
}

// The bounds are loose, because scaling the picture down mixes a thin stroke with the ground
// beside it.
bool isReddish(QRgb colour)
{
    return qRed(colour) > 150 && qGreen(colour) < 100 && qBlue(colour) < 100;
}

// A bar is a thin stroke: any pixel next to the point will do.
bool reddishNear(const QImage &picture, const QPoint &pixel)
{
    // Looks at the nine pixels around and including the given one, which also takes up the
    // rounding from field to picture coordinates.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint at = pixel + QPoint(dx, dy);
            // The picture must not be asked for a pixel outside its bounds, so a point at the very
            // edge is tested with fewer neighbours.
            if (picture.rect().contains(at) && isReddish(picture.pixel(at)))
                return true;
        }
    }
    return false;
}

// The translucent blue rectangle over the grass: the grass holds next to no blue, the white
// markings as much red as blue.
bool isBluish(QRgb colour)
{
    // Pure white passes the first bound but not the second, as 255 is not above 255 + 40.
    return qBlue(colour) > 60 && qBlue(colour) > qRed(colour) + 40;
}

} // namespace

// The tests share the temporary folder, and those that need a document write it themselves, so
// none relies on what another left. The groups cover picture sizes and drawing, the stored form,
// the counts of info, and failures.
class TestDocumentCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pictureSizeFollowsTheExportRules_data();
    void pictureSizeFollowsTheExportRules();
    void rendersADocumentAtThatSize_data();
    void rendersADocumentAtThatSize();
    void renderShowsTheDocumentsItems();
    void barsKeepTheirEndsThroughSaveNormalizeAndRender();

    void normalizeIsIdempotent();
    void normalizeTurnsTheWorkingFormIntoTheStoredForm();
    void normalizeWritesOneTeam_data();
    void normalizeWritesOneTeam();
    void normalizeFileAndStandardOutputAgree();

    void infoCountsWhatTheBoardHolds();

    void failuresExitWithOneLineAndNoFile_data();
    void failuresExitWithOneLineAndNoFile();
    void failureKeepsAnExistingOutputWhole_data();
    void failureKeepsAnExistingOutputWhole();

private:
    struct Outcome
    {
        int status;
        // Bytes rather than text, so that two outputs can be compared exactly.
        QByteArray out;
        QString err;
    };
    Outcome run(const QString &command, const QStringList &arguments);
    QString writeDocument(const QString &name, const QByteArray &text);
    QString outputFolder();

    QTemporaryDir _dir;
};

// Runs once before the first test. Without a valid temporary folder no input could be written, and
// the fonts have to be in place before a board with text is drawn.
void TestDocumentCommands::initTestCase()
{
    QVERIFY(_dir.isValid());
    Util::installFonts();
}

// Calls a command as a program would, with the arguments that follow its name, but with strings
// and a buffer where standard output and the error stream would be. Commands read and write real
// files, so paths in the arguments must be complete.
TestDocumentCommands::Outcome TestDocumentCommands::run(const QString &command,
                                                        const QStringList &arguments)
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    int status = -1;
    // Declared outside the branch, because the buffer that fills it ends with the branch while the
    // bytes are still needed for the result.
    QByteArray bytes;
    if (command == QLatin1String("normalize")) {
        // NormalizeCommand writes bytes to a device, where the other two write text to a stream.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        status = NormalizeCommand().run(arguments, buffer, err);
    } else if (command == QLatin1String("info")) {
        status = InfoCommand().run(arguments, out, err);
    } else {
        // Takes any name that is not one of the two above, so a further command needs a branch of
        // its own before this one.
        status = RenderCommand().run(arguments, out, err);
    }
    out.flush();
    err.flush();
    // A command fills either the bytes or the text, so one half of this sum is empty and the order
    // of the two does not matter.
    return { status, bytes + outText.toUtf8(), errText };
}

// Writes the text under the given name, replacing a document of that name from an earlier test,
// and returns the full path.
QString TestDocumentCommands::writeDocument(const QString &name, const QByteArray &text)
{
    const QString path = _dir.filePath(name);
    QFile file(path);
    // QVERIFY can be used only in functions that return nothing, so a failed or short write ends
    // the whole run here.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    // The file closes as the function returns, so its content is complete before a command opens
    // it.
    return path;
}

// An empty folder of its own for each test's outputs, so that nothing written goes unseen.
QString TestDocumentCommands::outputFolder()
{
    // Data rows get a folder named after their tag. Tests without rows have no tag and share one
    // name, as do rows of different tests with equal tags, so the folder is emptied before use.
    const QString path = _dir.filePath(QStringLiteral("out-") + QTest::currentDataTag());
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

void TestDocumentCommands::pictureSizeFollowsTheExportRules_data()
{
    QTest::addColumn<QSize>("board");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<double>("scale");

    // The same board upright and turned. The rows show the rules: without an option the picture is
    // fitted to 600, up or down; a width or height shrinks it but stops at scale 1; both keep the
    // shorter side at 200 or more; a scale is taken as given.
    const QSize upright(354, 530);
    const QSize wide(530, 354);
    // 600 / 354 would make the height 898: the height takes 600, the width 354 * 600 / 530.
    QTest::newRow("fit, upright") << upright << QStringList() << QSize(400, 600) << 600.0 / 530;
    // Sizes are cut to whole pixels, not rounded: 354 * 600 / 530 = 400.75 gives 400.
    QTest::newRow("fit, wide") << wide << QStringList() << QSize(600, 400) << 600.0 / 530;
    // 600 / 400 = 1.5, so fitting also enlarges a board that is smaller than the target.
    QTest::newRow("fit, square") << QSize(400, 400) << QStringList() << QSize(600, 600) << 1.5;
    // 600 x 60 would be too thin: the height takes the smallest size.
    QTest::newRow("fit, then the smallest size")
        << QSize(1000, 100) << QStringList() << QSize(2000, 200) << 2.0;
    // 700 / 354 would be nearly 2, but a wanted width does not enlarge: the board keeps its own
    // size.
    QTest::newRow("width larger than the board")
        << upright << QStringList { "--width", "700" } << upright << 1.0;
    // The height is 530 * 300 / 354 = 449.2, cut to 449.
    QTest::newRow("width, height follows")
        << upright << QStringList { "--width", "300" } << QSize(300, 449) << 300.0 / 354;
    // 100 x 149 is too small: the board is upright, so the width takes 200 and the height
    // 530 * 200 / 354 = 299.4.
    QTest::newRow("width below the smallest size")
        << upright << QStringList { "--width", "100" } << QSize(200, 299) << 200.0 / 354;
    // The width is 354 * 300 / 530 = 200.4, cut to 200, which is just enough for the smallest size
    // to leave it alone.
    QTest::newRow("height, width follows")
        << upright << QStringList { "--height", "300" } << QSize(200, 300) << 300.0 / 530;
    // 166 wide: the board's shape, not the driven side, picks the side that takes 200.
    QTest::newRow("height leaves the width too small")
        << upright << QStringList { "--height", "250" } << QSize(200, 299) << 200.0 / 354;
    // The height is the shorter side here: 300 is above 200, and the width follows with 530 * 300
    // / 354 = 449.2.
    QTest::newRow("height on a wide board")
        << wide << QStringList { "--height", "300" } << QSize(449, 300) << 300.0 / 354;
    // 100 is raised to 200 for the height, the shorter side of a wide board, and the width becomes
    // 530 * 200 / 354 = 299.4.
    QTest::newRow("height below the smallest size on a wide board")
        << wide << QStringList { "--height", "100" } << QSize(299, 200) << 200.0 / 354;
    // Width 100 would leave a height of 66. The height takes 200, so the result is the same as in
    // the row before, although the other side was asked for.
    QTest::newRow("width below the smallest size on a wide board")
        << wide << QStringList { "--width", "100" } << QSize(299, 200) << 200.0 / 354;
    QTest::newRow("height larger than the board")
        << wide << QStringList { "--height", "5000" } << wide << 1.0;
    // 177 is below 200 and stays, since a scale is not held to the smallest size.
    QTest::newRow("scale, no smallest size")
        << upright << QStringList { "--scale", "0.5" } << QSize(177, 265) << 0.5;
    // A scale may enlarge, unlike a width or a height. The row also joins option and value with an
    // equals sign, where the others pass two arguments.
    QTest::newRow("scale above 1")
        << wide << QStringList { "--scale=2" } << QSize(1060, 708) << 2.0;
}

void TestDocumentCommands::pictureSizeFollowsTheExportRules()
{
    QFETCH(QSize, board);
    QFETCH(QStringList, options);
    QFETCH(QSize, picture);
    QFETCH(double, scale);
    RenderCommand command;
    // Parsing only takes the arguments in; board.xml does not exist and is not needed, as the
    // board's size is handed to pictureFor() below.
    QVERIFY2(command.parse(QStringList { "board.xml", "-o", "out.png" } + options),
             qPrintable(command.error()));
    QCOMPARE(command.request().document, QStringLiteral("board.xml"));
    const RenderCommand::Picture wanted = command.pictureFor(board);
    QCOMPARE(wanted.size, picture);
    // QCOMPARE allows doubles a tiny difference, so the quotients in the rows need not match to
    // the last bit.
    QCOMPARE(wanted.scale, scale);
}

void TestDocumentCommands::rendersADocumentAtThatSize_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("picture");

    // futsal whole and upright is 600 x 1100 at scale 1: 600 / 1100 of it.
    QTest::newRow("futsal fits 600")
        << "futsal"
        << "full"
        << "vertical" << QStringList() << "futsal.png" << QSize(327, 600);
    // football1 turned is 1150 x 800: 600 x 800 * 600 / 1150.
    QTest::newRow("football1 turned fits 600, as JPEG")
        << "football1"
        << "full"
        << "horizontal" << QStringList() << "turned.jpg" << QSize(600, 417);
    // Width 100 is below the smallest size, so the width takes 200 and the height 1150 * 200 / 800
    // = 287.5, cut to 287.
    QTest::newRow("football1 narrower than the smallest size")
        << "football1"
        << "full"
        << "vertical" << QStringList { "--width", "100" } << "narrow.png" << QSize(200, 287);
    // The third of football1 is 800 x 450: wide, so the height takes 200.
    QTest::newRow("football1 third, lower than the smallest size")
        << "football1"
        << "attacking-third"
        << "vertical" << QStringList { "--height", "100" } << "low.png" << QSize(355, 200);
    // 2000 is more than the board's height of 650, so the scale stops at 1 and the picture shows
    // the turned field at its own size.
    QTest::newRow("Volleyball turned, at most scale 1")
        << "Volleyball"
        << "full"
        << "horizontal" << QStringList { "--height", "2000" } << "volleyball.png"
        << QSize(1000, 650);
    // At scale 1 the field is 630 x 1300. A picture 650 high is more than the 600 of the default
    // fit, which a given scale sets aside.
    QTest::newRow("american1 halved")
        << "american1"
        << "full"
        << "vertical" << QStringList { "--scale", "0.5" } << "american.png" << QSize(315, 650);
}

void TestDocumentCommands::rendersADocumentAtThatSize()
{
    QFETCH(QString, field);
    QFETCH(QString, size);
    QFETCH(QString, layout);
    QFETCH(QStringList, options);
    QFETCH(QString, name);
    QFETCH(QSize, picture);
    // A root without any items: field, size and layout alone decide how large the picture becomes.
    const QString input = writeDocument(QStringLiteral("sized.xml"),
                                        QStringLiteral("<data layout=\"%1\" size=\"%2\" "
                                                       "field=\"%3\"/>")
                                            .arg(layout, size, field)
                                            .toUtf8());
    const QString output = QDir(outputFolder()).filePath(name);
    const Outcome outcome
        = run(QStringLiteral("render"), QStringList { input, "-o", output } + options);
    QCOMPARE(outcome.status, RenderCommand::EXIT_OK);
    QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));

    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The ending of the name chooses the format, so the first bytes must be those of that format.
    // A PNG written under a JPEG name would still load and would pass the size check alone.
    const QByteArray signature = RenderCommand::isJpegName(name)
        ? QByteArray::fromHex("ffd8ff")
        : QByteArray::fromHex("89504e470d0a1a0a");
    QCOMPARE(bytes.left(signature.size()), signature);
    QImage image;
    QVERIFY(image.loadFromData(bytes));
    QCOMPARE(image.size(), picture);
}

void TestDocumentCommands::renderShowsTheDocumentsItems()
{
    // The rectangle in the working form: the conversion takes both forms.
    const QString input = writeDocument(QStringLiteral("items.xml"), workingTrio());
    const QString output = QDir(outputFolder()).filePath(QStringLiteral("items.png"));
    const Outcome outcome = run(QStringLiteral("render"), { input, "-o", output });
    QCOMPARE(outcome.status, RenderCommand::EXIT_OK);
    QImage picture;
    QVERIFY(picture.load(output));
    // football1 whole and upright, 800 x 1150, fits 600 high.
    QCOMPARE(picture.size(), QSize(417, 600));

    // A second board with the same document, used only to find where a field point ends up. The
    // drawn picture itself comes from the command.
    CommandBoard board;
    pugi::xml_document document;
    QVERIFY(DocumentText::read(workingTrio(), document));
    board.load(document);
    // The height of 1150 fills the 600 pixels, so this scale holds for both directions; the width
    // of 417 is 800 times it, cut down.
    const double scale = 600.0 / 1150;
    const auto at = [&](const QPointF &fieldPoint) {
        // From field to pixel in three steps: the layer maps the point to the scene, the bleed
        // comes off because the picture starts that far inside the scene, and the rest is scaled.
        const QPointF onBoard = board.board().layer()->mapToScene(fieldPoint);
        const QPoint pixel
            = ((onBoard - QPointF(boards::Board::BLEED, boards::Board::BLEED)) * scale).toPoint();
        return picture.pixel(pixel);
    };
    // The rectangle spans (100, 120) to (220, 200).
    QVERIFY(isBluish(at(QPointF(160, 160))));
    // 10 inside the left and lower edges, about 5 pixels in the picture, so a rectangle drawn too
    // small or out of place is noticed.
    QVERIFY(isBluish(at(QPointF(110, 190))));
    // 60 below the lower edge, then far away on the field: the blue must end where the rectangle
    // does.
    QVERIFY(!isBluish(at(QPointF(160, 260))));
    QVERIFY(!isBluish(at(QPointF(400, 700))));
}

// The board saves the bars in the stored form; normalize reads and writes that text again and
// render draws what it reads: the start bars must be there, and no end bar that was not asked for.
void TestDocumentCommands::barsKeepTheirEndsThroughSaveNormalizeAndRender()
{
    CommandBoard source;
    pugi::xml_document working;
    QVERIFY(DocumentText::read(barsDocument(), working));
    // This board stays loaded to the end: it saves the bars here, and later its layer and frame
    // scale tell where to look for them.
    source.load(working);
    const QByteArray saved = DocumentText::write(*source.board().getData());
    // If the working form's element were still in the saved text, the steps after this would not
    // test the stored form at all.
    QVERIFY2(!saved.contains("arrowStyle"), saved.constData());

    const QDir folder(outputFolder());
    const QString normalized = folder.filePath(QStringLiteral("bars.xml"));
    // The file written by normalize, not the saved one, goes on to render, so an end lost in
    // either step shows up in the picture.
    const Outcome normalizing
        = run(QStringLiteral("normalize"),
              { writeDocument(QStringLiteral("saved.xml"), saved), "-o", normalized });
    QCOMPARE(normalizing.status, NormalizeCommand::EXIT_OK);
    const QString output = folder.filePath(QStringLiteral("bars.png"));
    const Outcome rendering = run(QStringLiteral("render"), { normalized, "-o", output });
    QCOMPARE(rendering.status, RenderCommand::EXIT_OK);
    QImage picture;
    QVERIFY(picture.load(output));
    QCOMPARE(picture.size(), QSize(417, 600));

    const double scale = 600.0 / 1150;
    const auto pixelOf = [&](const QPointF &fieldPoint) {
        const QPointF onBoard = source.board().layer()->mapToScene(fieldPoint);
        return ((onBoard - QPointF(boards::Board::BLEED, boards::Board::BLEED)) * scale).toPoint();
    };
    // A bar stands across its end, 3 strokes to either side; halfway along one half of it
    // nothing else is drawn.
    const double across = 1.5 * 5 * source.board().frameScale();
    struct Expected
    {
        int y;
        bool endBar;
    };
    for (const Expected &item : { Expected { 200, false }, Expected { 400, true },
                                  Expected { 600, false }, Expected { 800, true } }) {
        // Both halves of a bar are looked at, since a bar drawn to one side only would otherwise
        // pass.
        for (const double side : { -across, across }) {
            QVERIFY2(reddishNear(picture, pixelOf(QPointF(100, item.y + side))),
                     qPrintable(QStringLiteral("no start bar at y %1").arg(item.y)));
            // Compared with the expected value instead of merely required, so an end bar that
            // should not be there fails just like one that is missing.
            QCOMPARE(reddishNear(picture, pixelOf(QPointF(400, item.y + side))), item.endBar);
        }
        // The body itself runs between the two ends.
        QVERIFY(reddishNear(picture, pixelOf(QPointF(250, item.y))));
    }
}

void TestDocumentCommands::normalizeIsIdempotent()
{
    // The free drawing is added here, so that its picture data also has to come through two runs
    // unchanged.
    const QString input
        = writeDocument(QStringLiteral("stored.xml"), withFreeDrawing(storedBoard()));
    const Outcome first = run(QStringLiteral("normalize"), { input });
    QCOMPARE(first.status, NormalizeCommand::EXIT_OK);
    QVERIFY2(first.err.isEmpty(), qPrintable(first.err));

    // The second run reads exactly what the first one wrote; equal bytes mean that nothing is left
    // to change after one pass.
    const QString again = writeDocument(QStringLiteral("normalized.xml"), first.out);
    const Outcome second = run(QStringLiteral("normalize"), { again });
    QCOMPARE(second.status, NormalizeCommand::EXIT_OK);
    QCOMPARE(second.out, first.out);

    // What the board kept, in the stored form: every known item, the unknown one left out.
    pugi::xml_document document;
    QVERIFY(DocumentText::read(first.out, document));
    const pugi::xml_node root = document.document_element();
    // QCOMPARE compares the text behind two char pointers, and pugixml gives an empty text for a
    // missing attribute or child, so a lost value fails here without a crash.
    QCOMPARE(root.attribute("field").value(), "Volleyball");
    QCOMPARE(root.attribute("layout").value(), "horizontal");
    QCOMPARE(root.attribute("size").value(), "full");
    // Taken in document order, so the list checks the order of writing as well as the kinds. Its
    // four markers are the three players and the ball.
    QStringList types;
    for (const pugi::xml_node &item : root.children("object"))
        types.append(QString::fromUtf8(item.attribute("type").value()));
    // Fill layer, markers, lines, texts, then the free drawing.
    QCOMPARE(types,
             QStringList({ "rect", "circle", "polygon", "marker", "marker", "marker", "marker",
                           "line", "curve", "text", "text", "free" }));
    QCOMPARE(root.select_node("object[@type='text']/text").node().text().as_string(), "Plan B");
    // The older colours take their new values on the way through.
    QCOMPARE(root.select_node("object[@type='polygon']/color").node().text().as_string(),
             "8388736");
    QCOMPARE(root.select_node("object[@type='curve']/color").node().text().as_string(), "16747520");
    // Anchor and display belong to the working form. The searched words stop before the closing
    // bracket, so elements with attributes are found too.
    QVERIFY(!first.out.contains("<anchor") && !first.out.contains("<display"));
}

// Normalizes both forms of the same three items. The equal bytes show that the form of the input
// leaves no trace; the checks after that show which form came out, since two equal results could
// both be wrong.
void TestDocumentCommands::normalizeTurnsTheWorkingFormIntoTheStoredForm()
{
    const Outcome fromWorking
        = run(QStringLiteral("normalize"),
              { writeDocument(QStringLiteral("working.xml"), workingTrio()) });
    const Outcome fromStored = run(QStringLiteral("normalize"),
                                   { writeDocument(QStringLiteral("trio.xml"), storedTrio()) });
    QCOMPARE(fromWorking.status, NormalizeCommand::EXIT_OK);
    QCOMPARE(fromStored.status, NormalizeCommand::EXIT_OK);
    QCOMPARE(fromWorking.out, fromStored.out);

    pugi::xml_document document;
    QVERIFY(DocumentText::read(fromWorking.out, document));
    const pugi::xml_node root = document.document_element();
    const pugi::xml_node line = root.find_child_by_attribute("object", "type", "line");
    // Width and height give the line's end as seen from its start: 60 to the right and 80 up. The
    // minus sign has to survive, as it carries the direction.
    QCOMPARE(line.attribute("width").value(), "60");
    QCOMPARE(line.attribute("height").value(), "-80");
    QCOMPARE(line.child("controlPoints").text().as_string(), "30,-50");
    QCOMPARE(line.child("endArrow").text().as_string(), "true");
    // A child that does not exist converts to false, so this asks for both working-form elements
    // to be gone.
    QVERIFY(!line.child("anchor") && !line.child("arrowStyle"));
    const pugi::xml_node rect = root.find_child_by_attribute("object", "type", "rect");
    QCOMPARE(rect.attribute("width").value(), "120");
    QCOMPARE(rect.attribute("height").value(), "80");
    const pugi::xml_node marker = root.find_child_by_attribute("object", "type", "marker");
    // Both values are compared as words, since the stored form spells them out as true and false.
    QCOMPARE(marker.child("transparent").text().as_string(), "false");
    QCOMPARE(marker.child("visible").text().as_string(), "true");
    QVERIFY(!marker.child("display"));
}

void TestDocumentCommands::normalizeWritesOneTeam_data()
{
    QTest::addColumn<QString>("team");
    // The expected players in the order in which they are written; the same names in another order
    // would fail.
    QTest::addColumn<QStringList>("names");
    // The ball joined home, but a team holds players only.
    QTest::newRow("home") << "home" << QStringList { "Ann", "Cy" };
    QTest::newRow("away") << "away" << QStringList { "Bob" };
}

void TestDocumentCommands::normalizeWritesOneTeam()
{
    QFETCH(QString, team);
    QFETCH(QStringList, names);
    const QString input = writeDocument(QStringLiteral("team.xml"), storedBoard());
    const Outcome outcome = run(QStringLiteral("normalize"), { input, "--team", team });
    QCOMPARE(outcome.status, NormalizeCommand::EXIT_OK);
    pugi::xml_document document;
    QVERIFY(DocumentText::read(outcome.out, document));
    const pugi::xml_node root = document.document_element();
    QCOMPARE(root.name(), "data");
    // A team is no whole board: its root keeps the name data but says nothing of field, layout or
    // size.
    QVERIFY(!root.first_attribute());
    QStringList found;
    // Goes through all children, not just objects, so anything in the file besides markers fails
    // the check of the type.
    for (const pugi::xml_node &member : root.children()) {
        QCOMPARE(member.attribute("type").value(), "marker");
        QCOMPARE(QString::fromUtf8(member.child("team").text().as_string()), team);
        found.append(QString::fromUtf8(member.child("name").text().as_string()));
    }
    QCOMPARE(found, names);
}

void TestDocumentCommands::normalizeFileAndStandardOutputAgree()
{
    const QString input = writeDocument(QStringLiteral("agree.xml"), storedTrio());
    const Outcome printed = run(QStringLiteral("normalize"), { input });
    QCOMPARE(printed.status, NormalizeCommand::EXIT_OK);
    // Without this, two empty results would agree in the comparison below.
    QVERIFY(!printed.out.isEmpty());

    const QString output = QDir(outputFolder()).filePath(QStringLiteral("agree.xml"));
    const Outcome saved = run(QStringLiteral("normalize"), { input, "-o", output });
    QCOMPARE(saved.status, NormalizeCommand::EXIT_OK);
    // With an output file given, nothing may go to standard output as well.
    QVERIFY(saved.out.isEmpty());
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), printed.out);
    file.close();

    // In place: the document is read whole before its file is replaced.
    const Outcome inPlace = run(QStringLiteral("normalize"), { input, "-o", input });
    QCOMPARE(inPlace.status, NormalizeCommand::EXIT_OK);
    QFile replaced(input);
    QVERIFY(replaced.open(QIODevice::ReadOnly));
    // The input held the stored trio until now, so equal bytes also show that the file really was
    // replaced, and with the whole result.
    QCOMPARE(replaced.readAll(), printed.out);
}

void TestDocumentCommands::infoCountsWhatTheBoardHolds()
{
    const QString input = writeDocument(QStringLiteral("info.xml"), withFreeDrawing(storedBoard()));
    const Outcome outcome = run(QStringLiteral("info"), { input });
    // The counts overlap: 4 markers are 2 home players, 1 away player and the ball, which is
    // counted by itself although it joined home.
    QCOMPARE(outcome.status, InfoCommand::EXIT_OK);
    QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
    // Volleyball turned is 1000 x 650 at scale 1; the unknown "banner" counts nowhere.
    const QStringList expected { "field: Volleyball", "size: full",      "layout: horizontal",
                                 "picture: 1000x650", "marker: 4",       "line: 1",
                                 "curve: 1",          "rect: 1",         "circle: 1",
                                 "polygon: 1",        "text: 2",         "free: 1",
                                 "balls: 1",          "home players: 2", "away players: 1",
                                 "steps: 1",          "duration: 1" };
    // The comparison fixes the order of the keys as well as their values. Skipping empty parts
    // drops the piece after the last newline.
    QCOMPARE(QString::fromUtf8(outcome.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);

    // Without a drawing the free count is 0; the usage names every key it prints.
    const Outcome plain
        = run(QStringLiteral("info"), { writeDocument("plain.xml", storedBoard()) });
    // The newlines on both sides make this match a whole line and not the beginning of a longer
    // number.
    QVERIFY(plain.out.contains("\nfree: 0\n"));
    const QString usage = InfoCommand::usage();
    // The part before the first colon is the key, for instance "home players" from "home players:
    // 2"; the values are left out of the search.
    for (const QString &line : expected)
        QVERIFY2(usage.contains(line.section(QLatin1Char(':'), 0, 0)), qPrintable(line));
}

void TestDocumentCommands::failuresExitWithOneLineAndNoFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("options");
    // A piece of text that the error line must hold, so that a row cannot pass by failing for some
    // other reason.
    QTest::addColumn<QString>("mentions");

    const QByteArray good = storedTrio();
    const QByteArray notXml = "<data layout=\"vertical\">\n  <object type=\"marker\">\n</data>\n";
    // Well-formed, but with another root, so it gets past the XML reader and must be refused for
    // its name.
    const QByteArray notBoard = "<svg width=\"10\"/>";
    // The input is written to in.xml, except in the rows whose input is "missing" or "folder".
    const QByteArray missing = "missing";
    const QByteArray folder = "folder";
    for (const QString command : { "render", "normalize", "info" }) {
        // info writes no file and gets no output option; the other two get a name with an ending
        // that fits them.
        const QStringList out = command == QLatin1String("info")
            ? QStringList()
            : QStringList { "-o", command == QLatin1String("render") ? "out.png" : "out.xml" };
        QTest::addRow("%s, not XML", qPrintable(command)) << command << notXml << out << "line 3";
        QTest::addRow("%s, empty file", qPrintable(command))
            << command << QByteArray() << out << "not well-formed";
        QTest::addRow("%s, root not data", qPrintable(command))
            << command << notBoard << out << "\"svg\"";
        QTest::addRow("%s, missing file", qPrintable(command))
            << command << missing << out << "no such file";
        QTest::addRow("%s, input is a folder", qPrintable(command))
            << command << folder << out << "folder";
    }
    // The dot becomes the row's output folder itself, a path that exists but cannot be written as
    // a file.
    QTest::newRow("render, output is a folder")
        << "render" << good << QStringList { "-o", "." } << "folder";
    // From here on the document is good, so the failure has to come from the options or the output
    // path.
    QTest::newRow("render, two size options")
        << "render" << good << QStringList { "-o", "out.png", "--width", "300", "--scale", "2" }
        << "--width";
    QTest::newRow("render, width and height")
        << "render" << good << QStringList { "-o", "out.png", "--width", "300", "--height", "300" }
        << "--height";
    QTest::newRow("render, width zero")
        << "render" << good << QStringList { "-o", "out.png", "--width", "0" } << "--width";
    QTest::newRow("render, height not a number")
        << "render" << good << QStringList { "-o", "out.png", "--height", "tall" } << "tall";
    QTest::newRow("render, a document and a field")
        << "render" << good << QStringList { "-o", "out.png", "--field", "futsal" } << "--field";
    // The field and its size come from the document, so giving either as an option beside a
    // document is an error.
    QTest::newRow("render, a document and a field size")
        << "render" << good << QStringList { "-o", "out.png", "--size", "full" } << "--size";
    QTest::newRow("normalize, output is a folder")
        << "normalize" << good << QStringList { "-o", "." } << "folder";
    QTest::newRow("normalize, unknown team")
        << "normalize" << good << QStringList { "-o", "out.xml", "--team", "visitors" }
        << "visitors";
    // info takes one document; the message has to name the one too many.
    QTest::newRow("info, two documents")
        << "info" << good << QStringList { "second.xml" } << "second.xml";
}

void TestDocumentCommands::failuresExitWithOneLineAndNoFile()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, options);
    QFETCH(QString, mentions);
    const QDir out(outputFolder());
    QString path;
    if (input == "missing") {
        path = out.filePath(QStringLiteral("missing.xml"));
    } else if (input == "folder") {
        // A folder with a document's name: the ending says file, so the command has to look at
        // what is really there.
        path = out.filePath(QStringLiteral("folder.xml"));
        QVERIFY(out.mkpath(path));
    } else {
        // Written outside the output folder, so the listing at the end of the test shows nothing
        // but what the command left behind.
        path = writeDocument(QStringLiteral("in.xml"), input);
    }
    QStringList arguments { path };
    // Names of files and the dot turn into paths in the output folder; option names, numbers and
    // other words pass unchanged. A file name with another ending would have to be added here, or
    // it would be taken from the current folder.
    for (const QString &option : options)
        arguments.append(option.endsWith(QLatin1String(".png"))
                                 || option.endsWith(QLatin1String(".xml"))
                                 || option == QLatin1String(".")
                             ? out.filePath(option)
                             : option);
    const Outcome outcome = run(command, arguments);
    QCOMPARE(outcome.status, 2);
    // One newline in all, and that one at the end, makes the message exactly one line.
    QCOMPARE(outcome.err.count(QLatin1Char('\n')), 1);
    QVERIFY(outcome.err.endsWith(QLatin1Char('\n')));
    QVERIFY2(outcome.err.startsWith(QStringLiteral("pitchnote ") + command + QStringLiteral(": ")),
             qPrintable(outcome.err));
    QVERIFY2(outcome.err.contains(mentions), qPrintable(outcome.err));
    QVERIFY(outcome.out.isEmpty());
    // No output, not even an empty one, and no temporary file beside it.
    QCOMPARE(out.entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestDocumentCommands::failureKeepsAnExistingOutputWhole_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    // info has no row here, as it writes no file.
    QTest::newRow("render") << "render"
                            << "kept.png";
    QTest::newRow("normalize") << "normalize"
                               << "kept.xml";
}

// Puts a file where the output should go, lets the command fail on a broken document and expects
// the old file back byte for byte.
void TestDocumentCommands::failureKeepsAnExistingOutputWhole()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    const QDir out(outputFolder());
    const QString path = out.filePath(name);
    const QByteArray old = QByteArrayLiteral("the previous file");
    {
        // The inner block closes the file, so the old content is on disk before the command runs.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // The object is left open, so reading fails before there is anything to write.
    const QString input = writeDocument(QStringLiteral("broken.xml"), "<data><object></data>");
    const Outcome outcome = run(command, { input, "-o", path });
    QCOMPARE(outcome.status, 2);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // The old file must be the only one in the folder: a temporary file left beside it, even a
    // hidden one, would be listed too.
    QCOMPARE(out.entryList(QDir::Files | QDir::Hidden), QStringList { name });
}

// Makes the application object before the tests run; fonts and pictures of boards need a GUI
// application, not just a core one.
QTEST_MAIN(TestDocumentCommands)
#include "tst_documentcommands.moc"
