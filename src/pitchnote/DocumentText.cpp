#include "pitchnote/DocumentText.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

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

bool isText(const pugi::xml_node &node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

bool needsTrim(const char *value)
{
    const size_t length = std::strlen(value);
    return length == 0 || isXmlSpace(value[0]) || isXmlSpace(value[length - 1]);
}

// Finds the text values that are not yet one trimmed piece per element; the tree walker visits
// each node once, without recursion, so a deeply nested document cannot exhaust the stack.
class UntidyText : public pugi::xml_tree_walker
{
public:
    bool for_each(pugi::xml_node &node) override
    {
        if (isText(node) && !isText(node.previous_sibling())
            && (isText(node.next_sibling()) || needsTrim(node.value())))
            found.push_back(node);
        return true;
    }

    std::vector<pugi::xml_node> found;
};

// One text value per element: pieces split by a skipped comment or instruction are joined, then
// trimmed; a value left empty goes, so its element is written as an empty tag.
void normaliseValues(pugi::xml_document &document)
{
    UntidyText untidy;
    document.traverse(untidy);
    for (pugi::xml_node &node : untidy.found) {
        if (isText(node.next_sibling())) {
            std::string value(node.value());
            for (pugi::xml_node piece = node.next_sibling(); isText(piece);
                 piece = node.next_sibling()) {
                value += piece.value();
                node.parent().remove_child(piece);
            }
            node.set_value(value.c_str());
        }
        trimValue(node);
        if (*node.value() == '\0')
            node.parent().remove_child(node);
    }
}

// A character reference at `at` as the parser reads it: its length and the value it stands for
// (wrapping round at 32 bits as the parser's does; only a small "x" starts hex). Nothing where
// the parser would read none.
struct Reference
{
    qsizetype length = 0;
    quint32 value = 0;
};

std::optional<Reference> referenceAt(QByteArrayView text, qsizetype at)
{
    if (!text.sliced(at).startsWith("&#"))
        return std::nullopt;
    qsizetype end = at + 2;
    const bool hex = end < text.size() && text[end] == 'x';
    if (hex)
        ++end;
    const qsizetype digits = end;
    quint32 value = 0;
    for (; end < text.size(); ++end) {
        const char character = text[end];
        const char lower = char(character | ' ');
        if (character >= '0' && character <= '9')
            value = value * (hex ? 16 : 10) + quint32(character - '0');
        else if (hex && lower >= 'a' && lower <= 'f')
            value = value * 16 + quint32(lower - 'a' + 10);
        else
            break;
    }
    if (end == digits || end == text.size() || text[end] != ';')
        return std::nullopt;
    return Reference { end + 1 - at, value };
}

// The length of the character reference at `at` when the parser would turn it into NUL, else 0.
qsizetype nulReferenceAt(QByteArrayView text, qsizetype at)
{
    const std::optional<Reference> reference = referenceAt(text, at);
    return reference && reference->value == 0 ? reference->length : 0;
}

// What the character references of a text stand for, where it matters before parsing.
struct References
{
    bool nul = false;
    bool space = false;
};

References referencesIn(QByteArrayView text)
{
    References found;
    const char *begin = text.data();
    const char *end = begin + text.size();
    // memchr, not a search for the pair: most documents hold no reference at all.
    for (const char *at = begin; at < end;) {
        at = static_cast<const char *>(std::memchr(at, '&', size_t(end - at)));
        if (!at)
            break;
        if (const std::optional<Reference> reference = referenceAt(text, at - begin)) {
            found.nul = found.nul || reference->value == 0;
            found.space
                = found.space || (reference->value < 128 && isXmlSpace(char(reference->value)));
        }
        ++at;
    }
    return found;
}

// Whether every text value the parser makes of the text is one piece, so that the parser's own
// trimming gives what normaliseValues would: no comment, instruction or CDATA section splits a
// value, and no reference the parser decodes before its trimming begins stands for white space.
bool valuesAreWhole(QByteArrayView text, const References &references)
{
    if (references.space)
        return false;
    // "!" and "?" are rare where "<" is everywhere: found from their side.
    const char *begin = text.data();
    const char *end = begin + text.size();
    for (const char mark : { '!', '?' }) {
        for (const char *at = begin; at < end; ++at) {
            at = static_cast<const char *>(std::memchr(at, mark, size_t(end - at)));
            if (!at)
                break;
            if (at > begin && at[-1] == '<')
                return false;
        }
    }
    return true;
}

// The parser writes a reference to NUL as a NUL byte, which ends the text or attribute value
// there; such references go before parsing, wherever the parser would read one: in text and in
// quoted attribute values, not in CDATA sections, comments or instructions.
QByteArray withoutNulReferences(QByteArrayView text)
{
    struct Verbatim
    {
        QByteArrayView open;
        QByteArrayView close;
    };
    static constexpr Verbatim VERBATIM[]
        = { { "<![CDATA[", "]]>" }, { "<!--", "-->" }, { "<?", "?>" } };
    QByteArray kept;
    kept.reserve(text.size());
    bool inTag = false;
    char quote = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const char character = text[at];
        if (!inTag && character == '<') {
            const QByteArrayView rest = text.sliced(at);
            const Verbatim *section = std::find_if(
                std::begin(VERBATIM), std::end(VERBATIM),
                [&](const Verbatim &verbatim) { return rest.startsWith(verbatim.open); });
            if (section != std::end(VERBATIM)) {
                const qsizetype close = text.indexOf(section->close, at + section->open.size());
                const qsizetype end = close < 0 ? text.size() : close + section->close.size();
                kept += text.sliced(at, end - at);
                at = end;
                continue;
            }
            inTag = true;
        } else if (inTag && !quote) {
            if (character == '"' || character == '\'')
                quote = character;
            else if (character == '>')
                inTag = false;
        } else if (quote && character == quote) {
            quote = 0;
        } else if (character == '&') {
            if (const qsizetype length = nulReferenceAt(text, at)) {
                at += length;
                continue;
            }
        }
        kept += character;
        ++at;
    }
    return kept;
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
    normaliseValues(document);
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
    QByteArray cleaned;
    const References references = referencesIn(text);
    if (references.nul) {
        cleaned = withoutNulReferences(text);
        text = cleaned;
    }
    const bool whole = valuesAreWhole(text, references);
    const unsigned int options
        = whole ? pugi::parse_default | pugi::parse_trim_pcdata : pugi::parse_default;
    const pugi::xml_parse_result result
        = document.load_buffer(text.data(), size_t(text.size()), options, pugi::encoding_utf8);
    if (!result || !document.document_element()) {
        document.reset();
        return false;
    }
    if (!whole)
        normaliseValues(document);
    return true;
}

bool DocumentText::isBoardDocument(const pugi::xml_document &document)
{
    return std::string_view(document.document_element().name()) == ROOT;
}

} // namespace pitchnote
