#pragma once

#include "pitchnote/dsp/ChoiceButton.h"

#include <QColor>
#include <QString>

#include <functional>

namespace pitchnote::portraits {

// Small drawings for the marker panel's choices, made with the board's own piece and ball
// drawings: a piece shape in a colour, the ball, and the nine places of a name around a piece.
class PieceGlyphs
{
public:
    // What a piece choice shows; read at every paint, so the choices follow the panel's colour.
    struct Look
    {
        QString pieceType;
        quint32 color = 0;
    };
    using LookSource = std::function<Look()>;

    // A colour that reads worse than this against the dark tile is drawn in the panel's ink.
    static constexpr double MIN_CONTRAST = 2.0;

    PieceGlyphs() = delete;

    // The piece of the look ("ball" draws the ball), at the opacity.
    static dsp::ChoiceButton::Glyph piece(LookSource look, double opacity = 1.0);
    static dsp::ChoiceButton::Glyph ball();
    // A small piece with a name bar where a name at the place lands.
    static dsp::ChoiceButton::Glyph namePlace(int position);

    // The marker colour, or the panel's ink when that colour would not stand out on the tile.
    static quint32 readableColor(quint32 rgb);
};

} // namespace pitchnote::portraits
