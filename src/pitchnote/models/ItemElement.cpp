/*
 * Turns one item element of a board document into an ItemValue and back, in the working form and
 * in the stored form. Both ways of reading find the kind by the type attribute, hand a free
 * drawing to pictureOf, and bring the handles of other kinds into one shape with heldAnchors, so
 * the board sees no difference between the forms. An item's values run parallel to its kind's
 * fields, and both readers and writers rely on that shared index. The stored form is written by
 * one template, writeStoredTo, through a sink that either builds a tree or passes text straight
 * on.
 */
#include "pitchnote/models/ItemElement.h"

#include "pitchnote/Coordinate.h"
#include "pitchnote/Decimal.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/StoredForm.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/frames/PropertyValue.h"
#include "pitchnote/models/FreeDrawing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace pitchnote::models {

namespace {

using boards::BoardNames;
using boards::ItemKinds;
using frames::PropertyType;
using frames::PropertyValue;

// The working form holds its handles under these names, and a stored element is searched for them
// too when StoredForm finds no handles in it.
const char *const ANCHOR_ELEMENT = "anchor";
const char *const POINT_ELEMENT = "point";
const char *const PICTURE_ELEMENT = "byteArray";
const char *const KEY_ATTRIBUTE = "key";

// Takes a node as well as StoredForm::Children, since only attribute() is needed. A missing
// attribute reads as 0 and a negative one is turned into 0, so 0 stands for "no key" throughout.
template<typename Element> int keyOf(const Element &element)
{
    const int key = element.attribute(KEY_ATTRIBUTE).as_int();
    return key > 0 ? key : 0;
}

// A key of 0 writes no attribute, which keyOf reads back as 0.
void writeKey(const ItemValue &value, pugi::xml_node element)
{
    if (value.key > 0)
        element.append_attribute(KEY_ATTRIBUTE).set_value(value.key);
}
// A line bends at most this often.
constexpr int MAX_BENDS = 2;

// A team field ends up with one of two names: whatever is not exactly the away team, an empty or
// missing text included, becomes the home team. Fields with another rule pass through unchanged.
QVariant held(const ItemKinds::Field &field, QVariant &&value)
{
    if (field.rule == ItemKinds::Rule::Team)
        return value.toString() == BoardNames::AWAY_TEAM ? BoardNames::AWAY_TEAM
                                                         : BoardNames::HOME_TEAM;
    return std::move(value);
}

void setText(pugi::xml_text text, PropertyType type, const QVariant &value)
{
    // Numbers go in as they are written, without a QString in between.
    const QVariant converted = PropertyValue::convert(type, value);
    // There is no default case, so that a compiler warning about unhandled enumerators can point
    // here when a property type is added.
    switch (type) {
    case PropertyType::Unsigned:
        text.set(converted.toUInt());
        return;
    case PropertyType::Integer:
        text.set(converted.toInt());
        return;
    case PropertyType::Real:
        // The Chars object lives until the end of this statement, and pugixml copies the text into
        // the document, so the pointer need not last longer.
        text.set(Decimal::Chars(converted.toDouble()).c_str());
        return;
    case PropertyType::Text:
    case PropertyType::Flag:
        text.set(PropertyValue::text(type, converted).toUtf8().constData());
        return;
    }
}

// Texts items hold again and again, shared instead of made anew for every item.
QString sharedText(const char *text)
{
    struct Word
    {
        std::string_view text;
        QString shared;
    };
    // Built once, on the first call. Handing out a copy of a QString shares its characters and
    // counts a reference instead of allocating.
    static const Word WORDS[] = {
        { "on", QStringLiteral("on") },         { "off", QStringLiteral("off") },
        { "home", QStringLiteral("home") },     { "away", QStringLiteral("away") },
        { "piece", QStringLiteral("piece") },   { "ball", QStringLiteral("ball") },
        { "solid", QStringLiteral("solid") },   { "dotted", QStringLiteral("dotted") },
        { "jagged", QStringLiteral("jagged") }, { "normal", QStringLiteral("normal") },
        { "bar", QStringLiteral("bar") },       { "none", QStringLiteral("none") },
        { "start", QStringLiteral("start") },   { "end", QStringLiteral("end") },
        { "both", QStringLiteral("both") },
    };
    // The text must not be null, as its length is measured here; fieldValue asks only when the
    // child exists.
    const std::string_view given(text);
    // Players' numbers.
    static const std::array<QString, 100> NUMBERS = [] {
        std::array<QString, 100> made;
        for (int number = 0; number < 100; ++number)
            made[size_t(number)] = QString::number(number);
        return made;
    }();
    if (given.size() == 1 && given[0] >= '0' && given[0] <= '9')
        return NUMBERS[size_t(given[0] - '0')];
    // The first digit may not be 0: "07" has to stay "07", while the table would give "7". "42"
    // takes entry 4 * 10 + 2.
    if (given.size() == 2 && given[0] >= '1' && given[0] <= '9' && given[1] >= '0'
        && given[1] <= '9')
        return NUMBERS[size_t((given[0] - '0') * 10 + (given[1] - '0'))];
    // The longest words in the table have six letters. A longer word added there is found only if
    // this limit grows with it.
    if (given.size() <= 6) {
        for (const Word &word : WORDS) {
            if (word.text == given)
                return word.shared;
        }
    }
    return QString::fromUtf8(given.data(), qsizetype(given.size()));
}

// A field's value from its child's text (nothing for no child), as readValues converts it;
// numbers in plain digits are read straight from the text.
QVariant fieldValue(const ItemKinds::Field &field, const char *text)
{
    // A null text means that the child is missing and an empty text that it is there without
    // content; the two reach the conversion as different variants.
    switch (field.type) {
    case PropertyType::Unsigned:
        return text ? StoredForm::colourOf(text) : PropertyValue::toUnsigned(QVariant());
    case PropertyType::Integer:
        if (text) {
            // "-12" gives the digits 12 and then -12. A lone "-", a leading "+" or blank, or a
            // tenth digit leaves the loop before the closing zero or with no digit read, and the
            // text goes to the general conversion below.
            const bool negative = *text == '-';
            const char *digits = text + (negative ? 1 : 0);
            int length = 0;
            int number = 0;
            // Nine digits always fit.
            while (length < 9 && digits[length] >= '0' && digits[length] <= '9')
                number = number * 10 + (digits[length++] - '0');
            if (length > 0 && digits[length] == '\0')
                return negative ? -number : number;
        }
        break;
    case PropertyType::Text:
        return held(field, text ? QVariant(sharedText(text)) : QVariant(QString()));
    case PropertyType::Real:
    case PropertyType::Flag:
        break;
    }
    return held(field,
                PropertyValue::convert(field.type, text ? QString::fromUtf8(text) : QVariant()));
}

// The whole free layer as one picture at the layer's origin, without a place of its own.
std::optional<ItemValue> pictureOf(const ItemKinds::Kind &kind, const pugi::xml_node &element,
                                   const QSize &largestPicture)
{
    std::optional<QByteArray> picture = FreeDrawing::accepted(
        QByteArrayView(element.child(PICTURE_ELEMENT).text().get()), largestPicture);
    // A picture that is not accepted leaves out the whole item, since a free drawing holds nothing
    // else to show.
    if (!picture)
        return std::nullopt;
    ItemValue value;
    value.kind = &kind;
    value.picture = std::move(*picture);
    value.key = keyOf(element);
    return value;
}

// A point of the texts given, held to the sane range; false for a coordinate that is not
// finite, whose item is left out rather than moved.
bool sanePoint(const char *x, const char *y, QPointF &point)
{
    // Both numbers are checked before the point is assigned, so a refused pair leaves the caller's
    // point as it was.
    const double across = StoredForm::numberOf(x);
    const double down = StoredForm::numberOf(y);
    if (std::isnan(across) || std::isnan(down))
        return false;
    point = QPointF(Coordinate::sane(across), Coordinate::sane(down));
    return true;
}

// The handles of an anchor element; false for a point that is no number.
bool anchorOf(const pugi::xml_node &element, QList<QPointF> &given)
{
    // Without an anchor element this is a null node with no children: the result is true with an
    // empty list, and heldAnchors then turns the item down. Points count in document order; the
    // index attribute that write adds is not read.
    const pugi::xml_node anchor = element.child(ANCHOR_ELEMENT);
    for (const pugi::xml_node &point : anchor.children(POINT_ELEMENT)) {
        QPointF read;
        if (!sanePoint(point.child("x").text().get(), point.child("y").text().get(), read))
            return false;
        given.append(read);
    }
    return true;
}

// The place of an item; false for a coordinate that is no number.
template<typename Element> bool placeOf(const Element &element, ItemValue &value)
{
    // Here x and y are attributes, while those of a handle are child elements.
    return sanePoint(element.attribute("x").value(), element.attribute("y").value(), value.place);
}

// The pointer returned leads into the list of ItemKinds::all(). Items keep it and typeText works
// out an index from it, so that list must stay in place as long as items exist.
const ItemKinds::Kind *kindOf(const pugi::xml_node &element)
{
    // The kinds' types as bytes, compared without a QString for every element.
    static const std::vector<QByteArray> types = [] {
        // Filled in the order of ItemKinds::all(), because the index of a match is used on both
        // lists.
        std::vector<QByteArray> made;
        for (const ItemKinds::Kind &kind : ItemKinds::all())
            made.push_back(kind.type.toLatin1());
        return made;
    }();
    // pugixml gives an empty string for a missing attribute, not null, so strcmp can take it as it
    // is.
    const char *type = element.attribute("type").value();
    for (size_t index = 0; index < types.size(); ++index) {
        if (std::strcmp(types[index].constData(), type) == 0)
            return &ItemKinds::all()[index];
    }
    return nullptr;
}

// No x or y is written, because pictureOf reads none. The line breaks put into the Base64 text are
// dropped again by FreeDrawing::accepted.
void writePicture(const ItemValue &value, pugi::xml_node element)
{
    element.append_attribute("type").set_value(value.kind->type.toUtf8().constData());
    writeKey(value, element);
    element.append_child(PICTURE_ELEMENT)
        .text()
        .set(FreeDrawing::broken(value.picture).constData());
}

} // namespace

