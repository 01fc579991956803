#pragma once

#include "pitchnote/ColourWords.h"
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
    using Colour = ColourWords::Colour;

    static constexpr quint32 RED = ColourWords::RED;
    static constexpr quint32 BLUE = ColourWords::BLUE;
    static constexpr quint32 PURPLE = ColourWords::PURPLE;
    static constexpr quint32 BLACK = ColourWords::BLACK;
    static constexpr quint32 WHITE = ColourWords::WHITE;
    static constexpr quint32 YELLOW = ColourWords::YELLOW;
    static constexpr quint32 ORANGE = ColourWords::ORANGE;
    static constexpr quint32 GREEN = ColourWords::GREEN;
    static constexpr quint32 SKY = ColourWords::SKY;
    static constexpr quint32 PINK = ColourWords::PINK;
    static constexpr quint32 GREY = ColourWords::GREY;
    static constexpr quint32 BROWN = ColourWords::BROWN;
    static constexpr int COLUMNS = 6;

    Palette() = delete;

    static const std::array<Colour, 12> &colours() { return ColourWords::colours(); }
    // "Colour red" in English: the accessible name and caption of a swatch.
    static QString colourName(quint32 rgb) { return ColourWords::name(rgb); }
    // A swatch: the colour in a disc with a thin rim, so white and black read on any ground.
    static dsp::ChoiceButton::Glyph swatch(quint32 rgb);
    // A choice group of every palette colour, values the colours as numbers.
    static dsp::ChoiceGroup *makeColourGroup(const QString &name, QWidget *parent);
    static dsp::ChoiceButton *makeColourChoice(quint32 rgb);
};

} // namespace pitchnote::portraits
