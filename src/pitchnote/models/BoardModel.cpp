/*
 * Holds a board's field and its items, and turns them from and into XML in a working and a stored
 * form. Both readers run through read(), which settles the field first, since its extent bounds
 * the pictures handed to the item readers, then collects the items and has settle() put them in
 * layer order and merge the free drawings into one. Writing goes either through a pugixml tree or,
 * for the stored form, straight to text. Sizes are worked out from the field on each call, so they
 * follow it without being kept in step.
 */
#include "pitchnote/models/BoardModel.h"

#include "pitchnote/DocumentText.h"
#include "pitchnote/StoredForm.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/fields/FieldDimensions.h"
#include "pitchnote/fields/FieldGeometry.h"
#include "pitchnote/models/FreeDrawing.h"
#include "pitchnote/models/ItemElement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace pitchnote::models {

namespace {

using boards::BoardNames;

constexpr int BLEED = fields::FieldGeometry::BLEED;

// The board's item layers from the bottom up.
int stackPlace(const ItemValue &item)
{
    // Pointers, not copies, so that the first pass below can compare addresses; the index in the
    // array is the place in the stack.
    static const std::array<const QString *, 5> layers {
        &BoardNames::FILL_LAYER, &BoardNames::MARKER_LAYER, &BoardNames::LINE_LAYER,
        &BoardNames::TEXT_LAYER, &BoardNames::FREE_LAYER
    };
    if (!item.kind)
        return int(layers.size());
    // The kinds name the layers themselves: the same text, mostly the very same string.
    for (size_t place = 0; place < layers.size(); ++place) {
        if (&item.kind->layer == layers[place])
            return int(place);
    }
    for (size_t place = 0; place < layers.size(); ++place) {
        if (item.kind->layer == *layers[place])
            return int(place);
    }
    // An unlisted layer gets 5, as an item without a kind does: one past the free layer's 4, so it
    // sorts above everything listed.
    return int(layers.size());
}

std::optional<fields::FieldGeometry> geometryOf(const BoardModel::Field &field)
{
    const std::optional<fields::FieldDimensions> dimensions
        = fields::FieldDimensions::of(field.name);
    // An unknown field name has no geometry; the size methods below then answer with an empty
    // size.
    if (!dimensions)
        return std::nullopt;
    fields::FieldGeometry geometry(*dimensions);
    geometry.setSize(field.size);
    geometry.setBoardLayout(field.layout);
    return geometry;
}

// The field a document asks for, as a board on current shows it: a name it does not know leaves
// the board as it is; a layout or size it does not know keeps the one in force on that field.
// The layout and size are as the working form holds them: completed by StoredForm's rules when
// read from the stored form.
BoardModel::Field fieldOf(const pugi::xml_node &root, const BoardModel::Field &current, bool stored)
{
    // A missing attribute means the current field, while one that is present but empty is looked
    // up as a name like any other.
    const pugi::xml_attribute named = root.attribute("field");
    const QString name = named ? QString::fromUtf8(named.value()) : current.name;
    if (!fields::FieldDimensions::of(name))
        return current;
    const bool same = name == current.name;
    // A missing attribute reads as empty text. In the stored form the rule still gets to see it
    // and may complete it; in the working form it is taken as it stands.
    const auto completed = [&](const char *attribute, std::string_view (*rule)(std::string_view)) {
        const std::string_view given = root.attribute(attribute).value();
        const std::string_view value = stored ? rule(given) : given;
        return QString::fromUtf8(value.data(), qsizetype(value.size()));
    };
    const QString layout = completed("layout", StoredForm::readLayout);
    const QString size = completed("size", StoredForm::readSize);
    const bool knownLayout = fields::FieldGeometry::rotationOf(layout).has_value();
    const bool knownSize = fields::FieldGeometry::sizes().contains(size);
    // What a field shows before it is told: whole and upright.
    const QString keptLayout = same ? current.layout : QStringLiteral("vertical");
    const QString keptSize = same ? current.size : QStringLiteral("full");
    // Layout and size fall back separately. If the board shows a field at some size, a document
    // naming the same field with an unknown size keeps that size; one naming another known field
    // gets "full".
    return { name, knownLayout ? layout : keptLayout, knownSize ? size : keptSize };
}

void appendItems(pugi::xml_node root, const std::vector<ItemValue> &items, bool stored)
{
    for (const ItemValue &item : items) {
        if (stored)
            ItemElement::writeStored(item, root.append_child("object"));
        else
            ItemElement::write(item, root.append_child("object"));
    }
}

// A board that never showed a field has no layout or size in force.
void appendField(pugi::xml_node root, const BoardModel::Field &field)
{
    // The two are written as a pair: if just one is set, the other goes out as an empty attribute.
    if (!field.layout.isEmpty() || !field.size.isEmpty()) {
        root.append_attribute("layout").set_value(field.layout.toUtf8().constData());
        root.append_attribute("size").set_value(field.size.toUtf8().constData());
    }
    root.append_attribute("field").set_value(field.name.toUtf8().constData());
}

} // namespace