// Every field adds a value, even when its child is missing. Skipping one would shift all later
// values onto the wrong fields.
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

// The counterpart of readValues. A list shorter than the kind's fields is filled up with empty
// variants, so each field still gets its child; values beyond the fields are ignored.
void ItemElement::writeValues(const ItemKinds::Kind &kind, const std::vector<QVariant> &values,
                              pugi::xml_node element)
{
    for (size_t index = 0; index < kind.fields.size(); ++index) {
        const ItemKinds::Field &field = kind.fields[index];
        setText(element.append_child(field.element).text(), field.type,
                index < values.size() ? values[index] : QVariant());
    }
}

// Brings handles to the fixed form of their kind, with the first one always at the origin whatever
// was given. The indexes used below rest on the size check: a kind's anchors must be at least 2
// for an arrow, 3 for a curve or polygon and 4 for a box. An empty list tells the readers to leave
// the item out.
QList<QPointF> ItemElement::heldAnchors(const ItemKinds::Kind &kind, const QList<QPointF> &given)
{
    if (kind.anchors == 0 || given.size() < kind.anchors)
        return {};
    const QPointF origin(0, 0);
    switch (kind.stored) {
    case ItemKinds::Stored::Arrow: {
        // The end, then the bends placed by hand.
        const qsizetype bends = std::min<qsizetype>(given.size() - 2, MAX_BENDS);
        // Two given points make a straight line with no bends. With six given, bends is min(4, 2)
        // = 2, so four are held and the last two dropped.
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
        // A far corner of (40, 30) gives (0, 0), (40, 0), (0, 30) and (40, 30); the two corners in
        // between are worked out, not taken from the document.
        return { origin, QPointF(far.x(), 0), QPointF(0, far.y()), far };
    }
    case ItemKinds::Stored::Polygon: {
        const QPointF far = given[2];
        // With only three points the fourth is made up: a far point of (40, 30) puts it at (20,
        // 30).
        const QPointF last = given.size() > 3 ? given[3] : QPointF(far.x() / 2, far.y());
        return { origin, given[1], far, last };
    }
    case ItemKinds::Stored::Plain:
    case ItemKinds::Stored::Marker:
        break;
    }
    return {};
}

