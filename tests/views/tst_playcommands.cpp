// Plays from the command line, as a club renders them in a batch: animate to GIF and WebM,
// render --step and info on the example play, and bad input ending with one line and no file.

#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/motion/Easing.h"
#include "pitchnote/views/AnimateCommand.h"
#include "pitchnote/views/CommandBoard.h"
#include "pitchnote/views/InfoCommand.h"
#include "pitchnote/views/RenderCommand.h"
#include "support/FileBytes.h"
#include "support/PictureDifference.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cmath>
#include <vector>

using namespace pitchnote;
using views::AnimateCommand;
using views::InfoCommand;
using views::RenderCommand;

using pitchnote::testing::meanDifference;

namespace {

const QString EXAMPLE = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../docs/example-play.xml");
// The example's picture: football1 upright, 600 high.
constexpr double SCALE = 600.0 / 1150;

struct Outcome
{
    int status;
    QString out;
    QString err;
};

template<typename Command> Outcome run(const QStringList &arguments)
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int status = Command().run(arguments, out, err);
    out.flush();
    err.flush();
    return { status, outText, errText };
}

QList<QImage> framesOf(const QString &path)
{
    QImageReader reader(path);
    QList<QImage> frames;
    while (reader.canRead()) {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        frames.append(frame.convertToFormat(QImage::Format_RGB32));
    }
    return frames;
}

// The middle of the red player discs left of x, in pixels; none when there is none.
std::optional<QPointF> redLeftOf(const QImage &frame, int right)
{
    QPointF sum;
    int count = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < right; ++x) {
            const QRgb pixel = frame.pixel(x, y);
            if (qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80) {
                sum += QPointF(x, y);
                ++count;
            }
        }
    }
    if (count < 20)
        return std::nullopt;
    return sum / count;
}

} // namespace

class TestPlayCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gifHoldsEveryStepAndTheMoves();
    void runnerKeepsSpeedAlongTheCurve();
    void webmIsWritten();
    void infoCountsSteps();
    void badInputLeavesNoFile_data();
    void badInputLeavesNoFile();

private:
    QString output(const QString &name) { return _dir.filePath(name); }
    QTemporaryDir _dir;
};

void TestPlayCommands::initTestCase()
{
    QVERIFY(_dir.isValid());
    Util::installFonts();
}

void TestPlayCommands::gifHoldsEveryStepAndTheMoves()
{
    const Outcome made = run<AnimateCommand>({ EXAMPLE, "-o", output("play.gif") });
    QCOMPARE(made.status, AnimateCommand::EXIT_OK);
    QVERIFY2(made.out.contains("417x600"), qPrintable(made.out));
    const QList<QImage> frames = framesOf(output("play.gif"));
    // Three holds and two moves of 2 s and 1.5 s at 25 frames a second, less the frames that
    // show the holds.
    QCOMPARE(frames.size(), 3 + 49 + 37);
    QCOMPARE(frames.first().size(), QSize(417, 600));

    // At the step boundaries the animation shows what render --step draws of that step.
    const QList<int> holds { 0, 50, int(frames.size()) - 1 };
    for (int step = 1; step <= 3; ++step) {
        const QString still = output(QStringLiteral("step%1.png").arg(step));
        QCOMPARE(
            run<RenderCommand>({ EXAMPLE, "--step", QString::number(step), "-o", still }).status,
            RenderCommand::EXIT_OK);
        QImage picture(still);
        const double near = meanDifference(frames[holds[step - 1]],
                                           picture.convertToFormat(QImage::Format_RGB32));
        QVERIFY2(near < 4, qPrintable(QStringLiteral("step %1: %2").arg(step).arg(near)));
    }
    QVERIFY(meanDifference(QImage(output("step1.png")).convertToFormat(QImage::Format_RGB32),
                           QImage(output("step3.png")).convertToFormat(QImage::Format_RGB32))
            > 1);
}

