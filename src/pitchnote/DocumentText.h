#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <pugixml.hpp>

namespace pitchnote {

// Board and team documents as text: what slot files and the sharing service hold.
class DocumentText
{
public:
    DocumentText() = delete;

    // Larger texts are refused unread: no board of ours comes near it.
    static constexpr qsizetype MAX_BYTES = 64 * 1024 * 1024;

    // No declaration, two spaces per level, one element per line. Text values lose the white
    // space at both ends first, in the document itself; emptied ones leave an empty tag.
    static QByteArray write(pugi::xml_document &document);

    // Parses UTF-8 text, trimming text values and skipping comments and processing
    // instructions. False, with the document emptied, for text that is not well-formed XML.
    static bool read(QByteArrayView text, pugi::xml_document &document);

    // A board or team document: its root element is "data".
    static bool isBoardDocument(const pugi::xml_document &document);
};

} // namespace pitchnote
