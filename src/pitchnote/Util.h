#pragma once

#include <QString>

namespace pugi {
class xml_document;
}

namespace pitchnote {

// Touch tolerance shared by every item, the embedded faces and the two document forms.
class Util
{
public:
    Util() = delete;

    static void setBoardScale(double scale);
    // Radius of touch areas in field units: 40 screen units whatever the zoom.
    static double touchValue();
    // Distance between a dragged item and the finger in field units: 80 screen units.
    static int touchOffset();

    // Registers the Gothic face under its board family name at once. The app leaves it to the
    // first text in it (a board text, a picture's credit): the start screen shows none.
    static void installFonts();
    // The board family names of the two embedded faces. Asking for one registers its face
    // first, so a face costs nothing until a text is set in it.
    static QString gothicFamily();
    static QString handFamily();
    // The same names, their faces left as they are.
    inline static const QString GOTHIC_FAMILY = QStringLiteral("sazanami-gothic");
    inline static const QString HAND_FAMILY = QStringLiteral("kiloji");
    // A font family as given (a document's, the panel's); an embedded face of that name is
    // registered first.
    static QString fontFamily(const QString &family);

    // Documents leave the board in the older stored form and enter it from that form.
    static void convertToOld(pugi::xml_document &document);
    static void convert(pugi::xml_document &document);
};

} // namespace pitchnote
