#pragma once

#include <QString>

#include <pugixml.hpp>

namespace pitchnote {

// A board or team document file as slots and the command line take it: a regular file of at
// most DocumentText::MAX_BYTES, well-formed XML whose root is "data". Nothing of a file that
// fails is kept.
class DocumentFile
{
public:
    enum class Result { Read, Missing, Failed };

    // Missing for a file that does not exist; Failed, with one line in error() naming the file,
    // for one that is no regular file, cannot be read, is too large, is not well-formed XML or is
    // not a board document.
    Result read(const QString &path);

    const pugi::xml_document &document() const { return _document; }
    const QString &error() const { return _error; }

private:
    Result fail(const QString &message);

    pugi::xml_document _document;
    QString _error;
};

} // namespace pitchnote
