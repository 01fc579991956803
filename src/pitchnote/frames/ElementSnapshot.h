#pragma once

#include "pitchnote/frames/XmlElement.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

namespace pitchnote::frames {

// An item's element as the history keeps it: names, attribute values and texts in document
// order in one small buffer. A pugixml document of its own would take a 32 KB page for every
// snapshot, and the history is never trimmed.
class ElementSnapshot
{
public:
    ElementSnapshot() = default;
    static ElementSnapshot of(const pugi::xml_node &element);

    bool isNull() const { return _data.isEmpty(); }
    // The text of the first child element of that name, or the empty text.
    QString childText(const char *name) const;
    // A transient element with the same content, for setProperties and setData.
    XmlElement toElement() const;
    bool operator==(const ElementSnapshot &other) const { return _data == other._data; }

private:
    explicit ElementSnapshot(QByteArray data)
        : _data(std::move(data))
    {
    }

    QByteArray _data;
};

} // namespace pitchnote::frames
