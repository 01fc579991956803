#pragma once

#include "pitchnote/dsp/ChoiceButton.h"

#include <QString>

namespace pitchnote::portraits {

// The small drawings on the choices of the line and free-drawing panels: each shows the line or
// stroke that the choice gives, in the panels' ink on the dark tile.
class LineGlyphs
{
public:
    using Glyph = dsp::ChoiceButton::Glyph;

    // Width of the drawn line, in pixels of the tile.
    static constexpr double INK_WIDTH = 2.2;
    // The largest stroke width offered, drawn as thick as the tile allows; the others in
    // proportion.
    static constexpr double WIDEST_STROKE = 12;

    LineGlyphs() = delete;

    // The body: "solid", "dotted" or "jagged".
    static Glyph lineStyle(const QString &style);
    // A short line ending in the head "normal", "solid" or "bar".
    static Glyph arrowType(const QString &type);
    // A line with open heads where "none", "start", "end" or "both" put them.
    static Glyph arrowStyle(const QString &style);
    // A line with that many bend points, each marked by a dot.
    static Glyph bends(int count);
    // A stroke of that width in field units.
    static Glyph stroke(double width);
    static Glyph eraser();

    // A choice that wears one of these drawings with its caption under it; the name is what a
    // screen reader says.
    static dsp::ChoiceButton *choice(const QVariant &value, const QString &caption,
                                     const QString &name, Glyph glyph);
};

} // namespace pitchnote::portraits