// Reads the working form. An unknown type, a refused picture, too few handles or a coordinate that
// is no number each leave out the whole item; a missing field does not.
std::optional<ItemValue> ItemElement::read(const pugi::xml_node &element,
                                           const QSize &largestPicture)
{
    const ItemKinds::Kind *kind = kindOf(element);
    if (!kind)
        return std::nullopt;
    if (kind->type == BoardNames::FREE_ACTION)
        return pictureOf(*kind, element, largestPicture);
    ItemValue value;
    value.kind = kind;
    if (kind->anchors > 0) {
        QList<QPointF> given;
        if (!anchorOf(element, given))
            return std::nullopt;
        // Without its far point a shape has no form to take.
        value.anchors = heldAnchors(*kind, given);
        if (value.anchors.isEmpty())
            return std::nullopt;
    }
    if (!placeOf(element, value))
        return std::nullopt;
    value.values = readValues(*kind, element);
    value.key = keyOf(element);
    return value;
}

// Reads the stored form directly and has to give what read gives for the same item in the working
// form. A change to the rules of one reader therefore needs its match in the other.
std::optional<ItemValue> ItemElement::readStored(const pugi::xml_node &element,
                                                 const QSize &largestPicture)
{
    using Stored = ItemKinds::Stored;
    const ItemKinds::Kind *kind = kindOf(element);
    if (!kind)
        return std::nullopt;
    if (kind->type == BoardNames::FREE_ACTION)
        return pictureOf(*kind, element, largestPicture);
    ItemValue value;
    value.kind = kind;
    // Children, place and key below are all looked up through this one object, which answers for
    // attributes as well.
    const StoredForm::Children children(element);
    if (kind->anchors > 0) {
        QList<QPointF> given;
        if (const std::optional<StoredForm::Points> points
            = StoredForm::readHandles(kind->stored, children)) {
            given.reserve(qsizetype(points->size));
            // Adding 0.0 turns -0.0 into 0.0 and changes no other number.
            for (size_t index = 0; index < points->size; ++index) {
                const StoredForm::Point point = points->at[index];
                if (std::isnan(point.x) || std::isnan(point.y))
                    return std::nullopt;
                // As the working form's text gives it back: 0 without a sign.
                given.append(
                    QPointF(Coordinate::sane(point.x + 0.0), Coordinate::sane(point.y + 0.0)));
            }
        } else if (!anchorOf(element, given)) {
            return std::nullopt;
        }
        // Both sources of handles pass through here, so the shape of a kind does not depend on how
        // the document held them.
        value.anchors = heldAnchors(*kind, given);
        if (value.anchors.isEmpty())
            return std::nullopt;
    }
    if (!placeOf(children, value))
        return std::nullopt;

    // The children the rules of the stored form give their own values; the rest as they are.
    StoredForm::MarkerFlags flags;
    // Other kinds keep the default flags, and the colour below still asks for flags.ball, so
    // MarkerFlags has to start with ball false.
    if (kind->stored == Stored::Marker)
        flags = StoredForm::readMarker(children);
    std::optional<StoredForm::Arrows> arrows;
    if (kind->stored == Stored::Arrow || kind->stored == Stored::Curve)
        arrows = StoredForm::readArrows(children);
    // These strings own the text that the loop below points into, closing zero included, so they
    // must outlive the loop.
    std::string arrowType;
    std::string arrowStyle;
    if (arrows) {
        arrowType = arrows->type;
        arrowStyle = arrows->style;
    }
    value.values.reserve(kind->fields.size());
    // Each round adds exactly one value, also where it continues early, which keeps values and
    // fields in step.
    for (const ItemKinds::Field &field : kind->fields) {
        const std::string_view name = field.element;
        const pugi::xml_node child = children.child(field.element);
        const char *text = child ? child.text().get() : nullptr;
        if (name == "color" && field.type == PropertyType::Unsigned) {
            // A missing colour stays 0 and is not passed through currentColour. A ball takes its
            // fixed colour whatever the element says, so that test comes last.
            quint32 colour = text ? StoredForm::currentColour(StoredForm::colourOf(text)) : 0;
            if (flags.ball)
                colour = StoredForm::BALL_COLOUR;
            value.values.emplace_back(colour);
            continue;
        }
        // For transparent and display the flags decide, not the child's own text, and display is
        // the reverse of hidden: a hidden marker reads as off. pieceType is replaced only for a
        // ball, and team only when its child is missing.
        if (kind->stored == Stored::Marker) {
            if (name == "pieceType" && flags.ball)
                text = StoredForm::BALL;
            else if (name == "transparent")
                text = flags.transparent ? StoredForm::ON : StoredForm::OFF;
            else if (name == "display")
                text = flags.hidden ? StoredForm::OFF : StoredForm::ON;
            else if (name == "team" && !child)
                text = StoredForm::HOME;
        } else if (arrows) {
            if (name == "arrowType")
                text = arrowType.c_str();
            else if (name == "arrowStyle")
                text = arrowStyle.c_str();
        }
        value.values.push_back(fieldValue(field, text));
    }
    value.key = keyOf(children);
    return value;
}

