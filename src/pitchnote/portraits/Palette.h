#pragma once

#include "pitchnote/dsp/ChoiceButton.h"

#include <QString>

#include <array>

namespace pitchnote::dsp {
class ChoiceGroup;
}

namespace pitchnote::portraits {

// The colours every colour choice of the panels offers, with their names in both languages.
class Palette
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
    static constexpr int COLUMNS = 6;

    Palette() = delete;

    static const std::array<Colour, 12> &colours();
    // "Colour red" in English: the accessible name and caption of a swatch.
    static QString colourName(quint32 rgb);
    // A swatch: the colour in a disc with a thin rim, so white and black read on any ground.
    static dsp::ChoiceButton::Glyph swatch(quint32 rgb);
    // A choice group of every palette colour, values the colours as numbers.
    static dsp::ChoiceGroup *makeColourGroup(const QString &name, QWidget *parent);
    static dsp::ChoiceButton *makeColourChoice(quint32 rgb);
};

} // namespace pitchnote::portraits
