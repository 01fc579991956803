#include "pitchnote/DocumentText.h"

#include <string>

namespace pitchnote {

namespace {

constexpr const char *ROOT = "data";
constexpr const char *INDENT = "  ";

// The white space of XML: what the reader trims too, so both directions agree.
bool isXmlSpace(char character)
{
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

void trimValue(pugi::xml_node text)
{
    const std::string_view value(text.value());
    size_t begin = 0;
    size_t end = value.size();
    while (begin < end && isXmlSpace(value[begin]))
        ++begin;
    while (end > begin && isXmlSpace(value[end - 1]))
        --end;
    if (begin == 0 && end == value.size())
        return;
    text.set_value(std::string(value.substr(begin, end - begin)).c_str());
}

// The node after this one in document order, without recursion: a deeply nested document
// cannot exhaust the stack.
pugi::xml_node nextInOrder(pugi::xml_node node, const pugi::xml_node &root)
{
    if (node.first_child())
        return node.first_child();
    for (; node && node != root; node = node.parent()) {
        if (node.next_sibling())
            return node.next_sibling();
    }
    return {};
}

void trimValues(const pugi::xml_node &root)
{
    pugi::xml_node node = root.first_child();
    while (node) {
        const pugi::xml_node next = nextInOrder(node, root);
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            trimValue(node);
            if (*node.value() == '\0')
                node.parent().remove_child(node);
        }
        node = next;
    }
}

class ByteWriter : public pugi::xml_writer
{
public:
    void write(const void *data, size_t size) override
    {
        bytes.append(static_cast<const char *>(data), qsizetype(size));
    }

    QByteArray bytes;
};

} // namespace

QByteArray DocumentText::write(pugi::xml_document &document)
{
    trimValues(document);
    ByteWriter writer;
    document.save(writer, INDENT, pugi::format_indent | pugi::format_no_declaration,
                  pugi::encoding_utf8);
    return writer.bytes;
}

bool DocumentText::read(QByteArrayView text, pugi::xml_document &document)
{
    document.reset();
    if (text.size() > MAX_BYTES)
        return false;
    const pugi::xml_parse_result result
        = document.load_buffer(text.data(), size_t(text.size()),
                               pugi::parse_default | pugi::parse_trim_pcdata, pugi::encoding_utf8);
    if (!result || !document.document_element()) {
        document.reset();
        return false;
    }
    return true;
}

bool DocumentText::isBoardDocument(const pugi::xml_document &document)
{
    return std::string_view(document.document_element().name()) == ROOT;
}

} // namespace pitchnote
