/*
 * Builds a palette of at most MAX_COLOURS colours and finds the nearest entry for any colour.
 * Slots are filled in order of importance: the fixed colours exactly, then a median cut over the
 * sample pictures, then an even cube in what is left. A table with one byte per RGB value, shared
 * by the building and the lookups, holds an entry's index plus one, so that zero can mean not
 * known yet.
 */
#include "pitchnote/animation/GifPalette.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace pitchnote::animation {

namespace {

// Colours are binned to 5 bits a channel before the cut.
constexpr int BIN_BITS = 5;
constexpr int BINS = 1 << (3 * BIN_BITS);

struct Bin
{
    // Sums of the pixels' full 8-bit channels, so the mean is finer than the bin. The count must
    // not be zero when channel or mean is asked for, as both divide by it.
    std::uint64_t count = 0;
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;

    int channel(int which) const
    {
        const std::uint64_t sum = which == 0 ? red : which == 1 ? green : blue;
        return int(sum / count);
    }
    QRgb mean() const { return qRgb(channel(0), channel(1), channel(2)); }
};

// A box of the cut: a run of bins in the list, split at its median along its widest channel.
struct Box
{
    std::size_t first = 0;
    std::size_t last = 0;
    std::uint64_t count = 0;
};

int binOf(QRgb colour)
{
    // Keeps the top 5 bits of each channel, red highest: 255, 128, 8 becomes 31, 16, 1 and so bin
    // 31 * 1024 + 16 * 32 + 1 = 32257.
    constexpr int SHIFT = 8 - BIN_BITS;
    return ((qRed(colour) >> SHIFT) << (2 * BIN_BITS)) | ((qGreen(colour) >> SHIFT) << BIN_BITS)
        | (qBlue(colour) >> SHIFT);
}

int widestChannel(const std::vector<Bin> &bins, const Box &box)
{
    int widest = 0;
    // Starting below zero lets even a range of 0 count; on a tie the earlier channel stays, red
    // before green before blue.
    int widestRange = -1;
    for (int channel = 0; channel < 3; ++channel) {
        int low = 255;
        int high = 0;
        for (std::size_t i = box.first; i <= box.last; ++i) {
            low = std::min(low, bins[i].channel(channel));
            high = std::max(high, bins[i].channel(channel));
        }
        if (high - low > widestRange) {
            widestRange = high - low;
            widest = channel;
        }
    }
    return widest;
}

// Squared distance weighted by how strongly the eye sees each channel.
int distance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return 2 * red * red + 4 * green * green + 3 * blue * blue;
}

} // namespace

GifPalette::GifPalette(const QList<QRgb> &fixedColours, const QList<QImage> &samples)
    : _lookup(static_cast<std::uint8_t *>(std::calloc(RGB_MASK + 1, 1)))
{
    // Without the table the palette stays empty, since adding a colour writes to it.
    if (!_lookup)
        return;
    for (const QRgb colour : fixedColours)
        addColour(colour);
    addMedianCut(samples);
    addCube();
}

void GifPalette::addCube()
{
    // Slots the samples left free take an even spread of colours, so colours that only later
    // frames show still find a near one.
    int side = MAX_CUBE_SIDE;
    // The largest cube that fits the free slots: with 30 free, a side of 3 takes 27 colours, at
    // levels 0, 127 and 255.
    while (side > 1 && side * side * side > MAX_COLOURS - _count)
        --side;
    // A side of 1 would divide by zero below.
    if (side < 2)
        return;
    for (int red = 0; red < side; ++red) {
        for (int green = 0; green < side; ++green) {
            for (int blue = 0; blue < side; ++blue)
                addColour(qRgb(red * 255 / (side - 1), green * 255 / (side - 1),
                               blue * 255 / (side - 1)));
        }
    }
}

void GifPalette::addColour(QRgb colour)
{
    // Alpha is forced to full, so colours differing only in alpha share one entry. Repeated
    // colours take no slot, and a full palette ignores new ones.
    const QRgb opaque = colour | ~RGB_MASK;
    if (_count == MAX_COLOURS
        || std::find(_colours.begin(), _colours.begin() + _count, opaque)
            != _colours.begin() + _count)
        return;
    _lookup.get()[opaque & RGB_MASK] = std::uint8_t(_count + 1);
    _colours[std::size_t(_count++)] = opaque;
}

