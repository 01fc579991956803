#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace pitchnote::animation {

// The one palette of a whole GIF: the colours that must stay exact first (the field's, the
// drawing palette's), then colours chosen by median cut from sample frames, and a last index
// kept for "unchanged"; slots still free take an even spread of colours. Every colour maps to its
// nearest entry, always the same one, so a still field stays still: no dithering.
class GifPalette
{
public:
    static constexpr int SIZE = 256;
    static constexpr std::uint8_t TRANSPARENT_INDEX = SIZE - 1;
    static constexpr int MAX_COLOURS = SIZE - 1;
    // Sample pixels taken from the frames, at most, spread evenly.
    static constexpr int MAX_SAMPLES = 1 << 20;
    // Free slots are filled with a cube of up to this many levels a channel.
    static constexpr int MAX_CUBE_SIDE = 6;

    // Colours beyond MAX_COLOURS are dropped, repeats once; alpha is ignored.
    GifPalette(const QList<QRgb> &fixedColours, const QList<QImage> &samples);

    // False when there was no memory for the lookup; such a palette must not be used.
    bool isValid() const { return _lookup != nullptr; }
    int colourCount() const { return _count; }
    // Unused entries are black.
    const std::array<QRgb, SIZE> &colours() const { return _colours; }
    // The index of the nearest colour (never TRANSPARENT_INDEX).
    std::uint8_t indexOf(QRgb colour)
    {
        const std::uint32_t key = colour & RGB_MASK;
        const std::uint8_t known = _lookup.get()[key];
        return known != 0 ? std::uint8_t(known - 1) : lookUp(key);
    }

private:
    static constexpr std::uint32_t RGB_MASK = 0xffffff;

    struct FreeDeleter
    {
        void operator()(std::uint8_t *table) const { std::free(table); }
    };

    void addColour(QRgb colour);
    void addMedianCut(const QList<QImage> &samples);
    void addCube();
    std::uint8_t lookUp(std::uint32_t key);

    std::array<QRgb, SIZE> _colours {};
    int _count = 0;
    // One byte per 24-bit colour: its index plus one, 0 while unknown. Zeroed pages cost nothing
    // until a colour in them is met.
    std::unique_ptr<std::uint8_t, FreeDeleter> _lookup;
};

} // namespace pitchnote::animation
