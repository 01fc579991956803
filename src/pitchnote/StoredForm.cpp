/*
 * Converts a board document's pugixml tree in place between a stored form (true/false flags, width
 * and height, controlPoints texts) and a working form (display, arrowStyle, anchor points). Both
 * directions run through convertItems(), which visits the root's children, renames old colours and
 * then picks a pair of conversions from SHAPES by the element's type. The conversions only edit
 * the tree; what a value means is decided by the static readers and writers of StoredForm, which
 * leave the tree alone. Texts are mostly passed as views into the tree, so a value must be read or
 * copied before the child that holds it is changed or removed.
 */
#include "pitchnote/StoredForm.h"

#include "pitchnote/Decimal.h"
#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/frames/PropertyValue.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <cmath>
#include <limits>
namespace pitchnote {

namespace {

using Names = std::span<const char *const>;

// Children of each kind in the order both forms keep them. A name of one form sits just before
// its counterpart of the other, so a child added beside the one it replaces takes its place.
constexpr const char *MARKER_CHILDREN[]
    = { "number",      "name", "color",   "pieceType", "position",
        "transparent", "team", "visible", "display" };
// Lines and curves share this order: controlPoints belongs to lines, controlX and controlY to
// curves. The stored and working names both appear, because while an element is being converted it
// holds children of both forms.
constexpr const char *ARROW_CHILDREN[]
    = { "color",  "lineStyle", "arrowType",     "arrowStyle", "startArrow", "endArrow",
        "endBar", "barArrow",  "controlPoints", "controlX",   "controlY",   "anchor" };
constexpr const char *SHAPE_CHILDREN[] = { "color", "controlPoints", "anchor" };
constexpr const char *ITEM_ATTRIBUTES[] = { "type", "x", "y", "width", "height" };
constexpr const char *ROOT_ATTRIBUTES[] = { "layout", "size", "field" };

// The match is on the whole number and currentColour() takes one step only, so a current colour
// must not appear as the older one of another entry.
struct ColourRename
{
    quint32 older;
    quint32 current;
};

// Two colours of older palettes, shown as today's purple and orange.
constexpr ColourRename OLDER_COLOURS[] = { { 0x990099, 0x800080 }, { 0xFF6600, 0xFF8C00 } };

// Older documents marked a ball as a piece in this colour.
constexpr quint32 OLDER_BALL_COLOUR = 1;

constexpr size_t LINE_BENDS = 2;
// Start, end and two bends make four points, the longest line that both directions carry.
constexpr size_t LINE_MOST_POINTS = 2 + LINE_BENDS;
constexpr size_t CURVE_POINTS = 3;
constexpr size_t SHAPE_POINTS = 4;
constexpr size_t POLYGON_SIDE_CORNERS = 2;

constexpr std::string_view DEFAULT_LAYOUT = "vertical";
constexpr std::string_view DEFAULT_SIZE = "full";
constexpr std::string_view OLDER_HALF = "half";
constexpr std::string_view HALF = "half-top";

using Point = StoredForm::Point;
using Points = StoredForm::Points;

// A missing name goes after the nearest earlier name of the order that is present, else before
// the nearest later one, else last: calls `after(found)`, `before(found)` or `last()`.
template<typename Find, typename After, typename Before, typename Last>
auto insertInOrder(std::string_view name, Names order, Find find, After after, Before before,
                   Last last)
{
    // Adding "startArrow" to an element with color and arrowStyle gives at = 4; the backward
    // search finds arrowStyle at 3, and the new child goes right after it. A name that the order
    // lacks leaves at = order.size(), so it goes after the last listed name present.
    size_t at = 0;
    while (at < order.size() && name != order[at])
        ++at;
    // The test comes before the decrement, so index 0 is still tried and the unsigned counter
    // never wraps inside the body.
    for (size_t earlier = at; earlier-- > 0;) {
        if (const auto found = find(order[earlier]))
            return after(found);
    }
    // Reached only when no earlier name is present, for instance when "layout" is added to a root
    // that has just "size": it goes before it.
    for (size_t later = at + 1; later < order.size(); ++later) {
        if (const auto found = find(order[later]))
            return before(found);
    }
    return last();
}

pugi::xml_node childInOrder(pugi::xml_node element, const char *name, Names order)
{
    // An existing child is returned where it stands, even out of order; of several with the same
    // name it is the first. Only a new child is placed by the order.
    if (const pugi::xml_node child = element.child(name))
        return child;
    return insertInOrder(
        name, order, [&](const char *other) { return element.child(other); },
        [&](pugi::xml_node found) { return element.insert_child_after(name, found); },
        [&](pugi::xml_node found) { return element.insert_child_before(name, found); },
        [&] { return element.append_child(name); });
}

pugi::xml_attribute attributeInOrder(pugi::xml_node element, const char *name, Names order)
{
    // Works as childInOrder() does for attributes. A new attribute has an empty value until the
    // caller sets one, which completeRoot() relies on to find out that a default is due.
    if (const pugi::xml_attribute attribute = element.attribute(name))
        return attribute;
    return insertInOrder(
        name, order, [&](const char *other) { return element.attribute(other); },
        [&](pugi::xml_attribute found) { return element.insert_attribute_after(name, found); },
        [&](pugi::xml_attribute found) { return element.insert_attribute_before(name, found); },
        [&] { return element.append_attribute(name); });
}

// One pass, so that thousands of children cost no more than reading them.
void removeChildren(pugi::xml_node element, std::string_view name)
{
    for (pugi::xml_node child = element.first_child(); child;) {
        // The next sibling is fetched first, since a removed node can no longer be asked for it.
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element && name == child.name())
            element.remove_child(child);
        child = next;
    }
}

// The view points into the tree and holds only until this text is changed or its element removed.
// A missing element and one without text both give an empty view, so callers need no test for
// presence.
std::string_view textOf(pugi::xml_node element)
{
    return element.text().get();
}

// An empty value leaves an empty element, as the board writes one.
void setText(pugi::xml_node element, const std::string &value)
{
    if (!value.empty()) {
        element.text().set(value.c_str());
        return;
    }
    for (pugi::xml_node child = element.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        // Only text and CDATA go; child elements and comments inside the element stay.
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            element.remove_child(child);
        child = next;
    }
}

void setChild(pugi::xml_node element, const char *name, const std::string &value, Names order)
{
    // Creates the child when it is missing and otherwise replaces the text of the first one, so a
    // second conversion adds no duplicate. The value must not be a reference into the tree, which
    // is why callers build a std::string of their own.
    setText(childInOrder(element, name, order), value);
}

// Only the exact text "true" counts; "True", "1", an empty child and a missing one are all false.
bool isTrue(pugi::xml_node flag)
{
    return textOf(flag) == "true";
}

std::string number(double value)
{
    return StoredForm::numberText(value);
}

// A point read from a stored number that is not finite stays one, so the board leaves its item
// out instead of moving the point to 0.
std::string workingNumber(double value)
{
    // Only NaN needs the special text, because numberOf() turns every non-finite text into NaN.
    // Through number() it would become 0 and the damage would no longer show.
    return std::isnan(value) ? std::string("nan") : number(value);
}

// A whole number in plain digits, as documents write most numbers, read without the general
// reader; nothing for any other text.
std::optional<double> plainInteger(std::string_view text)
{
    // Fifteen digits always make an exact real.
    constexpr size_t MOST_DIGITS = 15;
    // "-42" is split into the sign and "42", read as 4 and then 42, and negated at the end. A lone
    // "-" leaves no digits and gives nothing, as do "+5", "1.5" and " 7", which go on to the
    // general reader.
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > MOST_DIGITS)
        return std::nullopt;
    double value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = value * 10 + (digit - '0');
    }
    return negative ? -value : value;
}

