#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <pugixml.hpp>

#include <string_view>
#include <vector>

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

    // Writes the text that write gives, element by element without a tree, for a document held
    // as values (the board model). An element holds either text or elements; text values are
    // trimmed as write trims them, and one left empty gives an empty tag.
    class Writer
    {
    public:
        // Starts an element inside the one open; its attributes follow, then its children.
        void open(std::string_view name);
        void attribute(std::string_view name, std::string_view value);
        // A child element holding only this text.
        void text(std::string_view name, std::string_view value);
        // Ends the element opened last.
        void close();
        // Room for a text of about that many bytes.
        void reserve(size_t bytes);
        QByteArray take();

    private:
        char *room(size_t bytes);
        void put(std::string_view piece);
        void putEscaped(std::string_view value, bool inText);
        void startTag(std::string_view name);

        QByteArray _bytes;
        // Where the bytes are written, as long as the array keeps its size.
        char *_data = nullptr;
        size_t _size = 0;
        size_t _capacity = 0;
        std::vector<std::string_view> _open;
        // The start tag of the element opened last still waits for its ">".
        bool _tagOpen = false;
    };
};

} // namespace pitchnote
