/*
 * Holds a pugixml document by shared pointer, so copies of an XmlElement share one tree, while
 * copyOf() builds a separate one.
 */
#include "pitchnote/frames/XmlElement.h"

namespace pitchnote::frames {

XmlElement::XmlElement(const char *name)
    : _document(std::make_shared<pugi::xml_document>())
{
    _document->append_child(name);
}

XmlElement XmlElement::copyOf(const pugi::xml_node &node)
{
    XmlElement element;
    element._document = std::make_shared<pugi::xml_document>();
    element._document->append_copy(node);
    return element;
}

pugi::xml_node XmlElement::node() const
{
    // A default-built element has no document and gives pugixml's null node.
    return _document ? _document->document_element() : pugi::xml_node();
}

QString XmlElement::childText(const pugi::xml_node &node, const char *name)
{
    return QString::fromUtf8(node.child(name).text().get());
}

} // namespace pitchnote::frames
