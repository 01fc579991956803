/*
 * Converts a 32-bit RGB frame into the three planes of an I420 picture, with full-size luma and
 * colour at half size both ways. fill cuts the frame into horizontal bands and converts them in
 * parallel, the first on the calling thread. Bands consist of whole row pairs, so no two threads
 * write the same row of any plane and no locking is needed.
 */
#include "pitchnote/animation/YuvConversion.h"

#include <vpx/vpx_image.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

namespace pitchnote::animation {

namespace {

// BT.601 at studio range, in 8.8 fixed point.
std::uint8_t luma(int red, int green, int blue)
{
    // The weights add up to 220, so black gives 16 and white 219 + 16 = 235.
    return std::uint8_t(((66 * red + 129 * green + 25 * blue + 128) >> 8) + 16);
}

std::uint8_t blueDifference(int red, int green, int blue)
{
    // The weights cancel out, so any grey gives 128; pure blue gives 112 + 128 = 240.
    return std::uint8_t(((-38 * red - 74 * green + 112 * blue + 128) >> 8) + 128);
}

std::uint8_t redDifference(int red, int green, int blue)
{
    return std::uint8_t(((112 * red - 94 * green - 18 * blue + 128) >> 8) + 128);
}

void toLuma(const QRgb *row, std::uint8_t *out, int width)
{
    for (int x = 0; x < width; ++x)
        out[x] = luma(qRed(row[x]), qGreen(row[x]), qBlue(row[x]));
}

// Fills rows [firstRow, endRow) of the encoder's picture from a frame of the same, even size;
// both rows are even. Each colour sample is the mean of its four pixels.
void toYuv(const QImage &frame, vpx_image_t *image, int firstRow, int endRow)
{
    const int width = frame.width();
    for (int y = firstRow; y < endRow; y += 2) {
        const auto *top = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        const auto *bottom = reinterpret_cast<const QRgb *>(frame.constScanLine(y + 1));
        // Rows are found by stride, which may be larger than the width.
        std::uint8_t *lumaTop = image->planes[VPX_PLANE_Y] + y * image->stride[VPX_PLANE_Y];
        toLuma(top, lumaTop, width);
        toLuma(bottom, lumaTop + image->stride[VPX_PLANE_Y], width);
        std::uint8_t *u = image->planes[VPX_PLANE_U] + (y / 2) * image->stride[VPX_PLANE_U];
        std::uint8_t *v = image->planes[VPX_PLANE_V] + (y / 2) * image->stride[VPX_PLANE_V];
        for (int x = 0; x < width / 2; ++x) {
            const QRgb a = top[2 * x];
            const QRgb b = top[2 * x + 1];
            const QRgb c = bottom[2 * x];
            const QRgb d = bottom[2 * x + 1];
            // Adding 2 rounds the mean to nearest: 10, 10, 11 and 11 give 11.
            const int red = (qRed(a) + qRed(b) + qRed(c) + qRed(d) + 2) >> 2;
            const int green = (qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d) + 2) >> 2;
            const int blue = (qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d) + 2) >> 2;
            u[x] = blueDifference(red, green, blue);
            v[x] = redDifference(red, green, blue);
        }
    }
}

} // namespace

void YuvConversion::fill(const QImage &frame, vpx_image *image, int threads)
{
    const int pairs = frame.height() / 2;
    // A frame too small for one full band still gets one.
    const int bands = std::clamp(pairs / MIN_BAND_ROW_PAIRS, 1, std::max(threads, 1));
    std::vector<std::thread> workers;
    for (int band = 1; band < bands; ++band) {
        // Neighbouring bands compute their shared edge alike, so no rows are skipped or done
        // twice: 540 pairs in 7 bands put band 1 at rows 154 to 307.
        workers.emplace_back(toYuv, std::cref(frame), image, 2 * (pairs * band / bands),
                             2 * (pairs * (band + 1) / bands));
    }
    toYuv(frame, image, 0, 2 * (pairs / bands));
    // The workers borrow frame and image, so all must finish before returning.
    for (std::thread &worker : workers)
        worker.join();
}

} // namespace pitchnote::animation
