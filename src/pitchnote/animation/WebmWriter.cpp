/*
 * Encodes frames as VP9 with libvpx and collects the packets in a WebmMuxer. start sets up the
 * encoder, one reusable picture and the muxer; encode converts each frame into that picture and
 * passes it on. Nothing reaches the target until end has flushed the encoder and written the
 * finished file in one go. The encoder and the muxer both count in milliseconds, so packet times
 * need no conversion.
 */
#include "pitchnote/animation/WebmWriter.h"

#include "pitchnote/animation/YuvConversion.h"

#include <QThread>

#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

#include <algorithm>
#include <cmath>

namespace pitchnote::animation {

namespace {

// The constant quality levels that the quality from 0 to 100 spans (VP9's best is 0).
constexpr int WORST_LEVEL = 60;
constexpr int BEST_LEVEL = 4;
// Tile columns (as a power of two) let threads share a frame; VP9 wants them 256 pixels wide.
constexpr int MIN_TILE_WIDTH = 256;
constexpr int MAX_TILE_COLUMNS_LOG2 = 6;
constexpr int MS_PER_SECOND = 1000;

// Doubles the columns while each stays at least MIN_TILE_WIDTH wide: a width of 1280 gives 2, four
// tiles of 320 pixels, and below 512 the answer is 0.
int tileColumnsLog2(int width)
{
    int columns = 0;
    while (columns < MAX_TILE_COLUMNS_LOG2 && (width >> (columns + 1)) >= MIN_TILE_WIDTH)
        ++columns;
    return columns;
}

} // namespace

// Destroying a context that never started is refused harmlessly.
void WebmWriter::CodecCloser::operator()(vpx_codec_ctx *codec) const
{
    // Destroying releases what the encoder holds inside the context; the struct itself came from
    // new in start and is deleted separately.
    vpx_codec_destroy(codec);
    delete codec;
}

void WebmWriter::ImageFreer::operator()(vpx_image *image) const
{
    vpx_img_free(image);
}

WebmWriter::WebmWriter(const QString &fileName)
    : AnimationWriter(fileName)
{
}

WebmWriter::WebmWriter(QIODevice *device)
    : AnimationWriter(device)
{
}

// An unfinished writer's encoder goes with its members; the target drops what it got.
WebmWriter::~WebmWriter() = default;

void WebmWriter::setQuality(int quality)
{
    _quality = std::clamp(quality, 0, 100);
}

void WebmWriter::setThreads(int threads)
{
    _threads = std::max(threads, 0);
}

QString WebmWriter::sizeProblem(const QSize &size) const
{
    // An empty string means the size will do. The conversion reads columns and rows in pairs, so
    // an odd height would make it read a row past the end.
    if (size.width() % 2 == 0 && size.height() % 2 == 0)
        return {};
    return QStringLiteral("A WebM video needs an even width and height, not %1 x %2")
        .arg(size.width())
        .arg(size.height());
}

bool WebmWriter::start(const QSize &size, int framesPerSecond)
{
    vpx_codec_iface_t *const vp9 = vpx_codec_vp9_cx();
    vpx_codec_enc_cfg_t config {};
    if (vpx_codec_enc_config_default(vp9, &config, 0) != VPX_CODEC_OK)
        return fail(QStringLiteral("Cannot set up the VP9 encoder"));
    const int threads = _threads > 0 ? _threads : std::max(QThread::idealThreadCount(), 1);
    _encoderThreads = threads;
    config.g_w = unsigned(size.width());
    config.g_h = unsigned(size.height());
    config.g_timebase = { 1, MS_PER_SECOND };
    config.g_threads = unsigned(threads);
    // Without lookahead the encoder does not have to hold frames back to plan later ones.
    config.g_lag_in_frames = 0;
    // Constant quality: the level set further down steers the encoder, not a bitrate.
    config.rc_end_usage = VPX_Q;
    config.kf_mode = VPX_KF_AUTO;
    // The distance is in frames: 5 seconds at 25 frames a second make 125.
    config.kf_max_dist = unsigned(KEY_FRAME_SECONDS * framesPerSecond);

    // Held locally until set-up is done, so each early return destroys it and leaves _codec alone.
    auto codec = std::unique_ptr<vpx_codec_ctx, CodecCloser>(new vpx_codec_ctx_t {});
    if (vpx_codec_enc_init(codec.get(), vp9, &config, 0) != VPX_CODEC_OK)
        return fail(QStringLiteral("Cannot start the VP9 encoder"));
    // A higher quality means a lower level: 0 gives 60, 75 gives 60 - 42 = 18 and 100 gives 4.
    const auto level
        = unsigned(std::lround(WORST_LEVEL - (WORST_LEVEL - BEST_LEVEL) * _quality / 100.0));
    if (vpx_codec_control(codec.get(), VP8E_SET_CPUUSED, ENCODER_SPEED) != VPX_CODEC_OK
        || vpx_codec_control(codec.get(), VP8E_SET_CQ_LEVEL, level) != VPX_CODEC_OK
        || vpx_codec_control(codec.get(), VP9E_SET_TILE_COLUMNS,
                             threads > 1 ? tileColumnsLog2(size.width()) : 0)
            != VPX_CODEC_OK
        || vpx_codec_control(codec.get(), VP9E_SET_ROW_MT, threads > 1 ? 1 : 0) != VPX_CODEC_OK)
        return fail(QStringLiteral("Cannot set up the VP9 encoder"));

    _image.reset(vpx_img_alloc(nullptr, VPX_IMG_FMT_I420, config.g_w, config.g_h, 1));
    if (!_image)
        return fail(QStringLiteral("Out of memory for a %1 x %2 video")
                        .arg(size.width())
                        .arg(size.height()));
    _codec = std::move(codec);
    _muxer.emplace(size);
    _endMs = 0;
    return true;
}

bool WebmWriter::encode(const QImage &frame, double startMs, double endMs)
{
    YuvConversion::fill(frame, _image.get(), _encoderThreads);
    const qint64 start = std::llround(startMs);
    // libvpx refuses a picture with no duration, so one that rounds to nothing gets 1 ms: from
    // 10.2 to 10.4 ms becomes 10 to 11.
    _endMs = std::max(std::llround(endMs), start + 1);
    return pass(_image.get(), start, _endMs - start);
}

bool WebmWriter::end()
{
    // A null picture makes the encoder give out what it still holds, which must reach the muxer
    // before finish.
    if (!pass(nullptr, 0, 0))
        return false;
    const QByteArray file = _muxer->finish(_endMs);
    // The file is complete, so the encoder and its picture are freed before the write.
    drop();
    return target().write(file.constData(), file.size()) || fail(target().errorString());
}

void WebmWriter::drop()
{
    _codec.reset();
    _image.reset();
    _muxer.reset();
}

bool WebmWriter::pass(const vpx_image *image, qint64 timecodeMs, qint64 durationMs)
{
    if (vpx_codec_encode(_codec.get(), image, timecodeMs, (unsigned long)durationMs, 0,
                         VPX_DL_REALTIME)
        != VPX_CODEC_OK)
        return codecFailed("encode a frame");
    // Packets point into the encoder's memory and last until its next call, so all are drained
    // here and addFrame copies them.
    vpx_codec_iter_t iterator = nullptr;
    while (const vpx_codec_cx_pkt_t *packet = vpx_codec_get_cx_data(_codec.get(), &iterator)) {
        // Other packet kinds, such as statistics, carry no video data.
        if (packet->kind != VPX_CODEC_CX_FRAME_PKT)
            continue;
        const auto *data = static_cast<const char *>(packet->data.frame.buf);
        _muxer->addFrame(QByteArrayView(data, qsizetype(packet->data.frame.sz)),
                         packet->data.frame.pts,
                         (packet->data.frame.flags & VPX_FRAME_IS_KEY) != 0);
    }
    return true;
}

bool WebmWriter::codecFailed(const char *what)
{
    // The detail can be null; the general message then takes its place. Both are read from the
    // codec, so it must still exist here.
    const char *detail = vpx_codec_error_detail(_codec.get());
    return fail(QStringLiteral("The VP9 encoder could not %1: %2")
                    .arg(QLatin1String(what),
                         QString::fromUtf8(detail ? detail : vpx_codec_error(_codec.get()))));
}

} // namespace pitchnote::animation
