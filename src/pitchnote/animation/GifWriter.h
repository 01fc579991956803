#pragma once

#include "pitchnote/animation/AnimationWriter.h"
#include "pitchnote/animation/GifPalette.h"

#include <QList>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <memory>
#include <vector>

struct GifFileType;

namespace pitchnote::animation {

// An animated GIF that loops forever, in one palette for the whole play. After the first frame
// each frame holds only the rectangle that changed, with the pixels that stayed the same
// transparent; a frame that changes nothing lengthens the one before.
class GifWriter : public AnimationWriter
{
public:
    // The GIF clock counts hundredths of a second.
    static constexpr double MS_PER_TICK = 10;
    static constexpr int MAX_DELAY_TICKS = 65535;
    // Unchanged pixels between changed ones on a row are written as their colours up to this
    // many in a row, beyond as transparency.
    static constexpr int MAX_FILLED_GAP = 64;

    explicit GifWriter(const QString &fileName);
    explicit GifWriter(QIODevice *device);
    ~GifWriter() override;

    // Before begin: the colours to keep exact, and frames to choose the rest of the palette
    // from (the first frame when none are given).
    void setPalette(const QList<QRgb> &fixedColours, const QList<QImage> &samples = {});

protected:
    bool start(const QSize &size, int framesPerSecond) override;
    bool encode(const QImage &frame, double startMs, double endMs) override;
    bool end() override;
    void drop() override;

private:
    struct GifCloser
    {
        void operator()(GifFileType *gif) const;
    };

    // A frame is written once the next one shows whether it lasts longer.
    struct PendingFrame
    {
        QRect rect;
        std::vector<std::uint8_t> pixels;
        double endMs = 0;
        bool first = false;
    };

    static int output(GifFileType *gif, const std::uint8_t *bytes, int length);
    bool openGif(const QImage &firstFrame);
    QRect changedRect(const QImage &frame) const;
    // Maps the rectangle of the frame into _mapped; false when nothing in it shows.
    bool mapPixels(const QImage &frame, const QRect &rect, bool first);
    bool writePending();
    bool gifFailed(int error);

    QList<QRgb> _fixedColours;
    QList<QImage> _samples;
    QSize _size;
    std::unique_ptr<GifPalette> _palette;
    std::unique_ptr<GifFileType, GifCloser> _gif;
    QImage _previous;
    // The palette index each pixel shows after the frames written so far.
    std::vector<std::uint8_t> _shown;
    PendingFrame _pending;
    std::vector<std::uint8_t> _mapped;
    bool _hasPending = false;
    int _ticksWritten = 0;
};

} // namespace pitchnote::animation
