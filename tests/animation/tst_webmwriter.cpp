/*
 * Writes WebM files with WebmWriter and checks them at two levels with outside libraries. ReadBack
 * is handed to libwebm's parser by parse and collects the container's facts: times, key frames,
 * clusters, cues and the compressed blocks. decode then runs those blocks through libvpx, and
 * difference measures the pictures against the BoardFrames they came from. Times and structure
 * have to match exactly, while pictures only have to be close, because the coding loses detail.
 * The last tests cover the quality setting, cancelling and what begin refuses.
 */
#include "animation/BoardFrames.h"
#include "pitchnote/animation/WebmWriter.h"
#include "support/FileBytes.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <webm/buffer_reader.h>
#include <webm/callback.h>
#include <webm/webm_parser.h>

#include <cstdlib>
#include <vector>

using pitchnote::animation::WebmWriter;
using pitchnote::testing::BoardFrames;

namespace {

// What libwebm's parser finds in a file.
class ReadBack : public webm::Callback
{
public:
    struct Block
    {
        // Counted from the start of the video, not from the cluster. The unit is a millisecond
        // only because the file's timecode scale is 1000000 ns, which the test checks.
        qint64 timecodeMs;
        bool keyFrame;
        // One compressed VP9 frame, ready for the decoder.
        std::vector<std::uint8_t> data;
    };

    // Stays at -1 if the file has no info element, so a missing duration cannot pass for a length
    // of zero.
    double durationMs = -1;
    quint64 timecodeScale = 0;
    QSize size;
    std::string codec;
    std::vector<Block> blocks;
    // Cluster positions from the start of the segment's content, and where the cues send players.
    std::vector<quint64> clusters;
    std::vector<quint64> cues;

    webm::Status OnSegmentBegin(const webm::ElementMetadata &metadata,
                                webm::Action *action) override
    {
        // Cues give cluster positions from the first byte after the segment's header, so that byte
        // is kept as the origin for OnClusterBegin. kRead makes the parser go into the segment
        // instead of skipping it.
        _content = metadata.position + metadata.header_size;
        *action = webm::Action::kRead;
        return ok();
    }
    webm::Status OnInfo(const webm::ElementMetadata &, const webm::Info &info) override
    {
        durationMs = info.duration.value();
        timecodeScale = info.timecode_scale.value();
        return ok();
    }
    webm::Status OnTrackEntry(const webm::ElementMetadata &, const webm::TrackEntry &track) override
    {
        // Each track entry overwrites the one before; the files here are expected to hold a single
        // video track.
        codec = track.codec_id.value();
        size = QSize(int(track.video.value().pixel_width.value()),
                     int(track.video.value().pixel_height.value()));
        return ok();
    }
    webm::Status OnClusterBegin(const webm::ElementMetadata &metadata, const webm::Cluster &cluster,
                                webm::Action *action) override
    {
        clusters.push_back(metadata.position - _content);
        // Kept for the blocks that follow, which store only their distance from it: in a cluster
        // at 5000, a block marked 500 is shown at 5500 ms.
        _clusterTimecode = qint64(cluster.timecode.value());
        *action = webm::Action::kRead;
        return ok();
    }
    webm::Status OnSimpleBlockBegin(const webm::ElementMetadata &, const webm::SimpleBlock &block,
                                    webm::Action *action) override
    {
        // The block is added with no data yet. OnFrame, called next for the same block, fills the
        // last entry, so the two depend on this order.
        blocks.push_back({ _clusterTimecode + block.timecode, block.is_key_frame, {} });
        *action = webm::Action::kRead;
        return ok();
    }
    // A read may deliver less than asked, so this loops until nothing remains. With 1000 bytes to
    // go and 600 delivered, data is cut back to 600 and the next turn asks for 400.
    webm::Status OnFrame(const webm::FrameMetadata &, webm::Reader *reader,
                         std::uint64_t *remaining) override
    {
        std::vector<std::uint8_t> &data = blocks.back().data;
        while (*remaining > 0) {
            const std::size_t at = data.size();
            data.resize(at + *remaining);
            std::uint64_t read = 0;
            const webm::Status status
                = reader->Read(std::size_t(*remaining), data.data() + at, &read);
            // Drops the part that was made room for but not filled; otherwise zero bytes would end
            // up inside the compressed frame.
            data.resize(at + read);
            *remaining -= read;
            // Handing the status back when nothing was read keeps the loop from spinning; after a
            // partial read it simply tries again.
            if (!status.completed_ok() && read == 0)
                return status;
        }
        return ok();
    }
    webm::Status OnCuePoint(const webm::ElementMetadata &, const webm::CuePoint &point) override
    {
        // One cue point may list several tracks, and each position goes in, in file order, to be
        // compared with clusters.
        for (const auto &position : point.cue_track_positions)
            cues.push_back(position.value().cluster_position.value());
        return ok();
    }

private:
    static webm::Status ok() { return webm::Status(webm::Status::kOkCompleted); }