double numberOf(std::string_view text)
{
    return StoredForm::numberOf(text);
}

// Unlike numberOf(), this can answer that there is no number, so callers can drop the entry or
// fall back instead of working with NaN.
std::optional<double> finiteNumber(std::string_view text)
{
    if (const std::optional<double> plain = plainInteger(text))
        return plain;
    return Decimal::readFinite(text);
}

std::string pointText(Point point)
{
    return number(point.x) + ',' + number(point.y);
}

void remapColour(pugi::xml_node element)
{
    // Runs in both directions, before the shape's own conversion. The text is rewritten only when
    // the colour has a new number, so "10027161" becomes "8388736" while other colours keep their
    // spelling exactly.
    const pugi::xml_node colour = element.child("color");
    if (!colour)
        return;
    const quint32 value = StoredForm::colourOf(colour.text().get());
    const quint32 current = StoredForm::currentColour(value);
    if (current != value)
        setText(colour, std::to_string(current));
}

// The first points of an anchor in document order, as the items read them.
std::vector<Point> anchorPoints(pugi::xml_node anchor, size_t most)
{
    std::vector<Point> points;
    // The position in the document counts, not the point's index attribute. Reading stops at
    // `most`, so an anchor with thousands of points costs no more than a short one.
    for (pugi::xml_node point = anchor.child("point"); point && points.size() < most;
         point = point.next_sibling("point")) {
        points.push_back(
            { numberOf(textOf(point.child("x"))), numberOf(textOf(point.child("y"))) });
    }
    return points;
}

