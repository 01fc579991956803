/*
 * Blurs a picture in place with three box passes along each axis, rows before columns. The box
 * widths are chosen per axis from the blur amount, and a running sum makes the cost of a pass
 * independent of its width. A shared counter records the blurs applied.
 */
#include "pitchnote/graphics/Blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pitchnote::graphics {

namespace {

constexpr int PASSES = 3;

// Box widths whose three passes together have the variance of one box of width `amount`.
std::array<int, PASSES> boxWidths(double amount)
{
    std::array<int, PASSES> widths {};
    const double variance = amount * amount / 12.0;
    // Ideal width of each pass, then a mix of the odd widths just below and above it.
    const double ideal = std::sqrt(12.0 * variance / PASSES + 1.0);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    lower = std::max(lower, 1);
    const int upper = lower + 2;
    // Solves for how many passes take the lower width. For amount 10 the ideal is about 5.86, so
    // lower is 5 and upper 7; the count is 1.83, rounded to 2, giving widths 5, 5 and 7.
    const double lowerCount
        = (12.0 * variance - PASSES * lower * lower - 4.0 * PASSES * lower - 3.0 * PASSES)
        / (-4.0 * lower - 4.0);
    const int lowerPasses = int(std::lround(lowerCount));
    for (int pass = 0; pass < PASSES; ++pass)
        widths[pass] = pass < lowerPasses ? lower : upper;
    return widths;
}

// One running-sum box pass over `count` pixels spaced `stride` apart; edges read as transparent.
void boxLine(std::uint32_t *line, int count, int stride, int radius,
             std::vector<std::uint32_t> &copy)
{
    copy.resize(count);
    // The line is overwritten as the box advances, yet pixels leaving the sum must be subtracted
    // with their old values.
    for (int i = 0; i < count; ++i)
        copy[i] = line[i * stride];
    const int width = 2 * radius + 1;
    std::array<int, 4> sum {};
    auto add = [&sum](std::uint32_t pixel, int sign) {
        for (int channel = 0; channel < 4; ++channel)
            sum[channel] += sign * int((pixel >> (8 * channel)) & 0xFF);
    };
    // Primes the sum with the pixels ahead of the first; the loop adds the one at distance radius
    // itself.
    for (int i = 0; i < std::min(radius, count); ++i)
        add(copy[i], 1);
    for (int i = 0; i < count; ++i) {
        if (i + radius < count)
            add(copy[i + radius], 1);
        if (i - radius - 1 >= 0)
            add(copy[i - radius - 1], -1);
        std::uint32_t pixel = 0;
        // Adding half the width rounds to nearest. A sum is at most 255 * width, so the result
        // stays within its 8 bits.
        for (int channel = 0; channel < 4; ++channel)
            pixel |= std::uint32_t((sum[channel] + width / 2) / width) << (8 * channel);
        line[i * stride] = pixel;
    }
}

void blurAxis(QImage &image, double amount, bool horizontal)
{
    if (amount <= 1.0)
        return;
    std::vector<std::uint32_t> copy;
    auto *bits = reinterpret_cast<std::uint32_t *>(image.bits());
    // Steps between rows are counted in pixels of 4 bytes and include any padding at the row's
    // end.
    const int stride = int(image.bytesPerLine() / 4);
    const int lines = horizontal ? image.height() : image.width();
    const int count = horizontal ? image.width() : image.height();
    for (const int width : boxWidths(amount)) {
        const int radius = width / 2;
        // Small amounts can end here: 1.5 gives three widths of 1, which leave the picture
        // unchanged.
        if (radius == 0)
            continue;
        for (int line = 0; line < lines; ++line) {
            if (horizontal)
                boxLine(bits + line * stride, count, 1, radius, copy);
            else
                boxLine(bits + line, count, stride, radius, copy);
        }
    }
}

int &blurs()
{
    static int total = 0;
    return total;
}

} // namespace

void Blur::apply(QImage &image, double blurX, double blurY)
{
    if (image.isNull())
        return;
    // The passes need 32-bit pixels, and premultiplied colour keeps transparent pixels from
    // tinting their neighbours when averaged.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    blurAxis(image, blurX, true);
    blurAxis(image, blurY, false);
    ++blurs();
}

int Blur::count()
{
    return blurs();
}

int Blur::padding(double amount)
{
    // Amount 10 gives 11 pixels, more than the 2 + 2 + 3 that its three passes reach.
    return amount <= 0 ? 0 : int(std::ceil(amount)) + 1;
}

} // namespace pitchnote::graphics