    quint64 _content = 0;
    qint64 _clusterTimecode = 0;
};

// True only if the parser got through all the bytes. After a failure, result keeps what was
// collected up to that point.
bool parse(const QByteArray &bytes, ReadBack *result)
{
    webm::BufferReader reader(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    webm::WebmParser parser;
    return parser.Feed(result, &reader).completed_ok();
}

// Rounding and colours outside the RGB range can take the conversion slightly past either end, and
// qRgb would keep just the low eight bits.
int clampByte(int value)
{
    return std::clamp(value, 0, 255);
}

// The decoder's picture back in RGB (BT.601, studio range).
QImage toRgb(const vpx_image_t &image)
{
    QImage picture(int(image.d_w), int(image.d_h), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        // Rows are found by the stride, since the decoder may pad them beyond the picture's width.
        // Colour is stored at half size both ways: the pixels (4, 6), (5, 6), (4, 7) and (5, 7)
        // share the sample at (2, 3).
        const std::uint8_t *lumaRow = image.planes[VPX_PLANE_Y] + y * image.stride[VPX_PLANE_Y];
        const std::uint8_t *uRow = image.planes[VPX_PLANE_U] + (y / 2) * image.stride[VPX_PLANE_U];
        const std::uint8_t *vRow = image.planes[VPX_PLANE_V] + (y / 2) * image.stride[VPX_PLANE_V];
        for (int x = 0; x < picture.width(); ++x) {
            // Integer arithmetic scaled by 256, where adding 128 before the shift rounds. Red
            // stored as 81, 90, 240 gives c = 19370, d = -38 and e = 112, which comes to 255, 0
            // and -1; the clamp turns the -1 into 0.
            const int c = 298 * (lumaRow[x] - 16);
            const int d = uRow[x / 2] - 128;
            const int e = vRow[x / 2] - 128;
            picture.setPixel(x, y,
                             qRgb(clampByte((c + 409 * e + 128) >> 8),
                                  clampByte((c - 100 * d - 208 * e + 128) >> 8),
                                  clampByte((c + 516 * d + 128) >> 8)));
        }
    }
    return picture;
}

// Decodes every block in order, as a player does, and gives back the pictures.
QList<QImage> decode(const std::vector<ReadBack::Block> &blocks)
{
    // Errors are not reported apart: a decoder that does not start gives an empty list, and a bad
    // block ends the list early. Callers notice by comparing the number of pictures with the
    // number of frames.
    QList<QImage> pictures;
    vpx_codec_ctx_t decoder {};
    if (vpx_codec_dec_init(&decoder, vpx_codec_vp9_dx(), nullptr, 0) != VPX_CODEC_OK)
        return pictures;
    for (const ReadBack::Block &block : blocks) {
        if (vpx_codec_decode(&decoder, block.data.data(), unsigned(block.data.size()), nullptr, 0)
            != VPX_CODEC_OK)
            break;
        // Starts at null for each block, which asks for the first picture of that block. The
        // images belong to the decoder and last only until its next call, so toRgb copies them at
        // once.
        vpx_codec_iter_t iterator = nullptr;
        while (const vpx_image_t *image = vpx_codec_get_frame(&decoder, &iterator))
            pictures.append(toRgb(*image));
    }
    vpx_codec_destroy(&decoder);
    return pictures;
}

// The mean difference of the channels, and the largest at the players' centres. Halving the
// colour resolution alone blurs the sharp edges of the players by a few levels on average.
struct Difference
{
    double mean = 0;
    int atPlayers = 0;
};

// Expects decoded to be at least as large as source, and frame to be the number source was drawn
// with, as the players' places are worked out from it.
Difference difference(const QImage &decoded, const QImage &source, const BoardFrames &board,
                      int frame)
{
    Difference result;
    qint64 sum = 0;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb a = decoded.pixel(x, y);
            const QRgb b = source.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                + std::abs(qBlue(a) - qBlue(b));
        }
    }
    // Divided by the number of channel values, so the mean is in levels from 0 to 255: each
    // channel off by 2 gives 2.
    result.mean = double(sum) / (3.0 * source.width() * source.height());
    for (int player = 0; player < board.players; ++player) {
        const QPoint centre = board.player(player, frame).toPoint();
        // Players may walk off the picture. At 320 x 240, player 20 of frame 0 has its centre at a
        // height of about 243, below the last row.
        if (!source.rect().contains(centre))
            continue;
        const QRgb a = decoded.pixel(centre);
        const QRgb b = source.pixel(centre);
        result.atPlayers
            = std::max({ result.atPlayers, std::abs(qRed(a) - qRed(b)),
                         std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) });
    }
    return result;
}

} // namespace

class WebmWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void readsBackFrameByFrame_data();
    void readsBackFrameByFrame();
    void qualityTradesBytesForFidelity();
    void cancelLeavesNoFile();
    void refusesWhatItCannotWrite_data();
    void refusesWhatItCannotWrite();

private:
    QTemporaryDir _folder;
};

void WebmWriterTest::readsBackFrameByFrame_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("framesPerSecond");
    QTest::addColumn<QList<int>>("durations");
    QTest::addColumn<int>("threads");
    // How many key frames the file should have, which is also the number of clusters and cues.
    QTest::addColumn<int>("keyFrames");
    QTest::newRow("30 per second, one core") << QSize(320, 240) << 30 << QList<int>(8, 0) << 1 << 1;
    // The frames start at 0, 1000, 1040, 1080, 3080 and 3095 ms and end at 3135, short of five
    // seconds, so one key frame is enough.
    QTest::newRow("all cores, durations of its own")
        << QSize(640, 360) << 25 << QList<int> { 1000, 40, 0, 2000, 15, 0 } << 0 << 1;
    // Two frames a second and a key frame every five seconds: two clusters to seek to.
    QTest::newRow("long enough for two key frames")
        << QSize(160, 96) << 2 << QList<int>(14, 0) << 1 << 2;
}

void WebmWriterTest::readsBackFrameByFrame()
{
    QFETCH(QSize, size);
    QFETCH(int, framesPerSecond);
    QFETCH(QList<int>, durations);
    QFETCH(int, threads);
    QFETCH(int, keyFrames);
    const BoardFrames board { size };
    const QString path = _folder.filePath(QStringLiteral("play.webm"));
    WebmWriter writer(path);
    writer.setThreads(threads);
    QVERIFY2(writer.begin(size, framesPerSecond), qPrintable(writer.errorString()));
    QList<QImage> sources;
    QList<qint64> starts;
    double elapsedMs = 0;
    for (int i = 0; i < durations.size(); ++i) {
        sources.append(board.frame(i).convertToFormat(QImage::Format_RGB32));
        // The running sum is rounded, not each length: at 30 per second the starts are 0, 33, 67
        // and 100, where adding up lengths of 33 would give 99.
        starts.append(std::llround(elapsedMs));
        elapsedMs += durations[i] > 0 ? durations[i] : 1000.0 / framesPerSecond;
        QVERIFY2(writer.addFrame(board.frame(i), durations[i]), qPrintable(writer.errorString()));
    }
    QCOMPARE(writer.framesAdded(), durations.size());
    QVERIFY2(writer.finish(), qPrintable(writer.errorString()));

    ReadBack file;
    QVERIFY(parse(pitchnote::testing::bytesOf(path), &file));
    QCOMPARE(file.codec, std::string("V_VP9"));
    QCOMPARE(file.size, size);
    QCOMPARE(file.timecodeScale, quint64(1000000));
    // The duration includes the time the last frame stays up: eight frames at 30 per second last
    // 266.7 ms, written as 267.
    QCOMPARE(file.durationMs, double(std::llround(elapsedMs)));
    QCOMPARE(int(file.blocks.size()), sources.size());
    int keys = 0;
    for (int i = 0; i < sources.size(); ++i) {
        QCOMPARE(file.blocks[std::size_t(i)].timecodeMs, starts[i]);
        keys += file.blocks[std::size_t(i)].keyFrame ? 1 : 0;
    }
    // A decoder can start only at a key frame, so the first block has to be one.
    QVERIFY(file.blocks.front().keyFrame);
    QCOMPARE(keys, keyFrames);
    // Each key frame opens a cluster, and the cues lead to them.
    QCOMPARE(file.cues, file.clusters);
    QCOMPARE(int(file.cues.size()), keyFrames);

    const QList<QImage> decoded = decode(file.blocks);
    QCOMPARE(decoded.size(), sources.size());
    // The last frame is the telling one: it is coded from the frames before it, so errors that
    // build up would show there.
    for (const int frame : { 0, int(sources.size()) - 1 }) {
        QCOMPARE(decoded[frame].size(), size);
        const Difference off = difference(decoded[frame], sources[frame], board, frame);
        QVERIFY2(off.mean < 5 && off.atPlayers <= 24,
                 qPrintable(QStringLiteral("frame %1: %2 on average, %3 at a player")
                                .arg(frame)
                                .arg(off.mean)
                                .arg(off.atPlayers)));
    }
}