// An anchor may hold fewer points than its kind needs; a missing one is taken as a default Point,
// so storedHandles() can ask for a fixed index without checking the length.
Point pointAt(std::span<const Point> points, size_t index)
{
    return index < points.size() ? points[index] : Point();
}

void addAnchor(pugi::xml_node element, const Points &points, Names order)
{
    // Points are appended, so the element must not have an anchor yet or the new points would
    // follow the old ones. hasStoredSize() sees to that: readHandles() gives no points for an
    // element with an anchor.
    pugi::xml_node anchor = childInOrder(element, "anchor", order);
    for (size_t index = 0; index < points.size; ++index) {
        pugi::xml_node point = anchor.append_child("point");
        point.append_attribute("index").set_value(int(index));
        // workingNumber() rather than number(), so that an unreadable coordinate survives as "nan"
        // in the working form.
        point.append_child("x").text().set(workingNumber(points.at[index].x).c_str());
        point.append_child("y").text().set(workingNumber(points.at[index].y).c_str());
    }
}

// A point written as x, a comma and y; anything else (one number, three, a word, "nan") is none.
std::optional<Point> readablePoint(std::string_view entry)
{
    // The cut is at the first comma: "1,2,3" leaves "2,3" for y, which is no number, so the whole
    // entry is refused.
    const size_t comma = entry.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const std::optional<double> x = finiteNumber(entry.substr(0, comma));
    const std::optional<double> y = finiteNumber(entry.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return Point { *x, *y };
}

// The first readable entries of a controlPoints text ("x,y:x,y"); the rest is never read. An
// entry that is no point is dropped, so it neither bends the line at the start nor takes the
// place of a later one.
Points controlPointsOf(std::string_view text, size_t most)
{
    Points points;
    // With `most` = 2, "bad:3,4:5,6:7,8" drops "bad", keeps (3, 4) and (5, 6) and stops before
    // "7,8". Dropped entries do not count towards the limit.
    while (points.size < most && !text.empty()) {
        const size_t colon = text.find(':');
        const std::string_view entry = text.substr(0, colon);
        // Without a colon the entry was the whole remaining text, so the rest becomes empty and
        // ends the loop.
        text = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
        if (const std::optional<Point> point = readablePoint(entry))
            points.push(*point);
    }
    return points;
}

void setSize(pugi::xml_node element, Point size)
{
    // Width is set first, so that a missing height finds it and goes right after it.
    attributeInOrder(element, "width", ITEM_ATTRIBUTES).set_value(number(size.x).c_str());
    attributeInOrder(element, "height", ITEM_ATTRIBUTES).set_value(number(size.y).c_str());
}

Point sizeOf(const StoredForm::Children &element)
{
    return { numberOf(element.attribute("width").value()),
             numberOf(element.attribute("height").value()) };
}

// A stored figure carries its far point as "width" and "height". With neither and without an
// anchor it has no form: it is left as it is, and the board leaves it out.
bool hasStoredSize(const StoredForm::Children &children)
{
    const pugi::xml_node element = children.element();
    // One of the two attributes is enough. The anchor test keeps an element that is already in the
    // working form from being converted again.
    return !children.child("anchor") && (element.attribute("width") || element.attribute("height"));
}

void replaceSizeByAnchor(pugi::xml_node element, const Points &points, Names order)
{
    // The points must have been read from the size beforehand, because the size goes here.
    // Afterwards the anchor is the only place that holds the figure's form.
    addAnchor(element, points, order);
    element.remove_attribute("width");
    element.remove_attribute("height");
}

// A marker that carries `visible` and no `display` is in the stored form already.
void markerToStored(pugi::xml_node element)
{
    if (element.child("visible") && !element.child("display"))
        return;
    // Read into a bool before setChild() overwrites the very child it came from.
    const bool transparent = StoredForm::storedTransparent(textOf(element.child("transparent")));
    setChild(element, "transparent", StoredForm::flagText(transparent), MARKER_CHILDREN);
    const bool visible = StoredForm::storedVisible(textOf(element.child("display")));
    setChild(element, "visible", StoredForm::flagText(visible), MARKER_CHILDREN);
    // Display goes last: in a marker without any earlier child of the order, it is what `visible`
    // is placed beside.
    removeChildren(element, "display");
}

void markerToWorking(pugi::xml_node element)
{
    // All flags are taken before the first change, since the edits below rewrite the color and
    // transparent children they are read from.
    const StoredForm::MarkerFlags flags = StoredForm::readMarker(StoredForm::Children(element));
    // An old ball gets today's colour and piece type together. Both children surely exist here,
    // because readMarker() calls something a ball only after finding its text in each.
    if (flags.ball) {
        setText(element.child("color"), std::to_string(StoredForm::BALL_COLOUR));
        setText(element.child("pieceType"), StoredForm::BALL);
    }
    using F = StoredForm;
    setChild(element, "transparent", flags.transparent ? F::ON : F::OFF, MARKER_CHILDREN);
    setChild(element, "display", flags.hidden ? F::OFF : F::ON, MARKER_CHILDREN);
    removeChildren(element, "visible");
    // Only a missing team is filled in; an empty one is left as it is.
    if (!element.child("team"))
        setChild(element, "team", F::HOME, MARKER_CHILDREN);
}

constexpr std::string_view BAR = "bar";
// The older flags know a bar at the end only; our own child says which ends carry one.
constexpr const char *BAR_ENDS = "barArrow";
// The same four words serve arrowStyle and barArrow, so a bar's ends can be copied from one to the
// other unchanged.
constexpr std::string_view ARROW_STYLES[] = { "none", "start", "end", "both" };

bool isArrowStyle(std::string_view text)
{
    return std::find(std::begin(ARROW_STYLES), std::end(ARROW_STYLES), text)
        != std::end(ARROW_STYLES);
}

// An element without arrowStyle that already carries the flags is in the stored form.
void arrowsToStored(pugi::xml_node element)
{
    const pugi::xml_node style = element.child("arrowStyle");
    if (!style
        && (element.child("startArrow") || element.child("endArrow") || element.child("endBar")))
        return;
    // With neither style nor flags present, the flags are still computed and written out, so the
    // stored element has all three.
    const StoredForm::Flags flags
        = StoredForm::storedArrows(textOf(element.child("arrowType")), textOf(style));
    setChild(element, "startArrow", StoredForm::flagText(flags.start), ARROW_CHILDREN);
    setChild(element, "endArrow", StoredForm::flagText(flags.end), ARROW_CHILDREN);
    setChild(element, "endBar", StoredForm::flagText(flags.bar), ARROW_CHILDREN);
    // An old barArrow is cleared first, so an arrow that is no longer a bar does not keep one.
    removeChildren(element, BAR_ENDS);
    if (flags.bar)
        setChild(element, BAR_ENDS, std::string(flags.barEnds), ARROW_CHILDREN);
    // The style goes last: textOf() reads it in place, and startArrow finds its spot right after
    // it.
    removeChildren(element, "arrowStyle");
}

// Which ends carry bars, when the flags say there is a bar and our own child names the ends.
std::optional<std::string_view> barEndsOf(const StoredForm::Children &element)
{
    const std::string_view ends = textOf(element.child(BAR_ENDS));
    // The ends count only together with a true endBar. An unknown word such as "middle" gives
    // nothing, and readArrows() then falls back to "end".
    if (!isTrue(element.child("endBar")) || !isArrowStyle(ends))
        return std::nullopt;
    return ends;
}

void arrowsToWorking(pugi::xml_node element)
{
    const std::optional<StoredForm::Arrows> arrows
        = StoredForm::readArrows(StoredForm::Children(element));
    // Nothing comes back when the element already has an arrowStyle; it is then left untouched.
    if (!arrows)
        return;
    // Own copies, because the texts they were read from sit in children that are rewritten or
    // removed below.
    const std::string type(arrows->type);
    const std::string style(arrows->style);
    const pugi::xml_node given = element.child("arrowType");
    // The type is written only when missing or different, as when endBar turns "normal" into
    // "bar".
    if (!given || textOf(given) != type)
        setChild(element, "arrowType", type, ARROW_CHILDREN);
    setChild(element, "arrowStyle", style, ARROW_CHILDREN);
    for (const char *flag : { "startArrow", "endArrow", "endBar", BAR_ENDS })
        removeChildren(element, flag);
}

// Points 0 (start), 1 (end) and up to two bends.
void lineToStored(pugi::xml_node element)
{
    // Arrow heads are converted even when the anchor is missing; the anchor decides only about the
    // points.
    arrowsToStored(element);
    const pugi::xml_node anchor = element.child("anchor");
    if (!anchor)
        return;
    // One more than a line has: only a line of exactly four points writes its second bend.
    const StoredForm::Handles handles = StoredForm::storedHandles(
        boards::ItemKinds::Stored::Arrow, anchorPoints(anchor, LINE_MOST_POINTS + 1));
    setSize(element, handles.size);
    setChild(element, "controlPoints", handles.controlPoints, ARROW_CHILDREN);
    removeChildren(element, "anchor");
}

void lineToWorking(pugi::xml_node element)
{
    arrowsToWorking(element);
    // The Children must be built after arrowsToWorking(), which adds and removes children; one
    // made earlier would hold handles to removed nodes.
    const std::optional<Points> points
        = StoredForm::readHandles(boards::ItemKinds::Stored::Arrow, StoredForm::Children(element));
    if (!points)
        return;
    replaceSizeByAnchor(element, *points, ARROW_CHILDREN);
    removeChildren(element, "controlPoints");
}

// Points 0 (start), 1 (the handle on the curve) and 2 (end).
void curveToStored(pugi::xml_node element)
{
    arrowsToStored(element);
    // Without an anchor there is nothing to compute the size from, and an element already stored
    // keeps its width, height and control values.
    const pugi::xml_node anchor = element.child("anchor");
    if (!anchor)
        return;
    const StoredForm::Handles handles = StoredForm::storedHandles(
        boards::ItemKinds::Stored::Curve, anchorPoints(anchor, CURVE_POINTS));
    setSize(element, handles.size);
    setChild(element, "controlX", number(handles.control.x), ARROW_CHILDREN);
    setChild(element, "controlY", number(handles.control.y), ARROW_CHILDREN);
    removeChildren(element, "anchor");
}

void curveToWorking(pugi::xml_node element)
{
    arrowsToWorking(element);
    const std::optional<Points> points
        = StoredForm::readHandles(boards::ItemKinds::Stored::Curve, StoredForm::Children(element));
    if (!points)
        return;
    replaceSizeByAnchor(element, *points, ARROW_CHILDREN);
    // Removed only after the anchor is in, so the anchor can take its place beside them.
    removeChildren(element, "controlX");
    removeChildren(element, "controlY");
}

// Points 0 (0, 0), 1 (w, 0), 2 (0, h), 3 (w, h).
void boxToStored(pugi::xml_node element)
{
    const pugi::xml_node anchor = element.child("anchor");
    if (!anchor)
        return;
    // Only the far corner is kept. The side corners are worked out again on reading, so a size of
    // 40 by 30 comes back with (40, 0), (0, 30) and (40, 30).
    setSize(element,
            StoredForm::storedHandles(boards::ItemKinds::Stored::Box,
                                      anchorPoints(anchor, SHAPE_POINTS))
                .size);
    removeChildren(element, "anchor");
}

void boxToWorking(pugi::xml_node element)
{
    if (const std::optional<Points> points
        = StoredForm::readHandles(boards::ItemKinds::Stored::Box, StoredForm::Children(element)))
        replaceSizeByAnchor(element, *points, SHAPE_CHILDREN);
}

// Points 0 (0, 0), 1 the first side corner, 2 the far corner, 3 the second side corner.
void polygonToStored(pugi::xml_node element)
{
    const pugi::xml_node anchor = element.child("anchor");
    if (!anchor)
        return;
    // A polygon's side corners are free, so unlike a box it stores them too, as points 1 and 3 in
    // controlPoints; the far corner, point 2, becomes the size.
    const StoredForm::Handles handles = StoredForm::storedHandles(
        boards::ItemKinds::Stored::Polygon, anchorPoints(anchor, SHAPE_POINTS));
    setSize(element, handles.size);
    setChild(element, "controlPoints", handles.controlPoints, SHAPE_CHILDREN);
    removeChildren(element, "anchor");
}

void polygonToWorking(pugi::xml_node element)
{
    const std::optional<Points> points = StoredForm::readHandles(boards::ItemKinds::Stored::Polygon,
                                                                 StoredForm::Children(element));
    if (!points)
        return;
    replaceSizeByAnchor(element, *points, SHAPE_CHILDREN);
    removeChildren(element, "controlPoints");
}

using Conversion = void (*)(pugi::xml_node);

// Ties a kind to its two conversions. A new kind needs an entry in SHAPES and a case in both
// readHandles() and storedHandles() if it has points.
struct Shape
{
    boards::ItemKinds::Stored stored;
    Conversion toStored;
    Conversion toWorking;
};

// Plain kinds (texts, free drawings) and unknown types take the colour remap only.
constexpr Shape SHAPES[] = {
    { boards::ItemKinds::Stored::Marker, markerToStored, markerToWorking },
    { boards::ItemKinds::Stored::Arrow, lineToStored, lineToWorking },
    { boards::ItemKinds::Stored::Curve, curveToStored, curveToWorking },
    { boards::ItemKinds::Stored::Box, boxToStored, boxToWorking },
    { boards::ItemKinds::Stored::Polygon, polygonToStored, polygonToWorking },
};

const Shape *shapeOf(pugi::xml_node element)
{
    const boards::ItemKinds::Kind *kind
        = boards::ItemKinds::find(QUtf8StringView(element.attribute("type").value()));
    // An unknown or missing type is no error: the caller skips the shape conversion and the
    // element keeps its content.
    if (!kind)
        return nullptr;
    for (const Shape &shape : SHAPES) {
        if (shape.stored == kind->stored)
            return &shape;
    }
    return nullptr;
}

// The member pointer selects the direction, so both share one loop. A conversion may change only
// its element's own children and attributes; removing the element itself would break the walk over
// its siblings.
void convertItems(pugi::xml_document &document, Conversion Shape::*conversion)
{
    for (pugi::xml_node element : document.document_element().children()) {
        if (element.type() != pugi::node_element)
            continue;
        remapColour(element);
        if (const Shape *shape = shapeOf(element))
            (shape->*conversion)(element);
    }
}

void completeRoot(pugi::xml_node root)
{
    // Size comes first, yet the order still holds: on a root with only "field", size goes before
    // field and then layout before size.
    pugi::xml_attribute size = attributeInOrder(root, "size", ROOT_ATTRIBUTES);
    const std::string_view givenSize = size.value();
    // A valid value is not rewritten; "" becomes "full" and "half" becomes "half-top". The copy
    // supplies the terminated string that set_value() needs.
    if (StoredForm::readSize(givenSize) != givenSize)
        size.set_value(std::string(StoredForm::readSize(givenSize)).c_str());
    pugi::xml_attribute layout = attributeInOrder(root, "layout", ROOT_ATTRIBUTES);
    const std::string_view givenLayout = layout.value();
    if (StoredForm::readLayout(givenLayout) != givenLayout)
        layout.set_value(std::string(StoredForm::readLayout(givenLayout)).c_str());
}

} // namespace

