#pragma once

#include "pitchnote/dsp/ChoiceButton.h"

#include <QString>

namespace pitchnote::portraits {

// Small drawings of the drawing tools, one per kind of ItemKinds by its type, for the tool
// buttons.
class ToolGlyphs
{
public:
    ToolGlyphs() = delete;

    // The drawing of the tool; an unknown action draws nothing.
    static dsp::ChoiceButton::Glyph glyph(const QString &action);
};

} // namespace pitchnote::portraits