// Writes the working form that read takes. An item without a kind writes nothing and leaves the
// element as the caller made it.
void ItemElement::write(const ItemValue &value, pugi::xml_node element)
{
    if (!value.kind)
        return;
    if (value.kind->type == BoardNames::FREE_ACTION) {
        writePicture(value, element);
        return;
    }
    const QByteArray type = value.kind->type.toUtf8();
    writeValues(*value.kind, value.values, element);
    element.append_attribute("type").set_value(type.constData());
    element.append_attribute("x").set_value(Decimal::Chars(value.place.x()).c_str());
    element.append_attribute("y").set_value(Decimal::Chars(value.place.y()).c_str());
    writeKey(value, element);
    if (value.kind->anchors == 0)
        return;
    // The order of the points carries their meaning, as anchorOf goes by it.
    pugi::xml_node anchor = element.append_child(ANCHOR_ELEMENT);
    for (qsizetype index = 0; index < value.anchors.size(); ++index) {
        pugi::xml_node point = anchor.append_child(POINT_ELEMENT);
        point.append_attribute("index").set_value(int(index));
        point.append_child("x").text().set(Decimal::Chars(value.anchors[index].x()).c_str());
        point.append_child("y").text().set(Decimal::Chars(value.anchors[index].y()).c_str());
    }
}

