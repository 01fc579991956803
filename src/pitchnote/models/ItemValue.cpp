/*
 * Keeps an item's properties in a list parallel to its kind's fields: ofKind fills one slot per
 * field, and the property accessors find a slot by its field's index. Values set through these
 * methods first go through PropertyValue::convert with the field's type.
 */
#include "pitchnote/models/ItemValue.h"

#include "pitchnote/frames/PropertyValue.h"

namespace pitchnote::models {

using boards::ItemKinds;

ItemValue ItemValue::ofKind(const ItemKinds::Kind &kind)
{
    ItemValue value;
    value.kind = &kind;
    value.values.reserve(kind.fields.size());
    for (const ItemKinds::Field &field : kind.fields)
        value.values.push_back(frames::PropertyValue::convert(field.type, QVariant()));
    return value;
}

QString ItemValue::type() const
{
    return kind ? kind->type : QString();
}

QVariant ItemValue::property(QAnyStringView name) const
{
    if (!kind)
        return {};
    const int index = ItemKinds::fieldIndex(*kind, name);
    // The list is public and may be shorter than the kind's fields, so the index is checked
    // against its size too; a negative one is caught before the cast would make it huge.
    return index < 0 || size_t(index) >= values.size() ? QVariant() : values[size_t(index)];
}

void ItemValue::setProperty(QAnyStringView name, const QVariant &value)
{
    if (!kind)
        return;
    const int index = ItemKinds::fieldIndex(*kind, name);
    if (index < 0 || size_t(index) >= values.size())
        return;
    values[size_t(index)] = frames::PropertyValue::convert(kind->fields[size_t(index)].type, value);
}

bool ItemValue::operator==(const ItemValue &other) const
{
    return kind == other.kind && place == other.place && anchors == other.anchors
        && values == other.values && picture == other.picture && key == other.key;
}

} // namespace pitchnote::models
