/*
 * Runs the picture-rendering command inside the test process and checks its argument parsing, exit
 * status, messages and the files it writes. The parsing tests call parse() directly, while the
 * others go through run(), which catches both output streams in an Outcome. Pictures are written
 * to one temporary folder, loaded back and compared with sizes, colours or leading bytes. The
 * failure tests compare the folder's whole file listing, so a test that writes a picture has to
 * remove it again before the next one.
 */
#include "pitchnote/boards/Board.h"
#include "pitchnote/views/RenderCommand.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using pitchnote::boards::Board;
using pitchnote::views::RenderCommand;

class TestRenderCommand : public QObject
{
    Q_OBJECT

private slots:
    void parsesGoodArguments_data();
    void parsesGoodArguments();
    void rejectsBadArguments_data();
    void rejectsBadArguments();
    void badArgumentsExitWithOneLineAndNoFile_data();
    void badArgumentsExitWithOneLineAndNoFile();
    void failureKeepsAnExistingFileWhole_data();
    void failureKeepsAnExistingFileWhole();
    void rendersThePicture_data();
    void rendersThePicture();
    void numberAppearsAtTopLeft_data();
    void numberAppearsAtTopLeft();
    void helpPrintsUsage();
    void writesTheFormatItsNameAsks_data();
    void writesTheFormatItsNameAsks();
    void fieldTakesADrivenSide_data();
    void fieldTakesADrivenSide();

private:
    // What a caller in a shell would see of one run: the exit status and the text on each of the
    // two output streams.
    struct Outcome
    {
        int status;
        QString out;
        QString err;
    };
    Outcome run(const QStringList &arguments);

    // Shared by all rows. A picture left behind here would show up in the listings that the
    // failure tests compare.
    QTemporaryDir _dir;
};

// Uses a new RenderCommand for each call, so that nothing from an earlier parse can influence the
// next result.
TestRenderCommand::Outcome TestRenderCommand::run(const QStringList &arguments)
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    RenderCommand command;
    const int status = command.run(arguments, out, err);
    // QTextStream buffers what it is given. Without flushing, the strings copied into the result
    // could lack the end of the output.
    out.flush();
    err.flush();
    return { status, outText, errText };
}

void TestRenderCommand::parsesGoodArguments_data()
{
    // The first column goes in, and the other six are what request() must hold afterwards. Rows
    // without --scale expect 1.0 and rows without --number an empty text.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("output");

    QTest::newRow("plain") << QStringList { "--field",  "football1", "--size", "full",
                                            "--layout", "vertical",  "-o",     "a.png" }
                           << "football1"
                           << "full"
                           << "vertical" << 1.0 << ""
                           << "a.png";
    QTest::newRow("every option")
        << QStringList { "--field", "Volleyball", "--size",   "half-top", "--layout", "left",
                         "--scale", "2.5",        "--number", "123",      "-o",       "out/b.png" }
        << "Volleyball"
        << "half-top"
        << "left" << 2.5 << "123"
        << "out/b.png";
    QTest::newRow("any order, = form, long output")
        << QStringList { "--output=c.png", "--layout=horizontal", "--size=half", "--field=futsal",
                         "--scale=0.5" }
        << "futsal"
        << "half"
        << "horizontal" << 0.5 << ""
        << "c.png";
    QTest::newRow("thirds") << QStringList { "--field",  "american2", "--size", "defensive-third",
                                             "--layout", "right",     "-o",     "d.png" }
                            << "american2"
                            << "defensive-third"
                            << "right" << 1.0 << ""
                            << "d.png";
    // Fixes the defaults: with --size and --layout absent the request must read "full" and
    // "vertical", just as if they had been given.
    QTest::newRow("size and layout left out")
        << QStringList { "--field", "futsal", "-o", "f.png" } << "futsal"
        << "full"
        << "vertical" << 1.0 << ""
        << "f.png";
    // The arguments arrive already split, so "A 7" is a single value and has to keep its space.
    QTest::newRow("number with spaces")
        << QStringList { "--field",  "football3", "--size", "middle-third", "--layout",
                         "vertical", "--number",  "A 7",    "-o",           "e.png" }
        << "football3"
        << "middle-third"
        << "vertical" << 1.0 << "A 7"
        << "e.png";
}

