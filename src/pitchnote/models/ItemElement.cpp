#include "pitchnote/models/ItemElement.h"

#include "pitchnote/Coordinate.h"
#include "pitchnote/Decimal.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/frames/PropertyValue.h"
#include "pitchnote/models/FreeDrawing.h"

#include <algorithm>

namespace pitchnote::models {

namespace {

using boards::BoardNames;
using boards::ItemKinds;
using frames::PropertyType;
using frames::PropertyValue;

const char *const ANCHOR_ELEMENT = "anchor";
const char *const POINT_ELEMENT = "point";
const char *const PICTURE_ELEMENT = "byteArray";
const char *const KEY_ATTRIBUTE = "key";

int keyOf(const pugi::xml_node &element)
{
    const int key = element.attribute(KEY_ATTRIBUTE).as_int();
    return key > 0 ? key : 0;
}

void writeKey(const ItemValue &value, pugi::xml_node element)
{
    if (value.key > 0)
        element.append_attribute(KEY_ATTRIBUTE).set_value(value.key);
}
// A line bends at most this often.
constexpr int MAX_BENDS = 2;

QVariant held(const ItemKinds::Field &field, QVariant value)
{
    if (field.rule == ItemKinds::Rule::Team)
        return value.toString() == BoardNames::AWAY_TEAM ? BoardNames::AWAY_TEAM
                                                         : BoardNames::HOME_TEAM;
    return value;
}

bool finite(const pugi::xml_node &node, const char *x, const char *y, bool attributes)
{
    const char *xText = attributes ? node.attribute(x).value() : node.child(x).text().get();
    const char *yText = attributes ? node.attribute(y).value() : node.child(y).text().get();
    return !Decimal::isNonFinite(xText) && !Decimal::isNonFinite(yText);
}

double coordinate(const char *text)
{
    return Coordinate::sane(Decimal::read(text));
}

void setText(pugi::xml_text text, PropertyType type, const QVariant &value)
{
    // Numbers go in as they are written, without a QString in between.
    const QVariant converted = PropertyValue::convert(type, value);
    switch (type) {
    case PropertyType::Unsigned:
        text.set(converted.toUInt());
        return;
    case PropertyType::Integer:
        text.set(converted.toInt());
        return;
    case PropertyType::Real:
        text.set(Decimal::Chars(converted.toDouble()).c_str());
        return;
    case PropertyType::Text:
    case PropertyType::Flag:
        text.set(PropertyValue::text(type, converted).toUtf8().constData());
        return;
    }
}

} // namespace

std::vector<QVariant> ItemElement::readValues(const ItemKinds::Kind &kind,
                                              const pugi::xml_node &element)
{
    std::vector<QVariant> values;
    values.reserve(kind.fields.size());
    for (const ItemKinds::Field &field : kind.fields) {
        const pugi::xml_node child = element.child(field.element);
        values.push_back(
            held(field,
                 PropertyValue::convert(
                     field.type, child ? QString::fromUtf8(child.text().get()) : QVariant())));
    }
    return values;
}

void ItemElement::writeValues(const ItemKinds::Kind &kind, const std::vector<QVariant> &values,
                              pugi::xml_node element)
{
    for (size_t index = 0; index < kind.fields.size(); ++index) {
        const ItemKinds::Field &field = kind.fields[index];
        setText(element.append_child(field.element).text(), field.type,
                index < values.size() ? values[index] : QVariant());
    }
}

QList<QPointF> ItemElement::heldAnchors(const ItemKinds::Kind &kind, const QList<QPointF> &given)
{
    if (kind.anchors == 0 || given.size() < kind.anchors)
        return {};
    const QPointF origin(0, 0);
    switch (kind.stored) {
    case ItemKinds::Stored::Arrow: {
        // The end, then the bends placed by hand.
        const qsizetype bends = std::min<qsizetype>(given.size() - 2, MAX_BENDS);
        QList<QPointF> held { origin, given[1] };
        for (qsizetype bend = 0; bend < bends; ++bend)
            held.append(given[bend + 2]);
        return held;
    }
    case ItemKinds::Stored::Curve:
        return { origin, given[1], given[2] };
    case ItemKinds::Stored::Box: {
        // A box is its far corner.
        const QPointF far = given[3];
        return { origin, QPointF(far.x(), 0), QPointF(0, far.y()), far };
    }
    case ItemKinds::Stored::Polygon: {
        const QPointF far = given[2];
        const QPointF last = given.size() > 3 ? given[3] : QPointF(far.x() / 2, far.y());
        return { origin, given[1], far, last };
    }
    case ItemKinds::Stored::Plain:
    case ItemKinds::Stored::Marker:
        break;
    }
    return {};
}

std::optional<ItemValue> ItemElement::read(const pugi::xml_node &element,
                                           const QSize &largestPicture)
{
    const ItemKinds::Kind *kind = ItemKinds::find(QLatin1String(element.attribute("type").value()));
    if (!kind)
        return std::nullopt;
    ItemValue value = ItemValue::ofKind(*kind);
    if (kind->type == BoardNames::FREE_ACTION) {
        // The whole free layer as one picture at the layer's origin, without a place of its own.
        std::optional<QByteArray> picture = FreeDrawing::accepted(
            QByteArrayView(element.child(PICTURE_ELEMENT).text().get()), largestPicture);
        if (!picture)
            return std::nullopt;
        value.picture = std::move(*picture);
        value.key = keyOf(element);
        return value;
    }
    if (kind->anchors > 0) {
        const pugi::xml_node anchor = element.child(ANCHOR_ELEMENT);
        QList<QPointF> given;
        for (const pugi::xml_node &point : anchor.children(POINT_ELEMENT)) {
            if (!finite(point, "x", "y", false))
                return std::nullopt;
            given.append(QPointF(coordinate(point.child("x").text().get()),
                                 coordinate(point.child("y").text().get())));
        }
        // Without its far point a shape has no form to take.
        value.anchors = heldAnchors(*kind, given);
        if (value.anchors.isEmpty())
            return std::nullopt;
    }
    if (!finite(element, "x", "y", true))
        return std::nullopt;
    value.place = QPointF(coordinate(element.attribute("x").value()),
                          coordinate(element.attribute("y").value()));
    value.values = readValues(*kind, element);
    value.key = keyOf(element);
    return value;
}

void ItemElement::write(const ItemValue &value, pugi::xml_node element)
{
    if (!value.kind)
        return;
    const QByteArray type = value.kind->type.toUtf8();
    if (value.kind->type == BoardNames::FREE_ACTION) {
        element.append_attribute("type").set_value(type.constData());
        writeKey(value, element);
        element.append_child(PICTURE_ELEMENT)
            .text()
            .set(FreeDrawing::broken(value.picture).constData());
        return;
    }
    writeValues(*value.kind, value.values, element);
    element.append_attribute("type").set_value(type.constData());
    element.append_attribute("x").set_value(Decimal::Chars(value.place.x()).c_str());
    element.append_attribute("y").set_value(Decimal::Chars(value.place.y()).c_str());
    writeKey(value, element);
    if (value.kind->anchors == 0)
        return;
    pugi::xml_node anchor = element.append_child(ANCHOR_ELEMENT);
    for (qsizetype index = 0; index < value.anchors.size(); ++index) {
        pugi::xml_node point = anchor.append_child(POINT_ELEMENT);
        point.append_attribute("index").set_value(int(index));
        point.append_child("x").text().set(Decimal::Chars(value.anchors[index].x()).c_str());
        point.append_child("y").text().set(Decimal::Chars(value.anchors[index].y()).c_str());
    }
}

} // namespace pitchnote::models
