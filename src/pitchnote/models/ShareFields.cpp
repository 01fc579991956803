#include "pitchnote/models/ShareFields.h"

#include <algorithm>
#include <cstring>

namespace pitchnote::models {

namespace {

QString cleanedText(const QString &given)
{
    QString text = given;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    // XML cannot carry most control characters; a tab reads back as a space anyway.
    text.replace(u'\t', u' ');
    text.removeIf([](QChar c) { return c != u'\n' && c.category() == QChar::Other_Control; });
    text = text.trimmed();
    if (text.size() > ShareFields::MAX_CHARACTERS) {
        text.truncate(ShareFields::MAX_CHARACTERS);
        // Never half a surrogate pair; trimmed again, so what is kept reads back as itself.
        if (text.back().isHighSurrogate())
            text.chop(1);
        text = text.trimmed();
    }
    return text;
}

QString attributeText(const pugi::xml_node &root, const char *name)
{
    const char *value = root.attribute(name).as_string();
    // Read no further than a kept field can reach, in UTF-8 at most four bytes a character.
    const size_t length = std::min(std::strlen(value), size_t(ShareFields::MAX_CHARACTERS * 4));
    return QString::fromUtf8(value, qsizetype(length));
}

} // namespace

ShareFields ShareFields::cleaned(const QString &title, const QString &comment,
                                 const QString &number)
{
    const QString digits = number.trimmed();
    const bool isNumber = digits.size() <= MAX_NUMBER_DIGITS
        && std::all_of(digits.begin(), digits.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
    return { cleanedText(title), cleanedText(comment), isNumber ? digits : QString() };
}

ShareFields ShareFields::read(const pugi::xml_node &root)
{
    return cleaned(attributeText(root, TITLE_ATTRIBUTE), attributeText(root, COMMENT_ATTRIBUTE),
                   attributeText(root, NUMBER_ATTRIBUTE));
}

void ShareFields::write(pugi::xml_node root) const
{
    for (const auto &[name, value] : { std::pair { TITLE_ATTRIBUTE, &title },
                                       { COMMENT_ATTRIBUTE, &comment },
                                       { NUMBER_ATTRIBUTE, &number } }) {
        if (value->isEmpty())
            continue;
        pugi::xml_attribute attribute = root.attribute(name);
        if (!attribute)
            attribute = root.append_attribute(name);
        attribute.set_value(value->toUtf8().constData());
    }
}

} // namespace pitchnote::models