void StoredForm::toStored(pugi::xml_document &document)
{
    // The root's attributes are left as they are in this direction; defaults are filled in only on
    // the way to the working form.
    convertItems(document, &Shape::toStored);
}

void StoredForm::toWorking(pugi::xml_document &document)
{
    convertItems(document, &Shape::toWorking);
    // An empty document has no root, so there is nothing to complete and the document stays empty.
    if (const pugi::xml_node root = document.document_element())
        completeRoot(root);
}

// Takes one pass over the element and keeps names with their handles, so the readers' many lookups
// need not walk the tree each time. It is a snapshot: after the element's children or attributes
// change, a new one has to be built.
StoredForm::Children::Children(pugi::xml_node element)
    : _element(element)
{
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        if (_attributeCount == MOST_ATTRIBUTES) {
            // The array is full with attributes left over. The flag makes attribute() ask the tree
            // for names it does not find here.
            _attributeOverflow = true;
            break;
        }
        _attributes[_attributeCount++] = { attribute.name(), attribute };
    }
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        const char *name = child.name();
        // Text and comments have no name and would only use up slots.
        if (!*name)
            continue;
        if (_count == MOST_KEPT) {
            _overflow = true;
            return;
        }
        _entries[_count++] = { name, child };
    }
}

pugi::xml_node StoredForm::Children::child(const char *name) const
{
    for (size_t index = 0; index < _count; ++index) {
        const char *kept = _entries[index].name;
        // Comparing the first letters spares the strcmp() call for most names. Kept names are
        // never empty, and the first match in document order wins, as with pugixml's own lookup.
        if (*kept == *name && std::strcmp(kept, name) == 0)
            return _entries[index].node;
    }
    // Without overflow every named child is in the array, so a miss is final; otherwise the rest
    // of the element may still hold the name.
    return _overflow ? _element.child(name) : pugi::xml_node();
}