void TestRenderCommand::parsesGoodArguments()
{
    QFETCH(QStringList, arguments);
    RenderCommand command;
    // The parser's own message is shown when a row that should pass is refused.
    QVERIFY2(command.parse(arguments), qPrintable(command.error()));
    QVERIFY(command.error().isEmpty());
    QVERIFY(!command.helpRequested());
    // QTEST compares with the data column of the given name, so these names must match those in
    // the data function.
    QTEST(command.request().field, "field");
    QTEST(command.request().size, "size");
    QTEST(command.request().layout, "layout");
    QTEST(command.request().scale, "scale");
    QTEST(command.request().number, "number");
    QTEST(command.request().output, "output");
}

void TestRenderCommand::rejectsBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A piece of text that the error must contain, so that the message points at the culprit and a
    // refusal for some other reason does not pass.
    QTest::addColumn<QString>("mentions");

    // Complete except for the output. The "missing output" row uses it as it stands, and other
    // rows add an output and one mistake.
    const QStringList good { "--field", "football1", "--size", "full", "--layout", "vertical" };
    QTest::newRow("unknown field") << QStringList { "--field",  "football4", "--size", "full",
                                                    "--layout", "vertical",  "-o",     "x.png" }
                                   << "football4";
    QTest::newRow("field names are exact")
        << QStringList { "--field",  "volleyball", "--size", "full",
                         "--layout", "vertical",   "-o",     "x.png" }
        << "volleyball";
    QTest::newRow("unknown size") << QStringList { "--field",  "futsal",   "--size", "quarter",
                                                   "--layout", "vertical", "-o",     "x.png" }
                                  << "quarter";
    QTest::newRow("unknown layout") << QStringList { "--field",  "futsal",      "--size", "full",
                                                     "--layout", "upside-down", "-o",     "x.png" }
                                    << "upside-down";
    // Zero and negative numbers convert without trouble, so they have to be refused by range: 800
    // * 0 would leave a picture without any width.
    QTest::newRow("scale zero") << good + QStringList { "--scale", "0", "-o", "x.png" } << "scale";
    QTest::newRow("scale negative")
        << good + QStringList { "--scale", "-2", "-o", "x.png" } << "scale";
    QTest::newRow("scale not a number")
        << good + QStringList { "--scale", "big", "-o", "x.png" } << "big";
    QTest::newRow("scale infinite")
        << good + QStringList { "--scale", "inf", "-o", "x.png" } << "inf";
    QTest::newRow("missing output") << good << "-o";
    QTest::newRow("empty output") << good + QStringList { "-o", "" } << "-o";
    QTest::newRow("missing field")
        << QStringList { "--size", "full", "--layout", "vertical", "-o", "x.png" } << "--field";
    // --size stands last, so there is nothing after it that could be its value.
    QTest::newRow("missing value")
        << QStringList { "--field", "futsal", "--layout", "vertical", "-o", "x.png", "--size" }
        << "--size";
    QTest::newRow("unknown option")
        << good + QStringList { "-o", "x.png", "--colour", "red" } << "colour";
    QTest::newRow("stray argument") << good + QStringList { "-o", "x.png", "extra" } << "extra";
    QTest::newRow("a document and a field")
        << QStringList { "board.xml", "--field", "futsal", "-o", "x.png" } << "board.xml";
    QTest::newRow("two documents") << QStringList { "a.xml", "b.xml", "-o", "x.png" } << "b.xml";
    // A document brings its own field size and layout.
    QTest::newRow("a document and a layout")
        << QStringList { "a.xml", "--layout", "left", "-o", "x.png" } << "--layout";
    // Width and scale would each settle the size of the picture, so only one of them may be given.
    QTest::newRow("width and scale")
        << good + QStringList { "--width", "300", "--scale", "2", "-o", "x.png" } << "--scale";
    QTest::newRow("width not whole")
        << good + QStringList { "--width", "12.5", "-o", "x.png" } << "12.5";
    QTest::newRow("height negative")
        << QStringList { "a.xml", "--height", "-3", "-o", "x.png" } << "-3";
    QTest::newRow("height missing its value")
        << QStringList { "a.xml", "-o", "x.png", "--height" } << "--height";
}

