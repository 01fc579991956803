// Plays written as animations: a 30-frame GIF of a phone's board and a 10-second 720p WebM,
// each beside its library doing the same work the plain way (giflib with a palette for every
// frame, libvpx on frames already in its own colours).
#include "BenchApp.h"
#include "animation/BoardFrames.h"
#include "pitchnote/animation/GifWriter.h"
#include "pitchnote/animation/WebmWriter.h"
#include "pitchnote/animation/YuvConversion.h"

#include <QBuffer>
#include <QImage>
#include <QThread>

#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <sched.h>
#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

#include <optional>
#include <vector>

using pitchnote::animation::GifWriter;
using pitchnote::animation::WebmWriter;
using pitchnote::animation::YuvConversion;
using pitchnote::testing::BoardFrames;

namespace {

constexpr QSize GIF_SIZE(600, 860);
constexpr int GIF_FRAMES = 30;
constexpr int GIF_FPS = 15;
constexpr QSize VIDEO_SIZE(1280, 720);
constexpr int VIDEO_FPS = 30;
// 300 frames, made from only 30 drawings.
constexpr int VIDEO_FRAMES = 10 * VIDEO_FPS;
// Frames drawn for the video, played forward and back so the players never stop.
constexpr int VIDEO_DRAWN = 30;

// Keeps the calling thread (and the threads it starts) on one processor while it lives.
class OneCore
{
public:
    // Picks the lowest-numbered processor the thread is already allowed on, not simply processor
    // 0, which a container or taskset may have excluded; asking for that one alone would fail.
    OneCore()
    {
        sched_getaffinity(0, sizeof _before, &_before);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &_before)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        sched_setaffinity(0, sizeof one, &one);
    }
    // Restores the mask of the calling thread only, so the object has to be destroyed on the
    // thread that made it.
    ~OneCore() { sched_setaffinity(0, sizeof _before, &_before); }
    // A copy would put the old mask back a second time, possibly while another pin is meant to
    // hold.
    OneCore(const OneCore &) = delete;
    OneCore &operator=(const OneCore &) = delete;

private:
    cpu_set_t _before {};
};

// Drawn on the first call and kept for the rest of the run, so both GIF benchmarks encode
// identical pictures. Callers fetch them before their timed loop, which keeps the drawing out of
// the figures.
const std::vector<QImage> &gifFrames()
{
    static const std::vector<QImage> frames = [] {
        const BoardFrames board { GIF_SIZE };
        std::vector<QImage> drawn;
        for (int i = 0; i < GIF_FRAMES; ++i)
            drawn.push_back(board.frame(i));
        return drawn;
    }();
    return frames;
}

const std::vector<QImage> &videoFrames()
{
    static const std::vector<QImage> frames = [] {
        const BoardFrames board { VIDEO_SIZE };
        std::vector<QImage> drawn;
        for (int i = 0; i < VIDEO_DRAWN; ++i)
            drawn.push_back(board.frame(i));
        return drawn;
    }();
    return frames;
}

// Maps a non-negative index onto a forward and backward pass of 60 frames: 29 and 30 both give
// drawing 29, 31 gives 28, 59 gives 0, and 60 starts again at 0. Consecutive frames are thus the
// same or neighbouring drawings, with no jump where the sequence repeats.
const QImage &videoFrame(int index)
{
    const int period = 2 * VIDEO_DRAWN;
    const int at = index % period;
    return videoFrames()[std::size_t(at < VIDEO_DRAWN ? at : period - 1 - at)];
}

void BM_GifPlay(benchmark::State &state)
{
    const OneCore oneCore;
    const auto &frames = gifFrames();
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        GifWriter writer(&out);
        // As a play would: the board's colours, and the first and last steps as samples.
        writer.setPalette(BoardFrames::colours(), { frames.front(), frames.back() });
        writer.begin(GIF_SIZE, GIF_FPS);
        for (const QImage &frame : frames)
            writer.addFrame(frame);
        if (!writer.finish())
            state.SkipWithError(qPrintable(writer.errorString()));
        // Read after finish, so the size is that of the completed file; the counter shows the last
        // iteration's.
        bytes = out.size();
    }
    state.counters["KB"] = double(bytes) / 1024;
}
BENCHMARK(BM_GifPlay)->Unit(benchmark::kMillisecond)->UseRealTime();