pugi::xml_attribute StoredForm::Children::attribute(const char *name) const
{
    for (size_t index = 0; index < _attributeCount; ++index) {
        const char *kept = _attributes[index].name;
        if (*kept == *name && std::strcmp(kept, name) == 0)
            return _attributes[index].attribute;
    }
    return _attributeOverflow ? _element.attribute(name) : pugi::xml_attribute();
}

quint32 StoredForm::currentColour(quint32 colour)
{
    for (const ColourRename &rename : OLDER_COLOURS) {
        if (colour == rename.older)
            return rename.current;
    }
    return colour;
}

quint32 StoredForm::colourOf(const char *text)
{
    // Plain decimal digits, as documents write colours, without a QString in between.
    constexpr int MOST_DIGITS = 19;
    quint64 value = 0;
    int digits = 0;
    // Nineteen digits always fit in 64 bits, so the sum cannot overflow. A longer text stops with
    // a digit still ahead, fails the end test below and goes to the general reader.
    while (digits < MOST_DIGITS && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + quint64(text[digits] - '0');
        ++digits;
    }
    // The mask keeps the low 24 bits, so 16777217 reads as 1. Empty text and text with other
    // characters take the path below.
    if (digits > 0 && text[digits] == '\0')
        return quint32(value & 0xFFFFFF);
    return frames::PropertyValue::toUnsigned(QString::fromUtf8(text));
}

