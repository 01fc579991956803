/*
 * Writes small animated boards with GifWriter and reads them back through Qt's own GIF reader, so
 * the writer is judged by what another program sees. BoardFrames supplies the pictures, readBack
 * collects frames, delays, size and loop count, and a second GifPalette built from the same
 * samples predicts each pixel. The remaining tests check what is left behind when writing is held
 * back, cancelled, fails or is misused: an empty device, an empty folder or the earlier file. A
 * writer is driven in the order setPalette where wanted, begin, addFrame for each picture, then
 * finish.
 */
#include "animation/BoardFrames.h"
#include "pitchnote/animation/GifWriter.h"
#include "support/FileBytes.h"
#include "support/SmallDisk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <thread>

using pitchnote::animation::GifPalette;
using pitchnote::animation::GifWriter;
using pitchnote::testing::BoardFrames;
using pitchnote::testing::SmallDisk;

namespace {

// The largest channel error along edges, with a palette sampled from every frame.
constexpr int CLOSE = 12;

// A GIF as Qt's reader sees it. The entry of delays at an index belongs to the picture of frames
// at the same index.
struct ReadBack
{
    QList<QImage> frames;
    QList<int> delays;
    int loopCount = 0;
    QSize size;
};

// Reads until the reader returns a null image, which is how both the end of the file and a broken
// frame show. A damaged file therefore yields too few frames, and the callers' comparisons of
// frames or delays catch it.
ReadBack readBack(QIODevice *device)
{
    ReadBack result;
    QImageReader reader(device, "gif");
    result.size = reader.size();
    result.loopCount = reader.loopCount();
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        // One opaque format for the pictures read and for the sources, so that pixel() values can
        // be compared directly.
        result.frames.append(frame.convertToFormat(QImage::Format_RGB32));
        // Asked after read(), so it is how long the picture just read stays up.
        result.delays.append(reader.nextImageDelay());
    }
    return result;
}

// A file that cannot be opened gives an empty result, which then fails the caller's check of the
// size.
ReadBack readBack(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readBack(&file);
}

// The largest of the three channel distances, not their sum: between 0xd62828 and 0x1d4ed8 they
// are 185, 38 and 176, so the result is 185.
int channelDifference(QRgb a, QRgb b)
{
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                      std::abs(qBlue(a) - qBlue(b)) });
}

// Hidden files count too, so a temporary file with a leading dot would not go unnoticed.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class GifWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void readsBackFrameByFrame_data();
    void readsBackFrameByFrame();
    void stillFramesLengthenTheOneBefore();
    void writesADeviceOnlyWhenFinished();
    void cancelFromAnotherThreadLeavesNoFile();
    void failuresLeaveTheOldFile_data();
    void failuresLeaveTheOldFile();
    void refusesMisuse_data();
    void refusesMisuse();

private:
    // Shared by the rows of readsBackFrameByFrame, which write the same play.gif: from the second
    // row on, the writer replaces an existing file.
    QTemporaryDir _folder;
};

void GifWriterTest::readsBackFrameByFrame_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("framesPerSecond");
    // One entry for each frame, in milliseconds; 0 stands for the frame's share of the rate, 1000
    // / framesPerSecond.
    QTest::addColumn<QList<int>>("durations");
    QTest::addColumn<bool>("sampleAll");
    QTest::newRow("a phone's play, 10 per second")
        << QSize(150, 216) << 10 << QList<int>(6, 0) << false;
    // GIF counts time in hundredths of a second. True ends of 33.3, 66.7 and 100 ms fall on 30, 70
    // and 100, so the delays have to alternate as 30, 40, 30.
    QTest::newRow("30 per second: a third of a tick carried")
        << QSize(120, 90) << 30 << QList<int>(9, 0) << true;
    // The frames end at 1000, 1040, 1080, 3080 and 3095 ms. The last lies midway between two
    // ticks, so ending at 3090 or at 3100 both pass.
    QTest::newRow("odd size, durations of its own")
        << QSize(101, 77) << 25 << QList<int> { 1000, 40, 0, 2000, 15 } << true;
}