BoardModel::BoardModel(Field field)
    : _field(std::move(field))
{
}

BoardModel BoardModel::fromDocument(const pugi::xml_document &document, const Field &current)
{
    return read(document, current, true);
}

BoardModel BoardModel::fromWorking(const pugi::xml_document &working, const Field &current)
{
    return read(working, current, false);
}

BoardModel BoardModel::read(const pugi::xml_document &document, const Field &current, bool stored)
{
    // Anything that is not a board document gives a board without items on the current field, not
    // an error.
    if (!DocumentText::isBoardDocument(document))
        return BoardModel(current);
    const pugi::xml_node root = document.document_element();
    BoardModel model(fieldOf(root, current, stored));
    // Taken from the document's field, not the current one, so the model must have its field
    // before any item is read.
    const QSize largest = model.largestPicture();
    for (const pugi::xml_node &element : root.children()) {
        if (element.type() != pugi::node_element)
            continue;
        // The limit counts items kept, not elements seen: one that gives no item uses up no place.
        // Elements after the limit are dropped.
        if (model._items.size() == size_t(MAX_ITEMS))
            break;
        std::optional<ItemValue> item = stored ? ItemElement::readStored(element, largest)
                                               : ItemElement::read(element, largest);
        if (item)
            model._items.push_back(std::move(*item));
    }
    model.settle();
    return model;
}

void BoardModel::settle()
{
    // Documents the board wrote are in its order already: sorted only when they are not.
    std::vector<int> places;
    // Runs parallel to _items: places[i] belongs to the item at i, which holds only until the
    // items are moved.
    places.reserve(_items.size());
    for (const ItemValue &item : _items)
        places.push_back(stackPlace(item));
    if (!std::is_sorted(places.begin(), places.end())) {
        // Indices are sorted instead of the items, so places can still be looked up by the old
        // index and each item moves just once. The sort must be stable to keep the document's
        // order within a layer: places 2, 0, 1, 0 give the order 1, 3, 2, 0.
        std::vector<size_t> order(_items.size());
        for (size_t index = 0; index < order.size(); ++index)
            order[index] = index;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return places[a] < places[b]; });
        std::vector<ItemValue> sorted;
        sorted.reserve(_items.size());
        for (const size_t index : order)
            sorted.push_back(std::move(_items[index]));
        _items = std::move(sorted);
    }
    const auto firstFree = std::find_if(_items.begin(), _items.end(), [](const ItemValue &item) {
        return item.kind && item.kind->type == BoardNames::FREE_ACTION;
    });
    // Relies on the layer order made above: everything from the first free drawing to the end is
    // taken as free drawings.
    const qsizetype freeCount = std::distance(firstFree, _items.end());
    if (freeCount == 0)
        return;
    const QSize extent = fieldExtent();
    // One picture of the field's size is already what the board writes.
    if (freeCount == 1 && FreeDrawing::sizeOf(firstFree->picture) == extent)
        return;
    // Reached by several drawings, or by a single one whose size differs from the field's. They
    // are gathered from the bottom up.
    std::vector<QByteArray> pictures;
    for (auto each = firstFree; each != _items.end(); ++each)
        pictures.push_back(each->picture);
    // A copy, because the erase below ends the life of the item it comes from. The merged item
    // keeps the lowest drawing's other values and changes only the picture.
    ItemValue flat = *firstFree;
    // With no field extent there is nothing to compose onto: the picture stays empty and the free
    // drawings are dropped altogether.
    flat.picture = extent.isEmpty() ? QByteArray() : FreeDrawing::compose(pictures, extent);
    _items.erase(firstFree, _items.end());
    if (!flat.picture.isEmpty())
        _items.push_back(std::move(flat));
}