void WebmWriterTest::qualityTradesBytesForFidelity()
{
    const BoardFrames board { QSize(320, 240) };
    constexpr int FRAMES = 6;
    // Writes the same six frames at the given quality and returns the size in bytes, or -1 when
    // finishing, parsing or decoding fails. meanError is set only on success, and it describes the
    // last frame.
    const auto write = [&board](int quality, double *meanError) {
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        WebmWriter writer(&bytes);
        writer.setQuality(quality);
        writer.begin(board.size, 30);
        for (int i = 0; i < FRAMES; ++i)
            writer.addFrame(board.frame(i));
        ReadBack file;
        if (!writer.finish() || !parse(bytes.data(), &file))
            return qint64(-1);
        const QList<QImage> decoded = decode(file.blocks);
        if (decoded.size() != FRAMES)
            return qint64(-1);
        const QImage last = board.frame(FRAMES - 1).convertToFormat(QImage::Format_RGB32);
        *meanError = difference(decoded.back(), last, board, FRAMES - 1).mean;
        return bytes.size();
    };
    double lowError = 0;
    double highError = 0;
    const qint64 low = write(10, &lowError);
    const qint64 high = write(90, &highError);
    // Checked before the errors are compared, because after a failed write they would still be at
    // their starting zero.
    QVERIFY(low > 0 && high > 0);
    QVERIFY2(high > 2 * low, qPrintable(QStringLiteral("%1 and %2 bytes").arg(low).arg(high)));
    QVERIFY2(highError < lowError,
             qPrintable(QStringLiteral("%1 and %2").arg(lowError).arg(highError)));
}

void WebmWriterTest::cancelLeavesNoFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cancelled.webm"));
    const BoardFrames board { QSize(160, 96) };
    WebmWriter writer(path);
    QVERIFY(writer.begin(board.size, 10));
    QVERIFY(writer.addFrame(board.frame(0)));
    QVERIFY(writer.addFrame(board.frame(1)));
    writer.cancel();
    // The refused frame must not be counted either, so framesAdded stays at 2 below.
    QVERIFY(!writer.addFrame(board.frame(2)));
    QVERIFY(!writer.finish());
    QCOMPARE(writer.framesAdded(), 2);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void WebmWriterTest::refusesWhatItCannotWrite_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("error");
    QTest::newRow("odd width") << QSize(321, 240) << "odd.webm"
                               << "A WebM video needs an even width and height, not 321 x 240";
    QTest::newRow("odd height") << QSize(320, 1) << "odd.webm"
                                << "A WebM video needs an even width and height, not 320 x 1";
    // The test puts the full path in for %1. The size is fine here, so it is the missing folder
    // that makes begin fail, before any frame is added.
    QTest::newRow("no such folder") << QSize(320, 240) << "missing/play.webm"
                                    << "Cannot write %1: ";
}

void WebmWriterTest::refusesWhatItCannotWrite()
{
    QFETCH(QSize, size);
    QFETCH(QString, fileName);
    QFETCH(QString, error);
    QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    WebmWriter writer(path);
    QVERIFY(!writer.begin(size, 30));
    // The message names the file and, after a colon, the system's reason.
    const QString expected = error.contains(QLatin1String("%1")) ? error.arg(path) : error;
    QVERIFY2(writer.errorString().startsWith(expected), qPrintable(writer.errorString()));
    // For a message that ends in a colon, something has to follow it; the messages about odd sizes
    // are exempt.
    QVERIFY(!expected.endsWith(QLatin1String(": "))
            || writer.errorString().size() > expected.size());
    // Folders are listed as well, so creating the missing one would also count as leaving
    // something behind.
    QCOMPARE(QDir(folder.path())
                 .entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList());
}

QTEST_GUILESS_MAIN(WebmWriterTest)
#include "tst_webmwriter.moc"
