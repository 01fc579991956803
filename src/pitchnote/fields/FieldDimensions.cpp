/*
 * Answers lookups by field name from one constant table, scanned from the top on each call. The
 * two lists are derived from the same table, so a new row reaches all four functions.
 */
#include "pitchnote/fields/FieldDimensions.h"

#include <array>

namespace pitchnote::fields {

namespace {

struct NamedField
{
    const char *name;
    FieldDimensions dimensions;
    QLatin1String sport;
};

// Row order is the order names() and sports() return. Lookups compare names exactly, case
// included: "Volleyball" is found, "volleyball" is not.
constexpr std::array<NamedField, 7> FIELDS { {
    { "football1", SOCCER_DIMENSIONS, SOCCER_SPORT },
    { "football2", SOCCER_DIMENSIONS, SOCCER_SPORT },
    { "football3", SOCCER_DIMENSIONS, SOCCER_SPORT },
    { "futsal", FUTSAL_DIMENSIONS, FUTSAL_SPORT },
    { "american1", AMERICAN_DIMENSIONS, AMERICAN_SPORT },
    { "american2", AMERICAN_DIMENSIONS, AMERICAN_SPORT },
    { "Volleyball", VOLLEYBALL_DIMENSIONS, VOLLEYBALL_SPORT },
} };

} // namespace

std::optional<FieldDimensions> FieldDimensions::of(const QString &name)
{
    for (const NamedField &field : FIELDS) {
        if (name == QLatin1String(field.name))
            return field.dimensions;
    }
    return std::nullopt;
}

const QStringList &FieldDimensions::names()
{
    // Built on the first call and kept, so the returned reference stays valid between calls.
    static const QStringList all = [] {
        QStringList list;
        for (const NamedField &field : FIELDS)
            list.append(QString::fromLatin1(field.name));
        return list;
    }();
    return all;
}

QString FieldDimensions::sportOf(const QString &name)
{
    for (const NamedField &field : FIELDS) {
        if (name == QLatin1String(field.name))
            return field.sport;
    }
    return {};
}

const QStringList &FieldDimensions::sports()
{
    static const QStringList all = [] {
        QStringList list;
        for (const NamedField &field : FIELDS) {
            // Several fields share a sport; its first row sets its place, so the seven rows give
            // four sports, soccer first.
            if (!list.contains(field.sport))
                list.append(field.sport);
        }
        return list;
    }();
    return all;
}

} // namespace pitchnote::fields
