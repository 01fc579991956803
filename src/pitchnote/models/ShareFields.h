#pragma once

#include <QString>

#include <pugixml.hpp>

namespace pitchnote::models {

// What a board keeps of its share: the title and comment the coach gave it and the number the
// service answered. They are attributes of the document's root, after the field, and only those
// given are written, so a board never shared writes the board document it always did.
struct ShareFields
{
    // More than a sheet's cell or the share panel can show is never kept: a document may hold
    // megabytes.
    static constexpr qsizetype MAX_CHARACTERS = 1000;
    // The service's numbers have at most this many digits.
    static constexpr qsizetype MAX_NUMBER_DIGITS = 18;
    static constexpr const char *TITLE_ATTRIBUTE = "title";
    static constexpr const char *COMMENT_ATTRIBUTE = "comment";
    static constexpr const char *NUMBER_ATTRIBUTE = "number";

    QString title;
    QString comment;
    QString number;

    // Trimmed and capped, line breaks as line feeds and other control characters left out; a
    // number that is not digits alone is none.
    static ShareFields cleaned(const QString &title, const QString &comment, const QString &number);
    static ShareFields read(const pugi::xml_node &root);
    void write(pugi::xml_node root) const;

    bool isEmpty() const { return title.isEmpty() && comment.isEmpty() && number.isEmpty(); }
    bool operator==(const ShareFields &other) const = default;
};

} // namespace pitchnote::models
