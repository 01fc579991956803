#pragma once

#include <QString>

namespace pitchnote {

// Touch tolerance shared by every item, set by the board at each layout pass.
class Util
{
public:
    Util() = delete;

    static void setBoardScale(double scale);
    // Radius of touch areas in field units: 40 screen units whatever the zoom.
    static double touchValue();
    // Distance between a dragged item and the finger in field units: 80 screen units.
    static int touchOffset();

    // Registers the face the start screen shows, the Gothic one, under its board family name.
    static void installFonts();
    // The board family names of the two embedded faces. Asking for one registers its face
    // first, so the handwritten face costs nothing until a text is set in it.
    static QString gothicFamily();
    static QString handFamily();
};

} // namespace pitchnote