// giflib's output callback: UserData is the QByteArray given to EGifOpen. The full length is
// returned because giflib takes a smaller count as a failed write.
int appendBytes(GifFileType *gif, const GifByteType *bytes, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), length);
    return length;
}

// giflib the plain way: every frame whole, with a palette cut from that frame alone.
void BM_GifBaselinePalettePerFrame(benchmark::State &state)
{
    const OneCore oneCore;
    const auto &frames = gifFrames();
    const int pixels = GIF_SIZE.width() * GIF_SIZE.height();
    const auto planeSize = std::size_t(pixels);
    // Allocated once outside the timed loop and overwritten by each frame.
    std::vector<GifByteType> red(planeSize), green(planeSize), blue(planeSize), indices(planeSize);
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray out;
        int error = 0;
        GifFileType *gif = EGifOpen(&out, appendBytes, &error);
        // Must come before the screen descriptor, which writes the version header; the graphics
        // control blocks below belong to GIF89a.
        EGifSetGifVersion(gif, true);
        EGifPutScreenDesc(gif, GIF_SIZE.width(), GIF_SIZE.height(), 8, 0, nullptr);
        for (const QImage &frame : frames) {
            const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
            // RGB32 takes four bytes a pixel, so rows have no padding and the whole picture can be
            // read as one flat array of 600 x 860 pixels.
            const auto *data = reinterpret_cast<const QRgb *>(rgb.constBits());
            for (int i = 0; i < pixels; ++i) {
                red[std::size_t(i)] = GifByteType(qRed(data[i]));
                green[std::size_t(i)] = GifByteType(qGreen(data[i]));
                blue[std::size_t(i)] = GifByteType(qBlue(data[i]));
            }
            // Reset for each frame, as GifQuantizeBuffer overwrites it with the number of colours
            // it used. The map below is still made with 256 entries, since giflib accepts only
            // powers of two.
            int colours = 256;
            GifColorType palette[256];
            GifQuantizeBuffer(unsigned(GIF_SIZE.width()), unsigned(GIF_SIZE.height()), &colours,
                              red.data(), green.data(), blue.data(), indices.data(), palette);
            ColorMapObject *map = GifMakeMapObject(256, palette);
            // The delay counts hundredths of a second in whole numbers: 100 / 15 gives 6.
            GraphicsControlBlock control { DISPOSE_DO_NOT, false, 100 / GIF_FPS,
                                           NO_TRANSPARENT_COLOR };
            GifByteType extension[4];
            EGifGCBToExtension(&control, extension);
            // A graphics control block applies to the image that follows it, so it goes out before
            // the descriptor.
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
            EGifPutImageDesc(gif, 0, 0, GIF_SIZE.width(), GIF_SIZE.height(), false, map);
            for (int y = 0; y < GIF_SIZE.height(); ++y)
                EGifPutLine(gif, indices.data() + std::size_t(y) * std::size_t(GIF_SIZE.width()),
                            GIF_SIZE.width());
            GifFreeMapObject(map);
        }
        EGifCloseFile(gif, &error);
        bytes = out.size();
    }
    state.counters["KB"] = double(bytes) / 1024;
}
BENCHMARK(BM_GifBaselinePalettePerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The argument is the writer's threads: 1, or 0 for all cores.
void BM_WebmPlay(benchmark::State &state)
{
    const int threads = int(state.range(0));
    // Holds the pin only for the single-threaded case; with 0 it stays empty and the threads may
    // spread over the processors.
    std::optional<OneCore> oneCore;
    if (threads == 1)
        oneCore.emplace();
    // Called for its effect alone: the pictures are drawn now, not inside the first timed
    // iteration.
    videoFrames();
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        WebmWriter writer(&out);
        writer.setThreads(threads);
        writer.begin(VIDEO_SIZE, VIDEO_FPS);
        for (int i = 0; i < VIDEO_FRAMES; ++i)
            writer.addFrame(videoFrame(i));
        if (!writer.finish())
            state.SkipWithError(qPrintable(writer.errorString()));
        bytes = out.size();
    }
    state.counters["KB"] = double(bytes) / 1024;
}
// Measured in wall time, because the CPU time of the calling thread would leave out what other
// threads do.
BENCHMARK(BM_WebmPlay)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// libvpx alone, with the writer's settings, on the same frames already in its colours; the argument
// is the threads as for the writer.
void BM_WebmBaselineEncoderOnly(benchmark::State &state)
{
    const bool allCores = state.range(0) == 0;
    std::optional<OneCore> oneCore;
    if (!allCores)
        oneCore.emplace();
    // Converted once before timing starts, so the loop measures the encoder alone. The images are
    // reused by every iteration and freed only after the last.
    std::vector<vpx_image_t *> images;
    for (int i = 0; i < VIDEO_DRAWN; ++i) {
        vpx_image_t *image = vpx_img_alloc(nullptr, VPX_IMG_FMT_I420, unsigned(VIDEO_SIZE.width()),
                                           unsigned(VIDEO_SIZE.height()), 1);
        YuvConversion::fill(videoFrames()[std::size_t(i)], image, 1);
        images.push_back(image);
    }
    qint64 bytes = 0;
    for (auto _ : state) {
        vpx_codec_enc_cfg_t config {};
        vpx_codec_enc_config_default(vpx_codec_vp9_cx(), &config, 0);
        config.g_w = unsigned(VIDEO_SIZE.width());
        config.g_h = unsigned(VIDEO_SIZE.height());
        // Timestamps are in milliseconds: frames 0 to 3 fall at 0, 33, 66 and 100.
        config.g_timebase = { 1, 1000 };
        config.g_threads = allCores ? unsigned(QThread::idealThreadCount()) : 1;
        // No look-ahead, so the encoder does not hold frames back to study later ones.
        config.g_lag_in_frames = 0;
        config.rc_end_usage = VPX_Q;
        config.kf_max_dist = unsigned(WebmWriter::KEY_FRAME_SECONDS * VIDEO_FPS);
        vpx_codec_ctx_t codec {};
        vpx_codec_enc_init(&codec, vpx_codec_vp9_cx(), &config, 0);
        vpx_codec_control(&codec, VP8E_SET_CPUUSED, WebmWriter::ENCODER_SPEED);
        // The level of the writer's default quality.
        vpx_codec_control(&codec, VP8E_SET_CQ_LEVEL, 18u);
        // Four tiles of 320 pixels, rows in parallel, as the writer has on all cores.
        vpx_codec_control(&codec, VP9E_SET_TILE_COLUMNS, allCores ? 2 : 0);
        vpx_codec_control(&codec, VP9E_SET_ROW_MT, allCores ? 1 : 0);
        // Cleared per iteration, so the counter describes one stream. It sums bare frame packets,
        // without any container around them.
        bytes = 0;
        // One pass more than there are frames: the last hands over a null image, which tells
        // libvpx to flush what it still holds. The index folds forward and back as in videoFrame,
        // so both benchmarks see the same sequence.
        for (int i = 0; i <= VIDEO_FRAMES; ++i) {
            const int at = i % (2 * VIDEO_DRAWN);
            const vpx_image_t *image = i == VIDEO_FRAMES
                ? nullptr
                : images[std::size_t(at < VIDEO_DRAWN ? at : 2 * VIDEO_DRAWN - 1 - at)];
            vpx_codec_encode(&codec, image, i * 1000 / VIDEO_FPS, 1000 / VIDEO_FPS, 0,
                             VPX_DL_REALTIME);
            // A null iterator starts the packet list of this encode call; one call may yield no
            // packet or several, hence the loop.
            vpx_codec_iter_t iterator = nullptr;
            while (const vpx_codec_cx_pkt_t *packet = vpx_codec_get_cx_data(&codec, &iterator)) {
                if (packet->kind == VPX_CODEC_CX_FRAME_PKT)
                    bytes += qint64(packet->data.frame.sz);
            }
        }
        vpx_codec_destroy(&codec);
    }
    for (vpx_image_t *image : images)
        vpx_img_free(image);
    state.counters["KB"] = double(bytes) / 1024;
}
BENCHMARK(BM_WebmBaselineEncoderOnly)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The benchmarks register themselves during static initialisation, but their pictures are drawn
// only when they run, by which time runBenchmarks has created the QApplication.
int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv);
}
