#pragma once

#include <QColor>

namespace pitchnote::dsp {

// The few colours the panels' own drawings share with the style sheet.
class PanelColors
{
public:
    PanelColors() = delete;

    static QColor sheet() { return QColor(0x1f, 0x26, 0x30); }
    static QColor choice() { return QColor(0x2b, 0x35, 0x42); }
    static QColor choiceSelected() { return QColor(0x24, 0x3d, 0x52); }
    static QColor accent() { return QColor(0x35, 0xb2, 0xf0); }
    static QColor focus() { return QColor(0xff, 0xd2, 0x4a); }
    static QColor text() { return QColor(0xee, 0xf2, 0xf6); }
    static QColor mutedText() { return QColor(0xb4, 0xbe, 0xc9); }
    // Strokes of the small drawings on the choices.
    static QColor ink() { return QColor(0xee, 0xf2, 0xf6); }
};

} // namespace pitchnote::dsp