void GifWriterTest::readsBackFrameByFrame()
{
    QFETCH(QSize, size);
    QFETCH(int, framesPerSecond);
    QFETCH(QList<int>, durations);
    QFETCH(bool, sampleAll);
    const BoardFrames board { size };
    QList<QImage> sources;
    for (int i = 0; i < durations.size(); ++i)
        sources.append(board.frame(i).convertToFormat(QImage::Format_RGB32));
    const QList<QImage> samples = sampleAll ? sources : QList<QImage> {};

    const QString path = _folder.filePath(QStringLiteral("play.gif"));
    GifWriter writer(path);
    writer.setPalette(BoardFrames::colours(), samples);
    QVERIFY2(writer.begin(size, framesPerSecond), qPrintable(writer.errorString()));
    for (int i = 0; i < durations.size(); ++i) {
        QVERIFY2(writer.addFrame(board.frame(i), durations[i]), qPrintable(writer.errorString()));
        QCOMPARE(writer.framesAdded(), i + 1);
    }
    QVERIFY2(writer.finish(), qPrintable(writer.errorString()));

    const ReadBack gif = readBack(path);
    QCOMPARE(gif.size, size);
    QCOMPARE(gif.frames.size(), sources.size());
    // Qt reads the endless loop of the file as -1.
    QCOMPARE(gif.loopCount, -1);
    // Without samples the writer is expected to take its palette from the first frame it is given,
    // so the prediction is built from that frame alone.
    GifPalette palette(BoardFrames::colours(), sampleAll ? samples : sources.mid(0, 1));
    int largest = 0;
    double elapsedMs = 0;
    int shownMs = 0;
    for (int i = 0; i < sources.size(); ++i) {
        elapsedMs += durations[i] > 0 ? durations[i] : 1000.0 / framesPerSecond;
        // Sums are compared rather than single delays: a delay of 40 ms for a 33.3 ms frame is
        // right when it makes up for a shorter one before it.
        shownMs += gif.delays[i];
        // Each frame ends on the tick nearest its true end, so the error never adds up.
        QVERIFY2(std::abs(shownMs - elapsedMs) <= GifWriter::MS_PER_TICK / 2,
                 qPrintable(QStringLiteral("frame %1 ends at %2 ms, not %3")
                                .arg(i)
                                .arg(shownMs)
                                .arg(elapsedMs)));
        const QImage &frame = gif.frames[i];
        QCOMPARE(frame.size(), size);
        // The field's and the teams' colours are exact.
        QCOMPARE(QColor(frame.pixel(board.player(0, i).toPoint())), QColor(BoardFrames::HOME));
        // This pixel is in the top stripe and outside the boundary line. In the narrowest row the
        // margin is 101 / 20 = 5.05, and a pen 3 wide reaches out to about 3.5.
        QCOMPARE(QColor(frame.pixel(2, 2)), QColor(BoardFrames::LIGHT_GRASS));
        // Every pixel is the palette's colour nearest its own: no dithering, no drift.
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb source = sources[i].pixel(x, y);
                const QRgb expected = palette.colours()[palette.indexOf(source)];
                if (frame.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("frame %1 at (%2, %3): %4, not %5")
                                         .arg(i)
                                         .arg(x)
                                         .arg(y)
                                         .arg(frame.pixel(x, y), 0, 16)
                                         .arg(expected, 0, 16)));
                // Gathered in each row but bounded only with sampleAll: a palette taken from the
                // first frame has not seen the edge mixtures of later ones.
                largest = std::max(largest, channelDifference(frame.pixel(x, y), source));
            }
        }
    }
    // Sampled from every frame, the palette holds the mixtures along the edges closely.
    if (sampleAll)
        QVERIFY2(largest <= CLOSE, qPrintable(QString::number(largest)));
}

// A hold writes no frames of its own: the last picture just stays up longer.
void GifWriterTest::stillFramesLengthenTheOneBefore()
{
    const BoardFrames board { QSize(90, 120) };
    QBuffer bytes;
    QVERIFY(bytes.open(QIODevice::WriteOnly));
    GifWriter writer(&bytes);
    QVERIFY(writer.begin(board.size, 10));
    // Six frames of 100 ms make three pictures: 0 is held for three, 1 for one and 2 for two.
    // Ending on a repeat checks that finish still counts the hold of the last picture.
    for (const int frame : { 0, 0, 0, 1, 2, 2 })
        QVERIFY(writer.addFrame(board.frame(frame)));
    QVERIFY(writer.finish());
    QCOMPARE(writer.framesAdded(), 6);
    bytes.close();
    QVERIFY(bytes.open(QIODevice::ReadOnly));
    const ReadBack gif = readBack(&bytes);
    QCOMPARE(gif.delays, (QList<int> { 300, 100, 200 }));
}

void GifWriterTest::writesADeviceOnlyWhenFinished()
{
    const BoardFrames board { QSize(64, 48) };
    QBuffer bytes;
    QVERIFY(bytes.open(QIODevice::WriteOnly));
    {
        GifWriter writer(&bytes);
        QVERIFY(writer.begin(board.size, 10));
        QVERIFY(writer.addFrame(board.frame(0)));
        QVERIFY(writer.addFrame(board.frame(1)));
        // Two frames are in, yet the device has received nothing; its bytes arrive with finish.
        QCOMPARE(bytes.size(), 0);
        QVERIFY(writer.finish());
        QVERIFY(bytes.data().startsWith("GIF89a"));
    }
    // A writer dropped before finishing gives the device nothing.
    QBuffer untouched;
    QVERIFY(untouched.open(QIODevice::WriteOnly));
    {
        // The inner block ends the writer's life before the size is checked, so a destructor that
        // wrote anything out would be caught.
        GifWriter writer(&untouched);
        QVERIFY(writer.begin(board.size, 10));
        QVERIFY(writer.addFrame(board.frame(0)));
    }
    QCOMPARE(untouched.size(), 0);
}

