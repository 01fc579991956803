#include "pitchnote/fields/FieldDimensions.h"

#include <array>

namespace pitchnote::fields {

namespace {

struct NamedField
{
    const char *name;
    FieldDimensions dimensions;
};

constexpr std::array<NamedField, 7> FIELDS { {
    { "football1", SOCCER_DIMENSIONS },
    { "football2", SOCCER_DIMENSIONS },
    { "football3", SOCCER_DIMENSIONS },
    { "futsal", FUTSAL_DIMENSIONS },
    { "american1", AMERICAN_DIMENSIONS },
    { "american2", AMERICAN_DIMENSIONS },
    { "Volleyball", VOLLEYBALL_DIMENSIONS },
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
    static const QStringList all = [] {
        QStringList list;
        for (const NamedField &field : FIELDS)
            list.append(QString::fromLatin1(field.name));
        return list;
    }();
    return all;
}

} // namespace pitchnote::fields
