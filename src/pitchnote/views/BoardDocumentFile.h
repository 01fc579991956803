#pragma once

#include <QString>

#include <pugixml.hpp>

namespace pitchnote::views {

// A board document file as the commands take it: read whole, well-formed XML whose root is
// "data", checked before any board is built.
class BoardDocumentFile
{
public:
    // False, with one line in error(), for a file that is missing, unreadable, too large, not
    // well-formed XML or not a board document.
    bool read(const QString &path);

    const pugi::xml_document &document() const { return _document; }
    const QString &error() const { return _error; }

private:
    bool fail(const QString &message);

    pugi::xml_document _document;
    QString _error;
};

} // namespace pitchnote::views