// Kai runs along the dotted curve of the first step: measured on the frames, his distance along
// it grows as the eased time does, at constant speed along the curve, within 2 % of its length.
void TestPlayCommands::runnerKeepsSpeedAlongTheCurve()
{
    const QString gif = output("speed.gif");
    QCOMPARE(run<AnimateCommand>({ EXAMPLE, "-o", gif }).status, AnimateCommand::EXIT_OK);
    const QList<QImage> frames = framesOf(gif);

    views::CommandBoard board;
    board.load(views::CommandBoard::read(*[] {
        static pugi::xml_document document;
        document.load_string(testing::bytesOf(EXAMPLE).constData());
        return &document;
    }()));
    const auto pixelOf = [&](const QPointF &field) {
        const QPointF onBoard = board.board().layer()->mapToScene(field);
        return (onBoard - QPointF(boards::Board::BLEED, boards::Board::BLEED)) * SCALE;
    };
    // The curve as the example holds it: from (300, 800), handle (-120, -160), end (-50, -350).
    const QPointF start(300, 800);
    const QPointF end = start + QPointF(-50, -350);
    const QPointF control = start + 2 * QPointF(-120, -160) - QPointF(-50, -350) / 2;
    // The curve walked finely by its parameter, each point with the length up to it: the
    // measure along it, independent of how the board walks it.
    const QPointF p0 = pixelOf(start);
    const QPointF p1 = pixelOf(control);
    const QPointF p2 = pixelOf(end);
    std::vector<QPointF> points;
    std::vector<double> lengths;
    for (int sample = 0; sample <= 4000; ++sample) {
        const double t = sample / 4000.0;
        const QPointF point = (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * p1 + t * t * p2;
        lengths.push_back(points.empty() ? 0
                                         : lengths.back() + QLineF(points.back(), point).length());
        points.push_back(point);
    }
    const double length = lengths.back();
    const auto alongCurve = [&](const QPointF &point) {
        size_t best = 0;
        for (size_t index = 1; index < points.size(); ++index) {
            if (QLineF(points[index], point).length() < QLineF(points[best], point).length())
                best = index;
        }
        return lengths[best] / length;
    };

    const int moves = 50;
    double worst = 0;
    for (int frame = 1; frame < moves; ++frame) {
        const std::optional<QPointF> kai = redLeftOf(frames[frame], int(pixelOf({ 450, 0 }).x()));
        QVERIFY2(kai, qPrintable(QStringLiteral("no runner in frame %1").arg(frame)));
        const double expected = motion::Easing::inOut(double(frame) / moves);
        worst = std::max(worst, std::abs(alongCurve(*kai) - expected));
    }
    QVERIFY2(worst < 0.02, qPrintable(QStringLiteral("off by %1 of %2 px").arg(worst).arg(length)));
}

void TestPlayCommands::webmIsWritten()
{
    const Outcome made = run<AnimateCommand>({ EXAMPLE, "-o", output("play.webm"), "--fps", "20" });
    QCOMPARE(made.status, AnimateCommand::EXIT_OK);
    // Even sides: 417 wide is one pixel too many.
    QVERIFY2(made.out.contains("416x600"), qPrintable(made.out));
    const QByteArray bytes = testing::bytesOf(output("play.webm"));
    QVERIFY(bytes.startsWith(QByteArray::fromHex("1a45dfa3")));
    QVERIFY(bytes.contains("webm"));
    QVERIFY(bytes.size() > 10000);
}

void TestPlayCommands::infoCountsSteps()
{
    const Outcome told = run<InfoCommand>({ EXAMPLE });
    QCOMPARE(told.status, InfoCommand::EXIT_OK);
    QVERIFY2(told.out.endsWith("steps: 3\nduration: 7.5\n"), qPrintable(told.out));
    // Its first step is a board of three players, a ball, a line, a curve and a caption.
    QVERIFY(told.out.contains("marker: 4\nline: 1\ncurve: 1\n"));
}

void TestPlayCommands::badInputLeavesNoFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("written");
    QTest::newRow("no output") << "animate" << QStringList { EXAMPLE } << QString();
    QTest::newRow("mp4") << "animate" << QStringList { EXAMPLE, "-o", "out.mp4" } << "out.mp4";
    QTest::newRow("no frames a second")
        << "animate" << QStringList { EXAMPLE, "-o", "a.gif", "--fps", "0" } << "a.gif";
    QTest::newRow("too many frames a second")
        << "animate" << QStringList { EXAMPLE, "-o", "b.gif", "--fps", "61" } << "b.gif";
    QTest::newRow("missing play") << "animate" << QStringList { "missing.xml", "-o", "c.gif" }
                                  << "c.gif";
    QTest::newRow("a step past the last")
        << "render" << QStringList { EXAMPLE, "--step", "4", "-o", "d.png" } << "d.png";
    QTest::newRow("step 0") << "render" << QStringList { EXAMPLE, "--step", "0", "-o", "e.png" }
                            << "e.png";
    QTest::newRow("a step of a bare field")
        << "render" << QStringList { "--field", "futsal", "--step", "1", "-o", "f.png" } << "f.png";
}

void TestPlayCommands::badInputLeavesNoFile()
{
    QFETCH(QString, command);
    QFETCH(QStringList, arguments);
    QFETCH(QString, written);
    for (QString &argument : arguments) {
        if (argument.contains(QLatin1Char('.')) && argument != EXAMPLE)
            argument = output(argument);
    }
    const Outcome outcome = command == QLatin1String("animate") ? run<AnimateCommand>(arguments)
                                                                : run<RenderCommand>(arguments);
    QCOMPARE(outcome.status, AnimateCommand::EXIT_USAGE);
    QCOMPARE(outcome.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(outcome.err.startsWith(QStringLiteral("pitchnote ") + command + QStringLiteral(": ")),
             qPrintable(outcome.err));
    if (!written.isEmpty())
        QVERIFY(!QFile::exists(output(written)));
}

QTEST_MAIN(TestPlayCommands)
#include "tst_playcommands.moc"
