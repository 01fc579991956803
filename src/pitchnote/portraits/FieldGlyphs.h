#pragma once

#include "pitchnote/dsp/ChoiceButton.h"

#include <QImage>
#include <QString>

namespace pitchnote::portraits {

// Small drawings of the field panel's choices: each field as it looks, the part of a pitch a
// size shows, the way a layout turns the pitch, and a sample of a font face.
class FieldGlyphs
{
public:
    // Height of a field's kept picture: sharp at twice the glyph's size.
    static constexpr int THUMBNAIL_HEIGHT = 2 * dsp::ChoiceButton::GLYPH_SIDE;

    FieldGlyphs() = delete;

    // The field drawn by the field itself, made once per run; null for an unknown name.
    static QImage thumbnail(const QString &fieldName);
    static dsp::ChoiceButton::Glyph field(const QString &fieldName);
    static dsp::ChoiceButton::Glyph size(const QString &size);
    static dsp::ChoiceButton::Glyph layout(const QString &layout);
    static dsp::ChoiceButton::Glyph face(const QString &family);
};

} // namespace pitchnote::portraits
