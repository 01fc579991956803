#include "pitchnote/frames/ElementSnapshot.h"

#include <cstring>
#include <vector>

namespace pitchnote::frames {

namespace {

// Each entry opens with one of these marks; names and values end in a zero byte, which XML text
// cannot hold.
constexpr char OPEN = 1; // element name
constexpr char ATTRIBUTE = 2; // attribute name, value
constexpr char TEXT = 3; // character data
constexpr char CLOSE = 4;

void appendString(QByteArray &data, const char *text)
{
    data.append(text, qsizetype(std::strlen(text)) + 1);
}

void appendElement(QByteArray &data, const pugi::xml_node &element)
{
    data.append(OPEN);
    appendString(data, element.name());
    for (const pugi::xml_attribute &attribute : element.attributes()) {
        data.append(ATTRIBUTE);
        appendString(data, attribute.name());
        appendString(data, attribute.value());
    }
    for (const pugi::xml_node &child : element.children()) {
        if (child.type() == pugi::node_element) {
            appendElement(data, child);
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            data.append(TEXT);
            appendString(data, child.value());
        }
    }
    data.append(CLOSE);
}

// Walks the buffer entry by entry; a buffer cut short reads as closed.
class Reader
{
public:
    explicit Reader(const QByteArray &data)
        : _at(data.constData())
        , _end(data.constData() + data.size())
    {
    }

    bool atEnd() const { return _at >= _end; }
    char mark() { return atEnd() ? CLOSE : *_at++; }
    const char *string()
    {
        const void *zero = std::memchr(_at, 0, size_t(_end - _at));
        if (!zero) {
            _at = _end;
            return "";
        }
        const char *start = _at;
        _at = static_cast<const char *>(zero) + 1;
        return start;
    }
    // Skips the entry whose mark has just been read; for OPEN the whole element.
    void skip(char entry)
    {
        if (entry == OPEN) {
            string();
            skipContents();
        } else if (entry == ATTRIBUTE) {
            string();
            string();
        } else if (entry == TEXT) {
            string();
        }
    }
    // Skips to the end of the element whose name has just been read.
    void skipContents()
    {
        for (char entry = mark(); entry != CLOSE; entry = mark())
            skip(entry);
    }
    // The first character data of the element whose name has just been read, as pugixml's
    // text() gives it.
    QString firstText()
    {
        for (char entry = mark(); entry != CLOSE; entry = mark()) {
            if (entry == TEXT)
                return QString::fromUtf8(string());
            skip(entry);
        }
        return {};
    }

private:
    const char *_at;
    const char *_end;
};

} // namespace

ElementSnapshot ElementSnapshot::of(const pugi::xml_node &element)
{
    if (element.type() != pugi::node_element)
        return {};
    QByteArray data;
    appendElement(data, element);
    data.squeeze();
    return ElementSnapshot(std::move(data));
}

QString ElementSnapshot::childText(const char *name) const
{
    Reader reader(_data);
    if (reader.mark() != OPEN)
        return {};
    reader.string();
    for (char entry = reader.mark(); entry != CLOSE; entry = reader.mark()) {
        if (entry != OPEN) {
            reader.skip(entry);
            continue;
        }
        if (std::strcmp(reader.string(), name) == 0)
            return reader.firstText();
        reader.skipContents();
    }
    return {};
}

XmlElement ElementSnapshot::toElement() const
{
    Reader reader(_data);
    if (reader.mark() != OPEN)
        return {};
    XmlElement element(reader.string());
    std::vector<pugi::xml_node> open { element.node() };
    while (!open.empty() && !reader.atEnd()) {
        switch (reader.mark()) {
        case OPEN:
            open.push_back(open.back().append_child(reader.string()));
            break;
        case ATTRIBUTE: {
            pugi::xml_attribute attribute = open.back().append_attribute(reader.string());
            attribute.set_value(reader.string());
            break;
        }
        case TEXT:
            open.back().append_child(pugi::node_pcdata).set_value(reader.string());
            break;
        default:
            open.pop_back();
        }
    }
    return element;
}

} // namespace pitchnote::frames
