#pragma once

#include <QString>

#include <array>

namespace pitchnote {

// The palette's colours with their names in both languages: what a swatch is called, and what
// assistive tools hear for a line or an area of that colour.
class ColourWords
{
public:
    struct Colour
    {
        quint32 rgb;
        const char *english;
        const char *japanese;
    };

    static constexpr quint32 RED = 0xFF0000;
    static constexpr quint32 BLUE = 0x0000FF;
    static constexpr quint32 PURPLE = 0x800080;
    static constexpr quint32 BLACK = 0x000000;
    static constexpr quint32 WHITE = 0xFFFFFF;
    static constexpr quint32 YELLOW = 0xFFFF00;
    static constexpr quint32 ORANGE = 0xFF8C00;
    static constexpr quint32 GREEN = 0x008000;
    static constexpr quint32 SKY = 0x00BFFF;
    static constexpr quint32 PINK = 0xFF69B4;
    static constexpr quint32 GREY = 0x808080;
    static constexpr quint32 BROWN = 0x8B4513;

    ColourWords() = delete;

    static const std::array<Colour, 12> &colours();
    // "Colour red" in English; "Colour" alone for a colour the palette does not offer.
    static QString name(quint32 rgb);
};

} // namespace pitchnote