void TestRenderCommand::rejectsBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mentions);
    RenderCommand command;
    QVERIFY(!command.parse(arguments));
    QVERIFY2(command.error().contains(mentions), qPrintable(command.error()));
    // run() has to report a failure as exactly one line, which a line break inside the message
    // would spoil.
    QVERIFY(!command.error().contains(QLatin1Char('\n')));
}

void TestRenderCommand::badArgumentsExitWithOneLineAndNoFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");

    const QString target = QStringLiteral("bad.png");
    QTest::newRow("unknown field")
        << QStringList { "--field", "rugby", "--size", "full", "--layout", "vertical" } << target;
    // "fullest" begins with the valid word "full", so comparing only the start of the word would
    // let it through.
    QTest::newRow("unknown size") << QStringList { "--field", "futsal",   "--size",
                                                   "fullest", "--layout", "vertical" }
                                  << target;
    QTest::newRow("scale zero") << QStringList { "--field",  "futsal", "--size",  "full",
                                                 "--layout", "left",   "--scale", "0" }
                                << target;
    // The words of this row are all valid, and the output path is what fails. It must still end
    // with the same status and a single line.
    QTest::newRow("folder missing")
        << QStringList { "--field", "futsal", "--size", "full", "--layout", "left" }
        << QStringLiteral("no/such/folder/bad.png");
    // A picture 800 wide at scale 1 would become 80,000,000 wide. The scale is a proper positive
    // number, so it is the resulting size that has to be refused.
    QTest::newRow("scale too large for memory")
        << QStringList { "--field",  "futsal", "--size",  "full",
                         "--layout", "left",   "--scale", "100000" }
        << target;
}

void TestRenderCommand::badArgumentsExitWithOneLineAndNoFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    const QString path = _dir.filePath(output);
    // The output is added here because it depends on the temporary folder. The rows hold only the
    // part below that folder.
    const Outcome outcome = run(arguments + QStringList { "-o", path });
    QCOMPARE(outcome.status, RenderCommand::EXIT_USAGE);
    // One line break in all, and that one at the very end, means one complete line. Together with
    // the prefix this fixes the whole shape of the message.
    QCOMPARE(outcome.err.count(QLatin1Char('\n')), 1);
    QVERIFY(outcome.err.endsWith(QLatin1Char('\n')));
    QVERIFY(outcome.err.startsWith(QStringLiteral("pitchnote render: ")));
    QVERIFY(outcome.out.isEmpty());
    QVERIFY(!QFile::exists(path));
    // Nor any temporary file beside it.
    QCOMPARE(QDir(_dir.path()).entryList(QDir::Files), QStringList());
}

void TestRenderCommand::failureKeepsAnExistingFileWhole_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The two rows fail for different reasons: this one has an unknown word, the next has valid
    // words but asks for too large a picture. The old file must survive both.
    QTest::newRow("bad layout") << QStringList { "--field", "american1", "--size",
                                                 "full",    "--layout",  "diagonal" };
    QTest::newRow("picture too large")
        << QStringList { "--field",  "american1", "--size",  "full",
                         "--layout", "vertical",  "--scale", "100000" };
}

void TestRenderCommand::failureKeepsAnExistingFileWhole()
{
    QFETCH(QStringList, arguments);
    const QString path = _dir.filePath(QStringLiteral("kept.png"));
    // Deliberately no image data, so that any picture written over it would differ from it.
    const QByteArray old = QByteArrayLiteral("the previous picture");
    {
        // The inner scope closes the file, which puts the bytes on disk and leaves no open handle
        // while the command runs.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const Outcome outcome = run(arguments + QStringList { "-o", path });
    QCOMPARE(outcome.status, RenderCommand::EXIT_USAGE);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // Besides the untouched content, nothing may lie next to the file, such as a half-written
    // temporary picture.
    QCOMPARE(QDir(_dir.path()).entryList(QDir::Files), QStringList { "kept.png" });
    // The file is removed so that the next row starts from an empty folder. QFile closes itself
    // before removing.
    QVERIFY(file.remove());
}

void TestRenderCommand::rendersThePicture_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<double>("scale");
    QTest::newRow("football1 full upright") << "football1"
                                            << "full"
                                            << "vertical" << 1.0;
    QTest::newRow("futsal half turned, doubled") << "futsal"
                                                 << "half-top"
                                                 << "left" << 2.0;
    QTest::newRow("Volleyball third, halved") << "Volleyball"
                                              << "attacking-third"
                                              << "right" << 0.5;
}