void GifPalette::addMedianCut(const QList<QImage> &samples)
{
    qint64 pixels = 0;
    for (const QImage &sample : samples)
        pixels += qint64(sample.width()) * sample.height();
    if (pixels == 0 || _count == MAX_COLOURS)
        return;
    // Reads every stride-th pixel over all samples: with ten times MAX_SAMPLES pixels, every
    // tenth. The division rounds down, so somewhat more than MAX_SAMPLES may be read.
    const qint64 stride = std::max<qint64>(1, pixels / MAX_SAMPLES);

    std::vector<Bin> histogram(BINS);
    for (const QImage &sample : samples) {
        const QImage rgb = sample.convertToFormat(QImage::Format_RGB32);
        const auto *data = reinterpret_cast<const QRgb *>(rgb.constBits());
        // Rows of 32-bit pixels have no padding, so the picture can be walked as a single run.
        const qint64 count = qint64(rgb.width()) * rgb.height();
        for (qint64 i = 0; i < count; i += stride) {
            // Exact colours need no share of the cut: the mixtures along their edges get it.
            // Only the fixed colours are in the lookup yet.
            const QRgb colour = data[i];
            if (_lookup.get()[colour & RGB_MASK] != 0)
                continue;
            Bin &bin = histogram[std::size_t(binOf(colour))];
            ++bin.count;
            bin.red += std::uint64_t(qRed(colour));
            bin.green += std::uint64_t(qGreen(colour));
            bin.blue += std::uint64_t(qBlue(colour));
        }
    }
    // Only filled bins go on, which keeps the divisions by count valid in the cut.
    std::vector<Bin> bins;
    for (const Bin &bin : histogram) {
        if (bin.count > 0)
            bins.push_back(bin);
    }

    const auto wanted = std::size_t(MAX_COLOURS - _count);
    if (bins.empty())
        return;
    std::uint64_t sampled = 0;
    for (const Bin &bin : bins)
        sampled += bin.count;
    std::vector<Box> boxes { { 0, bins.size() - 1, sampled } };
    while (boxes.size() < wanted) {
        // The most crowded box that can still be split.
        auto box = std::max_element(boxes.begin(), boxes.end(), [](const Box &a, const Box &b) {
            return (a.first == a.last ? 0 : a.count) < (b.first == b.last ? 0 : b.count);
        });
        // Boxes of a single bin rank as 0, so if one comes out on top, none can be split and fewer
        // colours than wanted result.
        if (box->first == box->last)
            break;
        const int channel = widestChannel(bins, *box);
        // Only this box's run is reordered, so the other boxes' ranges still name the same bins.
        std::sort(bins.begin() + std::ptrdiff_t(box->first),
                  bins.begin() + std::ptrdiff_t(box->last) + 1,
                  [channel](const Bin &a, const Bin &b) {
                      return a.channel(channel) < b.channel(channel);
                  });
        std::uint64_t below = 0;
        std::size_t split = box->first;
        // Stopping at last - 1 leaves the upper box at least one bin. For counts 3, 3, 3, 3 the
        // half is 6: the first bin is passed, the second reaches 6, and the split is two bins
        // each.
        while (split < box->last - 1 && below + bins[split].count < box->count / 2)
            below += bins[split++].count;
        below += bins[split].count;
        const Box upper { split + 1, box->last, box->count - below };
        box->last = split;
        box->count = below;
        // Comes last because growing the vector may move the boxes and leave the iterator invalid.
        boxes.push_back(upper);
    }
    // Adding up sums rather than averaging the bins' means weights each bin by its pixels.
    for (const Box &box : boxes) {
        Bin merged;
        for (std::size_t i = box.first; i <= box.last; ++i) {
            merged.count += bins[i].count;
            merged.red += bins[i].red;
            merged.green += bins[i].green;
            merged.blue += bins[i].blue;
        }
        addColour(merged.mean());
    }
}

// Compares the colour with every entry, stopping early at an exact match; on a tie the lower index
// wins. The answer is stored plus one but returned as the plain index. The key must have no bits
// outside RGB_MASK, as it indexes the table directly.
std::uint8_t GifPalette::lookUp(std::uint32_t key)
{
    const QRgb colour = key | ~RGB_MASK;
    int nearest = 0;
    int best = std::numeric_limits<int>::max();
    for (int index = 0; index < _count && best > 0; ++index) {
        const int d = distance(colour, _colours[std::size_t(index)]);
        if (d < best) {
            best = d;
            nearest = index;
        }
    }
    _lookup.get()[key] = std::uint8_t(nearest + 1);
    return std::uint8_t(nearest);
}

} // namespace pitchnote::animation
