#pragma once

#include <QString>

#include <pugixml.hpp>

#include <memory>

namespace pitchnote::frames {

// An XML element that owns its document: the working form that items write and read. Each one
// takes a pugixml page, so what is kept for long (the history) is an ElementSnapshot instead.
class XmlElement
{
public:
    XmlElement() = default;
    explicit XmlElement(const char *name);
    static XmlElement copyOf(const pugi::xml_node &node);

    bool isNull() const { return !_document; }
    pugi::xml_node node() const;

    // The text of the first child element of that name, or the empty text.
    static QString childText(const pugi::xml_node &node, const char *name);

private:
    std::shared_ptr<pugi::xml_document> _document;
};

} // namespace pitchnote::frames