StoredForm::MarkerFlags StoredForm::readMarker(const Children &element)
{
    const pugi::xml_node colour = element.child("color");
    MarkerFlags flags;
    // Both signs are needed: colour 1 alone is an ordinary dark colour, and "piece" alone is an
    // ordinary piece.
    flags.ball = colour && colourOf(colour.text().get()) == OLDER_BALL_COLOUR
        && textOf(element.child("pieceType")) == "piece";
    flags.transparent = isTrue(element.child("transparent"));
    // Only an exact "false" hides a marker, so one without the child is shown.
    flags.hidden = textOf(element.child("visible")) == "false";
    return flags;
}

std::optional<StoredForm::Arrows> StoredForm::readArrows(const Children &element)
{
    if (element.child("arrowStyle"))
        return std::nullopt;
    const pugi::xml_node given = element.child("arrowType");
    Arrows arrows { given ? textOf(given) : std::string_view("normal"), "none" };
    const bool start = isTrue(element.child("startArrow"));
    const bool end = isTrue(element.child("endArrow"));
    // A bar wins over the arrow flags, which are then not looked at, and replaces the given type.
    // With endBar true and no barArrow the result is "bar" with "end".
    if (isTrue(element.child("endBar"))) {
        arrows.type = BAR;
        arrows.style = barEndsOf(element).value_or("end");
    } else if (start && end) {
        arrows.style = "both";
    } else if (start) {
        arrows.style = "start";
    } else if (end) {
        arrows.style = "end";
    }
    return arrows;
}

