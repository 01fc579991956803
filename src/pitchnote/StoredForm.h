#pragma once

#include <pugixml.hpp>

namespace pitchnote {

// The two forms of a board document: the working form that items write and read, and the older
// stored form every document takes outside the board. Plain edits of an XML tree, in place.
class StoredForm
{
public:
    StoredForm() = delete;

    // Every child element of the root into the stored form; the root's attributes stay.
    static void toStored(pugi::xml_document &document);
    // Every child element of the root into the working form, then the root's size and layout.
    static void toWorking(pugi::xml_document &document);
};

} // namespace pitchnote
