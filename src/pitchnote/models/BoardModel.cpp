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
    static const std::array<const QString *, 5> layers {
        &BoardNames::FILL_LAYER, &BoardNames::MARKER_LAYER, &BoardNames::LINE_LAYER,
        &BoardNames::TEXT_LAYER, &BoardNames::FREE_LAYER
    };
    for (size_t place = 0; place < layers.size(); ++place) {
        if (item.kind && item.kind->layer == *layers[place])
            return int(place);
    }
    return int(layers.size());
}

std::optional<fields::FieldGeometry> geometryOf(const BoardModel::Field &field)
{
    const std::optional<fields::FieldDimensions> dimensions
        = fields::FieldDimensions::of(field.name);
    if (!dimensions)
        return std::nullopt;
    fields::FieldGeometry geometry(*dimensions);
    geometry.setSize(field.size);
    geometry.setBoardLayout(field.layout);
    return geometry;
}

// The field a document asks for, as a board on current shows it: a name it does not know leaves
// the board as it is; a layout or size it does not know keeps the one in force on that field.
BoardModel::Field fieldOf(const pugi::xml_node &root, const BoardModel::Field &current)
{
    const pugi::xml_attribute named = root.attribute("field");
    const QString name = named ? QString::fromUtf8(named.value()) : current.name;
    if (!fields::FieldDimensions::of(name))
        return current;
    const bool same = name == current.name;
    const QString layout = QString::fromUtf8(root.attribute("layout").value());
    const QString size = QString::fromUtf8(root.attribute("size").value());
    const bool knownLayout = fields::FieldGeometry::rotationOf(layout).has_value();
    const bool knownSize = fields::FieldGeometry::sizes().contains(size);
    // What a field shows before it is told: whole and upright.
    const QString keptLayout = same ? current.layout : QStringLiteral("vertical");
    const QString keptSize = same ? current.size : QStringLiteral("full");
    return { name, knownLayout ? layout : keptLayout, knownSize ? size : keptSize };
}

void appendItems(pugi::xml_node root, const std::vector<ItemValue> &items)
{
    for (const ItemValue &item : items)
        ItemElement::write(item, root.append_child("object"));
}

} // namespace

BoardModel::BoardModel(Field field)
    : _field(std::move(field))
{
}

BoardModel BoardModel::fromDocument(const pugi::xml_document &document, const Field &current)
{
    if (!DocumentText::isBoardDocument(document))
        return BoardModel(current);
    pugi::xml_document working;
    working.reset(document);
    StoredForm::toWorking(working);
    return fromWorking(working, current);
}

BoardModel BoardModel::fromWorking(const pugi::xml_document &working, const Field &current)
{
    if (!DocumentText::isBoardDocument(working))
        return BoardModel(current);
    const pugi::xml_node root = working.document_element();
    BoardModel model(fieldOf(root, current));
    const QSize largest = model.largestPicture();
    for (const pugi::xml_node &element : root.children()) {
        if (element.type() != pugi::node_element)
            continue;
        if (model._items.size() == size_t(MAX_ITEMS))
            break;
        if (std::optional<ItemValue> item = ItemElement::read(element, largest))
            model._items.push_back(std::move(*item));
    }
    model.settle();
    return model;
}

void BoardModel::settle()
{
    std::stable_sort(_items.begin(), _items.end(), [](const ItemValue &a, const ItemValue &b) {
        return stackPlace(a) < stackPlace(b);
    });
    const auto firstFree = std::find_if(_items.begin(), _items.end(), [](const ItemValue &item) {
        return item.kind && item.kind->type == BoardNames::FREE_ACTION;
    });
    const qsizetype freeCount = std::distance(firstFree, _items.end());
    if (freeCount == 0)
        return;
    const QSize extent = fieldExtent();
    // One picture of the field's size is already what the board writes.
    if (freeCount == 1 && FreeDrawing::sizeOf(firstFree->picture) == extent)
        return;
    std::vector<QByteArray> pictures;
    for (auto each = firstFree; each != _items.end(); ++each)
        pictures.push_back(each->picture);
    ItemValue flat = *firstFree;
    flat.picture = extent.isEmpty() ? QByteArray() : FreeDrawing::compose(pictures, extent);
    _items.erase(firstFree, _items.end());
    if (!flat.picture.isEmpty())
        _items.push_back(std::move(flat));
}

std::unique_ptr<pugi::xml_document> BoardModel::toWorking() const
{
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node root = document->append_child("data");
    appendItems(root, _items);
    // A board that never showed a field has no layout or size in force.
    if (!_field.layout.isEmpty() || !_field.size.isEmpty()) {
        root.append_attribute("layout").set_value(_field.layout.toUtf8().constData());
        root.append_attribute("size").set_value(_field.size.toUtf8().constData());
    }
    root.append_attribute("field").set_value(_field.name.toUtf8().constData());
    return document;
}

std::unique_ptr<pugi::xml_document> BoardModel::toDocument() const
{
    std::unique_ptr<pugi::xml_document> document = toWorking();
    StoredForm::toStored(*document);
    return document;
}

std::unique_ptr<pugi::xml_document> BoardModel::itemsDocument(const std::vector<ItemValue> &items)
{
    auto document = std::make_unique<pugi::xml_document>();
    appendItems(document->append_child("data"), items);
    StoredForm::toStored(*document);
    return document;
}

std::vector<ItemValue> BoardModel::members(const QString &team) const
{
    std::vector<ItemValue> found;
    for (const ItemValue &item : _items) {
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
    return geometry ? QSize(int(geometry->width()), int(geometry->height())) : QSize();
}

QSize BoardModel::pictureSize() const
{
    const std::optional<fields::FieldGeometry> geometry = geometryOf(_field);
    if (!geometry)
        return {};
    const bool turned = geometry->boardRotation() == 90 || geometry->boardRotation() == 270;
    const double width = turned ? geometry->displayHeight() : geometry->displayWidth();
    const double height = turned ? geometry->displayWidth() : geometry->displayHeight();
    return QSize(int(width) - 2 * BLEED, int(height) - 2 * BLEED);
}

QSize BoardModel::largestPicture() const
{
    const QSize largest(FreeDrawing::MAX_PICTURE_SIDE, FreeDrawing::MAX_PICTURE_SIDE);
    const QSize extent = fieldExtent();
    return extent.isEmpty() ? largest : extent.boundedTo(largest);
}

} // namespace pitchnote::models
