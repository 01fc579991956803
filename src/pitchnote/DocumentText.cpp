#include "pitchnote/DocumentText.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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

// What the serialiser escapes: in text "&", "<", ">" and control characters but tab, line feed
// and carriage return; in attribute values "&", "<", the quote and every control character.
// Control characters are written as a two-digit reference, as the serialiser writes them.
bool escapedInText(uchar character)
{
    return character == '&' || character == '<' || character == '>'
        || (character < 32 && character != '\t' && character != '\n' && character != '\r');
}

bool escapedInAttribute(uchar character)
{
    return character == '&' || character == '<' || character == '"' || character < 32;
}

// The two sets as tables, for the short values that make most of a document.
struct EscapeTables
{
    std::array<bool, 256> text {};
    std::array<bool, 256> attribute {};
};

const EscapeTables &escapeTables()
{
    static const EscapeTables tables = [] {
        EscapeTables made;
        for (int character = 0; character < 256; ++character) {
            made.text[size_t(character)] = escapedInText(uchar(character));
            made.attribute[size_t(character)] = escapedInAttribute(uchar(character));
        }
        return made;
    }();
    return tables;
}

// The length of the run at the start of the value that needs no escape there; most values, and
// a free drawing's Base64 above all, are one run.
size_t plainRun(std::string_view value, bool (*escaped)(uchar))
{
    size_t at = 0;
#if defined(__SSE2__)
    const bool inText = escaped == escapedInText;
    const __m128i below = _mm_set1_epi8(32);
    const __m128i third = _mm_set1_epi8(inText ? '>' : '"');
    for (; at + 16 <= value.size(); at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(value.data() + at));
        // Bytes of 128 and more are negative here: kept apart from the control characters.
        __m128i control = _mm_andnot_si128(_mm_cmplt_epi8(chunk, _mm_setzero_si128()),
                                           _mm_cmplt_epi8(chunk, below));
        if (inText) {
            const __m128i kept
                = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')),
                                            _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))),
                               _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')));
            control = _mm_andnot_si128(kept, control);
        }
        const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('&')),
                                                        _mm_cmpeq_epi8(chunk, _mm_set1_epi8('<'))),
                                           _mm_cmpeq_epi8(chunk, third));
        if (const int found = _mm_movemask_epi8(_mm_or_si128(control, marks)))
            return at + size_t(__builtin_ctz(unsigned(found)));
    }
#endif
    const std::array<bool, 256> &table
        = escaped == escapedInText ? escapeTables().text : escapeTables().attribute;
    while (at < value.size() && !table[uchar(value[at])])
        ++at;
    return at;
}

constexpr std::string_view INDENT_VIEW = "  ";

// A tree keeps a value up to its first NUL.
std::string_view keptOf(std::string_view value)
{
    return value.substr(0, value.find('\0'));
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

void DocumentText::Writer::reserve(size_t bytes)
{
    if (bytes > _capacity) {
        _bytes.resize(qsizetype(bytes));
        _data = _bytes.data();
        _capacity = size_t(_bytes.size());
    }
}

QByteArray DocumentText::Writer::take()
{
    _bytes.truncate(qsizetype(_size));
    _size = 0;
    _capacity = 0;
    _data = nullptr;
    return std::move(_bytes);
}

char *DocumentText::Writer::room(size_t bytes)
{
    if (_size + bytes > _capacity) [[unlikely]] {
        _bytes.resize(qsizetype(std::max(2 * (_size + bytes), size_t(256))));
        _data = _bytes.data();
        _capacity = size_t(_bytes.size());
    }
    char *at = _data + _size;
    _size += bytes;
    return at;
}

void DocumentText::Writer::put(std::string_view piece)
{
    std::memcpy(room(piece.size()), piece.data(), piece.size());
}

void DocumentText::Writer::putEscaped(std::string_view value, bool inText)
{
    bool (*const escaped)(uchar) = inText ? escapedInText : escapedInAttribute;
    while (!value.empty()) {
        const size_t run = plainRun(value, escaped);
        put(value.substr(0, run));
        value.remove_prefix(run);
        if (value.empty())
            break;
        const uchar character = uchar(value.front());
        value.remove_prefix(1);
        if (character == '&') {
            put("&amp;");
        } else if (character == '<') {
            put("&lt;");
        } else if (character == '>') {
            put("&gt;");
        } else if (character == '"') {
            put("&quot;");
        } else {
            const char reference[]
                = { '&', '#', char('0' + character / 10), char('0' + character % 10), ';' };
            put(std::string_view(reference, sizeof reference));
        }
    }
}

void DocumentText::Writer::startTag(std::string_view name)
{
    const size_t indent = _open.size() * INDENT_VIEW.size();
    char *at = room((_tagOpen ? 2 : 0) + indent + 1 + name.size());
    if (_tagOpen) {
        *at++ = '>';
        *at++ = '\n';
    }
    std::memset(at, ' ', indent);
    at += indent;
    *at++ = '<';
    std::memcpy(at, name.data(), name.size());
}

void DocumentText::Writer::open(std::string_view name)
{
    startTag(name);
    _open.push_back(name);
    _tagOpen = true;
}

void DocumentText::Writer::attribute(std::string_view name, std::string_view value)
{
    value = keptOf(value);
    char *at = room(1 + name.size() + 2);
    *at++ = ' ';
    std::memcpy(at, name.data(), name.size());
    at += name.size();
    *at++ = '=';
    *at = '"';
    putEscaped(value, false);
    put("\"");
}

void DocumentText::Writer::text(std::string_view name, std::string_view value)
{
    value = keptOf(value);
    size_t begin = 0;
    size_t end = value.size();
    while (begin < end && isXmlSpace(value[begin]))
        ++begin;
    while (end > begin && isXmlSpace(value[end - 1]))
        --end;
    startTag(name);
    _tagOpen = false;
    if (begin == end) {
        put(" />\n");
        return;
    }
    put(">");
    putEscaped(value.substr(begin, end - begin), true);
    char *at = room(2 + name.size() + 2);
    *at++ = '<';
    *at++ = '/';
    std::memcpy(at, name.data(), name.size());
    at += name.size();
    *at++ = '>';
    *at = '\n';
}

void DocumentText::Writer::close()
{
    const std::string_view name = _open.back();
    _open.pop_back();
    if (_tagOpen) {
        put(" />\n");
        _tagOpen = false;
        return;
    }
    const size_t indent = _open.size() * INDENT_VIEW.size();
    char *at = room(indent + 2 + name.size() + 2);
    std::memset(at, ' ', indent);
    at += indent;
    *at++ = '<';
    *at++ = '/';
    std::memcpy(at, name.data(), name.size());
    at += name.size();
    *at++ = '>';
    *at = '\n';
}

bool DocumentText::isBoardDocument(const pugi::xml_document &document)
{
    return std::string_view(document.document_element().name()) == ROOT;
}

} // namespace pitchnote