void GifWriterTest::cancelFromAnotherThreadLeavesNoFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cancelled.gif"));
    const BoardFrames board { QSize(300, 430) };
    GifWriter writer(path);
    QVERIFY(writer.begin(board.size, 30));
    std::atomic<bool> refused = false;
    // The worker stops only when addFrame refuses a frame, so join returns because cancel reaches
    // the loop from the main thread.
    std::thread worker([&] {
        for (int frame = 0; !refused; ++frame)
            refused = !writer.addFrame(board.frame(frame));
    });
    // Waits for a few frames first, so that the cancel interrupts work already under way.
    QTRY_VERIFY_WITH_TIMEOUT(writer.framesAdded() >= 3, 20000);
    writer.cancel();
    worker.join();
    QVERIFY(writer.isCancelled());
    QVERIFY(!writer.finish());
    QCOMPARE(filesIn(folder.path()), QStringList());
}

void GifWriterTest::failuresLeaveTheOldFile_data()
{
    QTest::addColumn<bool>("fillDisk");
    QTest::newRow("read-only folder") << false;
    QTest::newRow("full disk") << true;
}

// A failed write is one clear line and the file that was there before stays whole.
void GifWriterTest::failuresLeaveTheOldFile()
{
    QFETCH(bool, fillDisk);
    SmallDisk disk;
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.why()));
    const QString path = disk.path() + QStringLiteral("/play.gif");
    QVERIFY(pitchnote::testing::writeBytes(path, "an earlier play"));
    QVERIFY(fillDisk ? disk.fill() : disk.setReadOnly(true));

    // Noise leaves the writer no way to squeeze the frames into the room left.
    QImage noise(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 253, (x ^ y) & 255));
    }
    GifWriter writer(path);
    bool written = writer.begin(noise.size(), 10);
    // Each turn gives a different picture, since a repeated one would only lengthen the delay and
    // need no room. The noise is square, so a quarter turn keeps the size that begin was given.
    for (int frame = 0; written && frame < 4; ++frame)
        written = writer.addFrame(noise.transformed(QTransform().rotate(90 * frame)));
    // The failure may surface in begin, in addFrame or in finish; whichever it is, the message has
    // to be the same kind.
    QVERIFY(!(written && writer.finish()));
    QVERIFY2(writer.errorString().startsWith(QStringLiteral("Cannot write ") + path + ": "),
             qPrintable(writer.errorString()));
    QVERIFY(fillDisk ? disk.empty() : disk.setReadOnly(false));
    QCOMPARE(pitchnote::testing::bytesOf(path), QByteArray("an earlier play"));
    QCOMPARE(filesIn(disk.path()), QStringList { QStringLiteral("play.gif") });
}

void GifWriterTest::refusesMisuse_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("framesPerSecond");
    QTest::addColumn<QSize>("frameSize");
    // How many frames are added. The rows fail in different calls: the first two in begin, the
    // third in addFrame, the last in finish.
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty size") << QSize(0, 10) << 10 << QSize() << 0
                                << "Cannot make an animation of 0 x 10 pixels";
    QTest::newRow("no frames per second")
        << QSize(10, 10) << 0 << QSize() << 0 << "Cannot make an animation at 0 frames per second";
    QTest::newRow("a frame of another size")
        << QSize(10, 10) << 10 << QSize(12, 10) << 1
        << "A frame of 12 x 10 pixels in an animation of 10 x 10";
    QTest::newRow("no frames") << QSize(10, 10) << 10 << QSize(10, 10) << 0
                               << "An animation needs at least one frame";
}

void GifWriterTest::refusesMisuse()
{
    QFETCH(QSize, size);
    QFETCH(int, framesPerSecond);
    QFETCH(QSize, frameSize);
    QFETCH(int, frames);
    QFETCH(QString, error);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("refused.gif"));
    GifWriter writer(path);
    const bool begun = writer.begin(size, framesPerSecond);
    bool added = true;
    for (int frame = 0; begun && frame < frames; ++frame) {
        QImage picture(frameSize, QImage::Format_RGB32);
        picture.fill(Qt::green);
        // addFrame stands first so that it is called for each picture, even after an earlier one
        // was refused.
        added = writer.addFrame(picture) && added;
    }
    // With no frames to add, added stays true and the refusal has to come from finish.
    QVERIFY(!(begun && added && writer.finish()));
    QCOMPARE(writer.errorString(), error);
    QCOMPARE(filesIn(folder.path()), QStringList());
}

QTEST_GUILESS_MAIN(GifWriterTest)
#include "tst_gifwriter.moc"