std::optional<StoredForm::Points> StoredForm::readHandles(boards::ItemKinds::Stored stored,
                                                          const Children &element)
{
    using Stored = boards::ItemKinds::Stored;
    if (stored == Stored::Plain || stored == Stored::Marker || !hasStoredSize(element))
        return std::nullopt;
    const Point size = sizeOf(element);
    Points points;
    // Every figure begins at its own origin, so the first point is never stored and the others are
    // relative to it.
    points.push(Point());
    switch (stored) {
    case Stored::Arrow: {
        // A line's end precedes its bends: width 100, height 0 and "30,20" give the start, (100,
        // 0) and (30, 20).
        points.push(size);
        const Points bends = controlPointsOf(textOf(element.child("controlPoints")), LINE_BENDS);
        for (size_t bend = 0; bend < bends.size; ++bend)
            points.push(bends.at[bend]);
        break;
    }
    case Stored::Curve: {
        const std::optional<double> x = finiteNumber(textOf(element.child("controlX")));
        const std::optional<double> y = finiteNumber(textOf(element.child("controlY")));
        // Without a whole handle the curve is drawn straight, its handle halfway along.
        points.push(x && y ? Point { *x, *y } : Point { size.x / 2, size.y / 2 });
        points.push(size);
        break;
    }
    case Stored::Box:
        points.push({ size.x, 0 });
        points.push({ 0, size.y });
        points.push(size);
        break;
    case Stored::Polygon: {
        // The board always writes both side corners; a missing one takes the corner of the
        // box, so a short list still gives a sound four-sided shape.
        const Points corners
            = controlPointsOf(textOf(element.child("controlPoints")), POLYGON_SIDE_CORNERS);
        // With a size of 40 by 30 and only "45,5" given, the corners after the origin are (45, 5),
        // (40, 30) and (0, 30).
        points.push(corners.size > 0 ? corners.at[0] : Point { size.x, 0 });
        points.push(size);
        points.push(corners.size > 1 ? corners.at[1] : Point { 0, size.y });
        break;
    }
    // These two kinds have returned above, so control does not arrive here with them.
    case Stored::Plain:
    case Stored::Marker:
        break;
    }
    return points;
}