void TestRenderCommand::rendersThePicture()
{
    QFETCH(QString, field);
    QFETCH(QString, size);
    QFETCH(QString, layout);
    QFETCH(double, scale);
    const QString path = _dir.filePath(field + QStringLiteral(".png"));
    // QString::number() writes the scales as "1", "2" and "0.5", which the command must read back
    // to the same values.
    const Outcome outcome = run({ "--field", field, "--size", size, "--layout", layout, "--scale",
                                  QString::number(scale), "--number", "42", "-o", path });
    QCOMPARE(outcome.status, RenderCommand::EXIT_OK);
    QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));

    QImage picture;
    QVERIFY(picture.load(path, "PNG"));
    // The picture is the board's picture size times the scale.
    Board board;
    // A board set to the same field serves as the measure for the picture. Mind the order: layout
    // comes before size here, while the columns and options above list size first.
    board.changeField(field, layout, size);
    board.validateNow();
    // Guards the comparisons below, which would prove nothing if the board had no size.
    QVERIFY(board.imageWidth() > 0);
    // The conversion to int cuts the fraction off: a side of 1151 at scale 0.5 must come out as
    // 575, not 576.
    QCOMPARE(picture.width(), int(board.imageWidth() * scale));
    QCOMPARE(picture.height(), int(board.imageHeight() * scale));
    // Drawn, not left blank: a row across the middle meets a line or a change of surface.
    QSet<QRgb> colours;
    // Collects the different colours along the middle row. A blank picture would give exactly one.
    for (int x = 0; x < picture.width(); ++x)
        colours.insert(picture.pixel(x, picture.height() / 2));
    QVERIFY(colours.size() > 1);
    QVERIFY(QFile::remove(path));
}

void TestRenderCommand::numberAppearsAtTopLeft_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("shown");
    // The second column says whether text is expected: with an empty number the corner must stay
    // one flat colour.
    QTest::newRow("number") << "42" << true;
    QTest::newRow("none") << "" << false;
}

void TestRenderCommand::numberAppearsAtTopLeft()
{
    QFETCH(QString, number);
    QFETCH(bool, shown);
    // The volleyball surround is one flat colour, so any text on it shows as a second colour.
    const QString path = _dir.filePath(QStringLiteral("number.png"));
    // The empty number is passed as an argument too, so an empty value after --number has to be
    // accepted and draw nothing.
    const Outcome outcome = run({ "--field", "Volleyball", "--size", "full", "--layout", "vertical",
                                  "--number", number, "-o", path });
    QCOMPARE(outcome.status, RenderCommand::EXIT_OK);
    QImage picture;
    QVERIFY(picture.load(path, "PNG"));
    QSet<QRgb> colours;
    // Examines x from 4 to 59 and y from 4 to 25, which is 56 * 22 = 1232 pixels close to the top
    // left corner.
    for (int y = 4; y < 26; ++y) {
        for (int x = 4; x < 60; ++x)
            colours.insert(picture.pixel(x, y));
    }
    // Works in both directions: a number must bring in at least a second colour, and without one
    // there may be no second colour.
    QCOMPARE(colours.size() > 1, shown);
    QVERIFY(QFile::remove(path));
}

void TestRenderCommand::helpPrintsUsage()
{
    // Help needs neither a field nor an output, counts as success, and its text goes to the normal
    // output and not to the error stream.
    const Outcome outcome = run({ "--help" });
    QCOMPARE(outcome.status, RenderCommand::EXIT_OK);
    QVERIFY(outcome.err.isEmpty());
    QVERIFY(outcome.out.contains(QStringLiteral("--field NAME")));
    // The names come from the command's own list, so a field added there must turn up in the usage
    // text as well.
    for (const QString &name : RenderCommand::fields())
        QVERIFY(outcome.out.contains(name));
}

