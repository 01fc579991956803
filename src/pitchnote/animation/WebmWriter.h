#pragma once

#include "pitchnote/animation/AnimationWriter.h"
#include "pitchnote/animation/WebmMuxer.h"

#include <memory>
#include <optional>

struct vpx_codec_ctx;
struct vpx_image;

namespace pitchnote::animation {

// A VP9 video in a WebM file. Frames are turned into the encoder's colours (BT.601, 4:2:0), so
// the width and height must be even.
class WebmWriter : public AnimationWriter
{
public:
    static constexpr int DEFAULT_QUALITY = 75;
    // A key frame at least this often, so that players can seek.
    static constexpr int KEY_FRAME_SECONDS = 5;
    // The encoder's speed: its fastest settings, which boards' flat colours need no more than.
    static constexpr int ENCODER_SPEED = 8;

    explicit WebmWriter(const QString &fileName);
    explicit WebmWriter(QIODevice *device);
    ~WebmWriter() override;

    // From 0 (smallest) to 100 (best), before begin.
    void setQuality(int quality);
    int quality() const { return _quality; }
    // 1 encodes on one core; 0 on all of them. Before begin.
    void setThreads(int threads);
    int threads() const { return _threads; }

protected:
    QString sizeProblem(const QSize &size) const override;
    bool start(const QSize &size, int framesPerSecond) override;
    bool encode(const QImage &frame, double startMs, double endMs) override;
    bool end() override;
    void drop() override;

private:
    struct CodecCloser
    {
        void operator()(vpx_codec_ctx *codec) const;
    };
    struct ImageFreer
    {
        void operator()(vpx_image *image) const;
    };

    // Passes a frame (or nullptr to flush) and muxes what comes out.
    bool pass(const vpx_image *image, qint64 timecodeMs, qint64 durationMs);
    bool codecFailed(const char *what);

    int _quality = DEFAULT_QUALITY;
    int _threads = 1;
    int _encoderThreads = 1;
    std::unique_ptr<vpx_codec_ctx, CodecCloser> _codec;
    std::unique_ptr<vpx_image, ImageFreer> _image;
    std::optional<WebmMuxer> _muxer;
    qint64 _endMs = 0;
};

} // namespace pitchnote::animation
