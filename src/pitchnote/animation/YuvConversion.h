#pragma once

#include <QImage>

struct vpx_image;

namespace pitchnote::animation {

// Turns a frame into the VP9 encoder's colours: BT.601 at studio range, colour at half the
// resolution (4:2:0), each colour sample the mean of its four pixels.
class YuvConversion
{
public:
    YuvConversion() = delete;

    // Fewer rows than this are not worth a thread of their own.
    static constexpr int MIN_BAND_ROW_PAIRS = 32;

    // The frame (32-bit pixels, alpha ignored) and the I420 picture have the same even size; the
    // frame is cut into bands of rows converted side by side on up to the threads given.
    static void fill(const QImage &frame, vpx_image *image, int threads);
};

} // namespace pitchnote::animation