void TestRenderCommand::writesTheFormatItsNameAsks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("jpeg");
    // The last suffix decides, in capitals or not. "board.jpg.png" is therefore a PNG, and a name
    // without a suffix becomes one too.
    QTest::newRow("png") << "board.png" << false;
    QTest::newRow("jpg") << "board.jpg" << true;
    QTest::newRow("JPG") << "board.JPG" << true;
    QTest::newRow("jpeg") << "board.jpeg" << true;
    QTest::newRow("JpEg") << "board.JpEg" << true;
    QTest::newRow("jpg inside the name") << "board.jpg.png" << false;
    QTest::newRow("no suffix") << "board" << false;
}

void TestRenderCommand::writesTheFormatItsNameAsks()
{
    QFETCH(QString, name);
    QFETCH(bool, jpeg);
    const QString path = _dir.filePath(name);
    // Size and layout left out: the full, upright field.
    const Outcome outcome = run({ "--field", "football1", "-o", path });
    QCOMPARE(outcome.status, RenderCommand::EXIT_OK);
    QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // The format is judged by the first bytes of the file, since a wrong encoder behind the right
    // name would otherwise go unnoticed. A PNG opens with a fixed signature of eight bytes, a JPEG
    // with its start marker and the first byte of the next one.
    const QByteArray signature
        = jpeg ? QByteArray::fromHex("ffd8ff") : QByteArray::fromHex("89504e470d0a1a0a");
    QCOMPARE(bytes.left(signature.size()), signature);

    // football1 whole and upright is 806 x 1156 field units; at scale 1 the picture leaves out
    // the bleed of 3 on every side.
    QImage picture;
    QVERIFY(picture.loadFromData(bytes));
    QCOMPARE(picture.size(), QSize(800, 1150));

    if (jpeg) {
        // Quality 80 scales the standard luminance table to 40 %: its first entries in zigzag
        // order, 16, 11 and 12, become 6, 4 and 5 (quality 75 would give 8, 6 and 6).
        const qsizetype table = bytes.indexOf(QByteArray::fromHex("ffdb"));
        // indexOf() gives -1 when the table marker is absent, and position 0 is already taken by
        // the start of the file.
        QVERIFY(table > 0);
        // Five bytes come before the values: two for the marker, two for the length and one for
        // precision and table number. The usual formula gives 200 - 2 * 80 = 40 percent, and the
        // first entry becomes (16 * 40 + 50) / 100 = 6 in whole numbers.
        const QByteArray values = bytes.mid(table + 5, 3);
        QCOMPARE(values, QByteArray::fromHex("060405"));
    }
    QVERIFY(QFile::remove(path));
}

void TestRenderCommand::fieldTakesADrivenSide_data()
{
    QTest::addColumn<QStringList>("option");
    // The expected size, in which the side not asked for follows the shape of the field: 400 is
    // half of 800, so 1150 becomes 575. In the second row 1150 / 4 = 287.5 loses its fraction.
    QTest::addColumn<QSize>("picture");
    // football1 whole and upright is 800 x 1150 at scale 1.
    QTest::newRow("width") << QStringList { "--width", "400" } << QSize(400, 575);
    // 800 * 100 / 1150 = 69 wide is too narrow: the width takes 200, the height 1150 / 4.
    QTest::newRow("height below the smallest size")
        << QStringList { "--height", "100" } << QSize(200, 287);
}

void TestRenderCommand::fieldTakesADrivenSide()
{
    QFETCH(QStringList, option);
    QFETCH(QSize, picture);
    const QString path = _dir.filePath(QStringLiteral("driven.png"));
    // Only one side is given, and no scale, so the command has to work out the scale from that
    // side.
    const Outcome outcome = run(QStringList { "--field", "football1", "-o", path } + option);
    QCOMPARE(outcome.status, RenderCommand::EXIT_OK);
    QImage image;
    QVERIFY(image.load(path, "PNG"));
    // Both sides are compared, so a picture with the right width but a distorted shape fails too.
    QCOMPARE(image.size(), picture);
    QVERIFY(QFile::remove(path));
}

// The pictures contain text, and Qt needs an application object for fonts, which this macro
// creates together with main().
QTEST_MAIN(TestRenderCommand)
#include "tst_rendercommand.moc"