std::string_view StoredForm::readLayout(std::string_view layout)
{
    // A layout that is not empty passes through unchecked. The result may be the caller's own
    // view, so it lives only as long as that text.
    return layout.empty() ? DEFAULT_LAYOUT : layout;
}

std::string_view StoredForm::readSize(std::string_view size)
{
    if (size == OLDER_HALF)
        return HALF;
    return size.empty() ? DEFAULT_SIZE : size;
}

bool StoredForm::storedTransparent(std::string_view transparent)
{
    // Anything but ON is opaque, whereas storedVisible() takes anything but OFF as visible; a
    // marker lacking both children is therefore stored as opaque and visible.
    return transparent == ON;
}

bool StoredForm::storedVisible(std::string_view display)
{
    return display != OFF;
}

const char *StoredForm::flagText(bool flag)
{
    return flag ? "true" : "false";
}

StoredForm::Flags StoredForm::storedArrows(std::string_view type, std::string_view style)
{
    Flags flags;
    // The bar is tested first and leaves the start and end flags alone: "bar" with "both" is told
    // by barEnds only, and readArrows() gets the same pair back.
    if (type == BAR)
        flags.bar = true;
    else if (style == "both")
        flags.start = flags.end = true;
    else if (style == "start")
        flags.start = true;
    else if (style == "end")
        flags.end = true;
    // Set for every type, though arrowsToStored() writes it only for a bar. An unknown or empty
    // style becomes "none", which reads back as "none" and not as the fallback "end".
    flags.barEnds = isArrowStyle(style) ? style : "none";
    return flags;
}

StoredForm::Handles StoredForm::storedHandles(boards::ItemKinds::Stored stored,
                                              std::span<const Point> points)
{
    using Stored = boards::ItemKinds::Stored;
    Handles handles;
    switch (stored) {
    case Stored::Arrow:
        handles.size = pointAt(points, 1);
        // The caller passes up to five points. Three or more give the first bend, exactly four
        // also the second; with five, only the first is written.
        if (points.size() >= 3)
            handles.controlPoints = pointText(points[2]);
        if (points.size() == LINE_MOST_POINTS)
            handles.controlPoints += ':' + pointText(points[3]);
        break;
    case Stored::Curve:
        // In a curve's anchor the handle stands between start and end, so the size comes from
        // point 2 and not from point 1 as in a line.
        handles.size = pointAt(points, 2);
        handles.control = pointAt(points, 1);
        break;
    case Stored::Box:
        handles.size = pointAt(points, 3);
        break;
    case Stored::Polygon:
        handles.size = pointAt(points, 2);
        handles.controlPoints = pointText(pointAt(points, 1)) + ':' + pointText(pointAt(points, 3));
        break;
    case Stored::Plain:
    case Stored::Marker:
        break;
    }
    return handles;
}

double StoredForm::numberOf(std::string_view text)
{
    if (const std::optional<double> plain = plainInteger(text))
        return *plain;
    // Infinity is turned into NaN as well, so workingNumber() has a single case to recognise.
    if (Decimal::isNonFinite(text))
        return std::numeric_limits<double>::quiet_NaN();
    return Decimal::read(text);
}

std::string StoredForm::numberText(double value)
{
    // Stored documents never carry "nan" or "inf": such a number is written as 0.
    return std::string(Decimal::Chars(value).view());
}

} // namespace pitchnote