std::unique_ptr<pugi::xml_document> BoardModel::toWorking() const
{
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node root = document->append_child("data");
    appendItems(root, _items, false);
    // In a tree the root's attributes may follow its children; textOf() has to write them first.
    appendField(root, _field);
    return document;
}

std::unique_ptr<pugi::xml_document> BoardModel::toDocument() const
{
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node root = document->append_child("data");
    appendItems(root, _items, true);
    appendField(root, _field);
    return document;
}

std::unique_ptr<pugi::xml_document> BoardModel::itemsDocument(const std::vector<ItemValue> &items)
{
    auto document = std::make_unique<pugi::xml_document>();
    // The items alone, in the stored form: the root carries no field attributes.
    appendItems(document->append_child("data"), items, true);
    return document;
}

namespace {

QByteArray textOf(const BoardModel::Field *field, const std::vector<ItemValue> &items)
{
    // About what an item's element takes, and a free drawing's picture.
    constexpr size_t ITEM_BYTES = 320;
    // Only an estimate for reserving room. A picture of 7600 bytes counts as 320 + 7800;
    // multiplying before dividing keeps the rounding loss below one byte.
    size_t bytes = 256;
    for (const ItemValue &item : items)
        bytes += ITEM_BYTES + size_t(item.picture.size()) * 78 / 76;
    DocumentText::Writer writer;
    writer.reserve(bytes);
    writer.open("data");
    // A board that never showed a field has no layout or size in force.
    if (field && (!field->layout.isEmpty() || !field->size.isEmpty())) {
        writer.attribute("layout", field->layout.toUtf8().constData());
        writer.attribute("size", field->size.toUtf8().constData());
    }
    // Without a field the root holds items only, which is how itemsText() calls this. The
    // attributes come in the same order as in appendField().
    if (field)
        writer.attribute("field", field->name.toUtf8().constData());
    for (const ItemValue &item : items) {
        writer.open("object");
        ItemElement::writeStored(item, writer);
        writer.close();
    }
    writer.close();
    return writer.take();
}

} // namespace

QByteArray BoardModel::toText() const
{
    return textOf(&_field, _items);
}

QByteArray BoardModel::itemsText(const std::vector<ItemValue> &items)
{
    return textOf(nullptr, items);
}

std::vector<ItemValue> BoardModel::members(const QString &team) const
{
    std::vector<ItemValue> found;
    for (const ItemValue &item : _items) {
        // Balls are markers too, so they are ruled out by piece type. The team must match exactly,
        // and the result holds copies in the board's stacking order.
        if (item.kind && item.kind->type == BoardNames::MARKER_ACTION
            && item.property("pieceType").toString() != BoardNames::BALL_PIECE
            && item.property("team").toString() == team)
            found.push_back(item);
    }
    return found;
}

QSize BoardModel::fieldExtent() const
{
    const std::optional<fields::FieldGeometry> geometry = geometryOf(_field);
    // Fractions are cut off, not rounded. An unknown field gives QSize(), whose isEmpty() is true;
    // settle() and largestPicture() test for that.
    return geometry ? QSize(int(geometry->width()), int(geometry->height())) : QSize();
}

QSize BoardModel::pictureSize() const
{
    const std::optional<fields::FieldGeometry> geometry = geometryOf(_field);
    if (!geometry)
        return {};
    // A quarter turn either way swaps the sides; 0 and 180 leave them.
    const bool turned = geometry->boardRotation() == 90 || geometry->boardRotation() == 270;
    const double width = turned ? geometry->displayHeight() : geometry->displayWidth();
    const double height = turned ? geometry->displayWidth() : geometry->displayHeight();
    // The bleed is taken off both ends of each side, after the fraction is cut: 800.6 by 600
    // turned by 90 gives 600 - 2 * BLEED by 800 - 2 * BLEED.
    return QSize(int(width) - 2 * BLEED, int(height) - 2 * BLEED);
}

QSize BoardModel::largestPicture() const
{
    const QSize largest(FreeDrawing::MAX_PICTURE_SIDE, FreeDrawing::MAX_PICTURE_SIDE);
    const QSize extent = fieldExtent();
    // Each side is bounded on its own, so a field longer than the limit on one side keeps its full
    // measure on the other. An unknown field leaves just the general limit.
    return extent.isEmpty() ? largest : extent.boundedTo(largest);
}

} // namespace pitchnote::models
