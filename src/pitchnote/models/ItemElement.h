#pragma once

#include "pitchnote/DocumentText.h"
#include "pitchnote/models/ItemValue.h"

#include <QSize>

#include <pugixml.hpp>

#include <optional>

namespace pitchnote::models {

// An item's value to and from its element in the working form: the one place that knows how an
// item's children, attributes and handles are written.
class ItemElement
{
public:
    ItemElement() = delete;

    // The value of an "object" element, held to what its item can show (sane coordinates, the
    // handles its shape takes, properties in their types); nothing for an unknown type, a
    // coordinate that is no number, a shape without its handles, or a free drawing that is no
    // PNG or claims more than largestPicture.
    static std::optional<ItemValue> read(const pugi::xml_node &element,
                                         const QSize &largestPicture);
    // Writes the value into element, an empty "object".
    static void write(const ItemValue &value, pugi::xml_node element);

    // The same in the stored form, without a working copy: what read gives of the element
    // turned into the working form, and what write gives turned into the stored form, by the
    // rules of StoredForm.
    static std::optional<ItemValue> readStored(const pugi::xml_node &element,
                                               const QSize &largestPicture);
    static void writeStored(const ItemValue &value, pugi::xml_node element);
    // The same written as text: an "object" element open in the writer.
    static void writeStored(const ItemValue &value, DocumentText::Writer &writer);

    // The kind's properties alone, as the history keeps them.
    static std::vector<QVariant> readValues(const boards::ItemKinds::Kind &kind,
                                            const pugi::xml_node &element);
    static void writeValues(const boards::ItemKinds::Kind &kind,
                            const std::vector<QVariant> &values, pugi::xml_node element);

    // The handles a shape of that kind keeps of the ones given, as it writes them back; empty
    // when too few are given.
    static QList<QPointF> heldAnchors(const boards::ItemKinds::Kind &kind,
                                      const QList<QPointF> &given);
};

} // namespace pitchnote::models