namespace {

// Where the stored form of an item goes: a tree, or text written as it goes.
class NodeSink
{
public:
    explicit NodeSink(pugi::xml_node element)
        : _element(element)
    {
    }
    void attribute(const char *name, const char *value)
    {
        _element.append_attribute(name).set_value(value);
    }
    // An empty value leaves an empty element.
    void text(const char *name, const char *value)
    {
        // Setting an empty text would still add a text node in pugixml, so the child is left bare
        // instead.
        pugi::xml_node child = _element.append_child(name);
        if (*value)
            child.text().set(value);
    }

private:
    pugi::xml_node _element;
};

// Offers the same two calls as NodeSink, which is all writeStoredTo asks of a sink. Text leaves in
// the order of the calls, so an element's attributes must all come before its first child. The
// writer is held by reference and must outlive the sink.
class TextSink
{
public:
    explicit TextSink(DocumentText::Writer &writer)
        : _writer(writer)
    {
    }
    void attribute(const char *name, const char *value) { _writer.attribute(name, value); }
    void text(const char *name, const char *value) { _writer.text(name, value); }

private:
    DocumentText::Writer &_writer;
};

// A field's text in the working form as UTF-8, short ASCII texts without an allocation.
class Utf8
{
public:
    // The pointer may lead into the object's own buffer, so an instance has to be used where it
    // was made and not copied.
    explicit Utf8(const QString &text)
    {
        const qsizetype size = text.size();
        // At most 63 characters fit, which leaves room for the closing zero. The first character
        // outside ASCII ends the copy, and the whole text is then encoded anew.
        if (size < qsizetype(sizeof _small)) {
            const QChar *at = text.constData();
            qsizetype index = 0;
            for (; index < size && at[index].unicode() < 0x80; ++index)
                _small[index] = char(at[index].unicode());
            if (index == size) {
                _small[size] = '\0';
                _data = _small;
                return;
            }
        }
        _large = text.toUtf8();
        _data = _large.constData();
    }
    const char *c_str() const { return _data; }
    std::string_view view() const { return _data; }

private:
    char _small[64];
    QByteArray _large;
    const char *_data = nullptr;
};

// The counterpart of the padding in writeValues: an index past the end gives a shared empty
// variant. It is static so that the reference stays valid after the return.
const QVariant &valueAt(const ItemValue &value, size_t index)
{
    static const QVariant NONE;
    return index < value.values.size() ? value.values[index] : NONE;
}

// The index is the distance of the kind from the start of ItemKinds::all(), so the argument must
// be an element of that list; a copy of a kind would give a meaningless index.
const char *typeText(const ItemKinds::Kind &kind)
{
    static const std::vector<QByteArray> types = [] {
        std::vector<QByteArray> made;
        for (const ItemKinds::Kind &each : ItemKinds::all())
            made.push_back(each.type.toUtf8());
        return made;
    }();
    return types[size_t(&kind - ItemKinds::all().data())].constData();
}

// One byte is kept back for the closing zero. The longest int, "-2147483648", needs 11 characters.
template<typename Number> struct NumberText
{
    explicit NumberText(Number number)
    {
        *std::to_chars(buffer, buffer + sizeof buffer - 1, number).ptr = '\0';
    }
    char buffer[24];
};

// A real as Decimal writes it; whole numbers, as most places are, without the general writer.
class RealText
{
public:
    explicit RealText(double value)
    {
        // Fifteen digits always hold a whole real exactly.
        constexpr double WHOLE_LIMIT = 1e15;
        // 120.0 is written as "120", and -0.0 as "0" because the integer has no sign for it. 12.5
        // goes to Decimal, as do NaN and infinity, which fail both tests and so never reach the
        // cast.
        if (value == 0 || (std::abs(value) < WHOLE_LIMIT && std::trunc(value) == value)) {
            *std::to_chars(_whole, _whole + sizeof _whole - 1, static_cast<long long>(value)).ptr
                = '\0';
            _data = _whole;
        } else {
            _chars.emplace(value);
            _data = _chars->c_str();
        }
    }
    const char *c_str() const { return _data; }

private:
    char _whole[24];
    std::optional<Decimal::Chars> _chars;
    const char *_data = nullptr;
};

// The kind must be set; both writeStored methods check it first. Attributes go out before any
// child, as TextSink needs. The number texts are temporaries that end with each call, so a sink
// has to copy or write what it is given.
template<typename Sink> void writeStoredTo(const ItemValue &value, Sink &sink)
{
    using Stored = ItemKinds::Stored;
    const ItemKinds::Kind &kind = *value.kind;
    if (kind.type == BoardNames::FREE_ACTION) {
        sink.attribute("type", typeText(kind));
        if (value.key > 0)
            sink.attribute(KEY_ATTRIBUTE, NumberText<int>(value.key).buffer);
        sink.text(PICTURE_ELEMENT, FreeDrawing::broken(value.picture).constData());
        return;
    }
    std::optional<StoredForm::Handles> handles;
    if (kind.anchors > 0) {
        // As many as the stored form reads of an anchor: one more than a line has.
        constexpr qsizetype MOST_READ = 5;
        std::array<StoredForm::Point, MOST_READ> points;
        const qsizetype count = std::min(value.anchors.size(), MOST_READ);
        for (qsizetype index = 0; index < count; ++index)
            points[size_t(index)] = { value.anchors[index].x(), value.anchors[index].y() };
        // Empty for kinds without handles, which then get neither a width and height nor any
        // control points.
        handles = StoredForm::storedHandles(kind.stored, std::span(points.data(), size_t(count)));
    }
    sink.attribute("type", typeText(kind));
    sink.attribute("x", RealText(value.place.x()).c_str());
    sink.attribute("y", RealText(value.place.y()).c_str());
    if (handles) {
        sink.attribute("width", RealText(handles->size.x).c_str());
        sink.attribute("height", RealText(handles->size.y).c_str());
    }
    if (value.key > 0)
        sink.attribute(KEY_ATTRIBUTE, NumberText<int>(value.key).buffer);

    const bool arrows = kind.stored == Stored::Arrow || kind.stored == Stored::Curve;
    // Children follow the order of the fields, mostly one for each; arrowStyle is the exception
    // and spreads into several.
    for (size_t index = 0; index < kind.fields.size(); ++index) {
        const ItemKinds::Field &field = kind.fields[index];
        const std::string_view name = field.element;
        if (field.type == PropertyType::Unsigned) {
            // Only a field named "color" goes through currentColour, the same step readStored
            // takes; other unsigned fields keep their number.
            const quint32 number
                = PropertyValue::convert(field.type, valueAt(value, index)).toUInt();
            sink.text(
                field.element,
                NumberText<quint32>(name == "color" ? StoredForm::currentColour(number) : number)
                    .buffer);
            continue;
        }
        if (field.type == PropertyType::Integer) {
            sink.text(
                field.element,
                NumberText<int>(PropertyValue::convert(field.type, valueAt(value, index)).toInt())
                    .buffer);
            continue;
        }
        // Kept in a variable because the branches below use its characters across several calls.
        const Utf8 text(PropertyValue::text(field.type, valueAt(value, index)));
        // A working child the stored form keeps under its own name, at its place.
        if (kind.stored == Stored::Marker && name == "transparent") {
            sink.text(field.element,
                      StoredForm::flagText(StoredForm::storedTransparent(text.view())));
        } else if (kind.stored == Stored::Marker && name == "display") {
            sink.text("visible", StoredForm::flagText(StoredForm::storedVisible(text.view())));
        } else if (arrows && name == "arrowStyle") {
            // The arrow flags depend on type and style together, so the type is looked up from the
            // style's turn. If no field has that name, the index ends at the field count. The
            // arrowType field itself is written under its own name by the last branch.
            size_t typeIndex = 0;
            while (typeIndex < kind.fields.size()
                   && std::string_view(kind.fields[typeIndex].element) != "arrowType")
                ++typeIndex;
            const Utf8 type(PropertyValue::text(field.type, valueAt(value, typeIndex)));
            const StoredForm::Flags flags = StoredForm::storedArrows(type.view(), text.view());
            sink.text("startArrow", StoredForm::flagText(flags.start));
            sink.text("endArrow", StoredForm::flagText(flags.end));
            sink.text("endBar", StoredForm::flagText(flags.bar));
            // barArrow appears only along with a bar. The string copy gives the sink a text with a
            // closing zero.
            if (flags.bar)
                sink.text("barArrow", std::string(flags.barEnds).c_str());
        } else {
            sink.text(field.element, text.c_str());
        }
    }
    if (!handles)
        return;
    // A box adds nothing here: its width and height are already written, and heldAnchors builds a
    // box from its far corner alone.
    if (kind.stored == Stored::Arrow || kind.stored == Stored::Polygon) {
        sink.text("controlPoints", handles->controlPoints.c_str());
    } else if (kind.stored == Stored::Curve) {
        sink.text("controlX", RealText(handles->control.x).c_str());
        sink.text("controlY", RealText(handles->control.y).c_str());
    }
}

} // namespace

void ItemElement::writeStored(const ItemValue &value, pugi::xml_node element)
{
    if (!value.kind)
        return;
    NodeSink sink(element);
    writeStoredTo(value, sink);
}

// Only the item's attributes and children are written, so the caller must have opened the element
// in the writer, with no child in it yet, and closes it afterwards.
void ItemElement::writeStored(const ItemValue &value, DocumentText::Writer &writer)
{
    if (!value.kind)
        return;
    TextSink sink(writer);
    writeStoredTo(value, sink);
}

} // namespace pitchnote::models
