#include "pitchnote/StoredForm.h"

#include "pitchnote/Decimal.h"
#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/frames/PropertyValue.h"

#include <algorithm>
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
constexpr const char *ARROW_CHILDREN[]
    = { "color",  "lineStyle", "arrowType",     "arrowStyle", "startArrow", "endArrow",
        "endBar", "barArrow",  "controlPoints", "controlX",   "controlY",   "anchor" };
constexpr const char *SHAPE_CHILDREN[] = { "color", "controlPoints", "anchor" };
constexpr const char *ITEM_ATTRIBUTES[] = { "type", "x", "y", "width", "height" };
constexpr const char *ROOT_ATTRIBUTES[] = { "layout", "size", "field" };

struct ColourRename
{
    quint32 older;
    quint32 current;
};

// Two colours of older palettes, shown as today's purple and orange.
constexpr ColourRename OLDER_COLOURS[] = { { 0x990099, 0x800080 }, { 0xFF6600, 0xFF8C00 } };

// Older documents marked a ball as a piece in this colour.
constexpr quint32 OLDER_BALL_COLOUR = 1;
constexpr quint32 BALL_COLOUR = 0xFFFFFF;

constexpr size_t LINE_BENDS = 2;
constexpr size_t LINE_MOST_POINTS = 2 + LINE_BENDS;
constexpr size_t CURVE_POINTS = 3;
constexpr size_t SHAPE_POINTS = 4;
constexpr size_t POLYGON_SIDE_CORNERS = 2;

constexpr const char *DEFAULT_LAYOUT = "vertical";
constexpr const char *DEFAULT_SIZE = "full";
constexpr std::string_view OLDER_HALF = "half";
constexpr const char *HALF = "half-top";

struct Point
{
    double x = 0;
    double y = 0;
};

// A missing name goes after the nearest earlier name of the order that is present, else before
// the nearest later one, else last: calls `after(found)`, `before(found)` or `last()`.
template<typename Find, typename After, typename Before, typename Last>
auto insertInOrder(std::string_view name, Names order, Find find, After after, Before before,
                   Last last)
{
    size_t at = 0;
    while (at < order.size() && name != order[at])
        ++at;
    for (size_t earlier = at; earlier-- > 0;) {
        if (const auto found = find(order[earlier]))
            return after(found);
    }
    for (size_t later = at + 1; later < order.size(); ++later) {
        if (const auto found = find(order[later]))
            return before(found);
    }
    return last();
}

pugi::xml_node childInOrder(pugi::xml_node element, const char *name, Names order)
{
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
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element && name == child.name())
            element.remove_child(child);
        child = next;
    }
}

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
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            element.remove_child(child);
        child = next;
    }
}

void setChild(pugi::xml_node element, const char *name, const std::string &value, Names order)
{
    setText(childInOrder(element, name, order), value);
}

bool isTrue(pugi::xml_node flag)
{
    return textOf(flag) == "true";
}

// Stored documents never carry "nan" or "inf": such a number is written as 0.
std::string number(double value)
{
    return std::string(Decimal::Chars(value).view());
}

// A point read from a stored number that is not finite stays one, so the board leaves its item
// out instead of moving the point to 0.
std::string workingNumber(double value)
{
    return std::isnan(value) ? std::string("nan") : number(value);
}

double numberOf(std::string_view text)
{
    if (Decimal::isNonFinite(text))
        return std::numeric_limits<double>::quiet_NaN();
    return Decimal::read(text);
}

std::string pointText(Point point)
{
    return number(point.x) + ',' + number(point.y);
}

quint32 colourOf(pugi::xml_node colour)
{
    return frames::PropertyValue::toUnsigned(QString::fromUtf8(colour.text().get()));
}

void remapColour(pugi::xml_node element)
{
    const pugi::xml_node colour = element.child("color");
    if (!colour)
        return;
    const quint32 value = colourOf(colour);
    for (const ColourRename &rename : OLDER_COLOURS) {
        if (value == rename.older) {
            setText(colour, std::to_string(rename.current));
            return;
        }
    }
}

// The first points of an anchor in document order, as the items read them.
std::vector<Point> anchorPoints(pugi::xml_node anchor, size_t most)
{
    std::vector<Point> points;
    for (pugi::xml_node point = anchor.child("point"); point && points.size() < most;
         point = point.next_sibling("point")) {
        points.push_back(
            { numberOf(textOf(point.child("x"))), numberOf(textOf(point.child("y"))) });
    }
    return points;
}

Point pointAt(const std::vector<Point> &points, size_t index)
{
    return index < points.size() ? points[index] : Point();
}

void addAnchor(pugi::xml_node element, const std::vector<Point> &points, Names order)
{
    pugi::xml_node anchor = childInOrder(element, "anchor", order);
    for (size_t index = 0; index < points.size(); ++index) {
        pugi::xml_node point = anchor.append_child("point");
        point.append_attribute("index").set_value(int(index));
        point.append_child("x").text().set(workingNumber(points[index].x).c_str());
        point.append_child("y").text().set(workingNumber(points[index].y).c_str());
    }
}

// A point written as x, a comma and y; anything else (one number, three, a word, "nan") is none.
std::optional<Point> readablePoint(std::string_view entry)
{
    const size_t comma = entry.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const std::optional<double> x = Decimal::readFinite(entry.substr(0, comma));
    const std::optional<double> y = Decimal::readFinite(entry.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return Point { *x, *y };
}

// The first readable entries of a controlPoints text ("x,y:x,y"); the rest is never read. An
// entry that is no point is dropped, so it neither bends the line at the start nor takes the
// place of a later one.
std::vector<Point> controlPointsOf(std::string_view text, size_t most)
{
    std::vector<Point> points;
    while (points.size() < most && !text.empty()) {
        const size_t colon = text.find(':');
        const std::string_view entry = text.substr(0, colon);
        text = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
        if (const std::optional<Point> point = readablePoint(entry))
            points.push_back(*point);
    }
    return points;
}

void setSize(pugi::xml_node element, Point size)
{
    attributeInOrder(element, "width", ITEM_ATTRIBUTES).set_value(number(size.x).c_str());
    attributeInOrder(element, "height", ITEM_ATTRIBUTES).set_value(number(size.y).c_str());
}

Point sizeOf(pugi::xml_node element)
{
    return { numberOf(element.attribute("width").value()),
             numberOf(element.attribute("height").value()) };
}

// A stored figure carries its far point as "width" and "height". With neither and without an
// anchor it has no form: it is left as it is, and the board leaves it out.
bool hasStoredSize(pugi::xml_node element)
{
    return !element.child("anchor") && (element.attribute("width") || element.attribute("height"));
}

void replaceSizeByAnchor(pugi::xml_node element, const std::vector<Point> &points, Names order)
{
    addAnchor(element, points, order);
    element.remove_attribute("width");
    element.remove_attribute("height");
}

// A marker that carries `visible` and no `display` is in the stored form already.
void markerToStored(pugi::xml_node element)
{
    if (element.child("visible") && !element.child("display"))
        return;
    const bool transparent = textOf(element.child("transparent")) == "on";
    setChild(element, "transparent", transparent ? "true" : "false", MARKER_CHILDREN);
    const bool hidden = textOf(element.child("display")) == "off";
    setChild(element, "visible", hidden ? "false" : "true", MARKER_CHILDREN);
    removeChildren(element, "display");
}

void markerToWorking(pugi::xml_node element)
{
    const pugi::xml_node colour = element.child("color");
    const pugi::xml_node piece = element.child("pieceType");
    if (colour && colourOf(colour) == OLDER_BALL_COLOUR && textOf(piece) == "piece") {
        setText(colour, std::to_string(BALL_COLOUR));
        setText(piece, "ball");
    }
    const bool transparent = isTrue(element.child("transparent"));
    setChild(element, "transparent", transparent ? "on" : "off", MARKER_CHILDREN);
    const bool hidden = textOf(element.child("visible")) == "false";
    setChild(element, "display", hidden ? "off" : "on", MARKER_CHILDREN);
    removeChildren(element, "visible");
    if (!element.child("team"))
        setChild(element, "team", "home", MARKER_CHILDREN);
}

constexpr std::string_view BAR = "bar";
// The older flags know a bar at the end only; our own child says which ends carry one.
constexpr const char *BAR_ENDS = "barArrow";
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
    const std::string_view styleText = textOf(style);
    bool start = false;
    bool end = false;
    bool bar = false;
    if (textOf(element.child("arrowType")) == BAR)
        bar = true;
    else if (styleText == "both")
        start = end = true;
    else if (styleText == "start")
        start = true;
    else if (styleText == "end")
        end = true;
    setChild(element, "startArrow", start ? "true" : "false", ARROW_CHILDREN);
    setChild(element, "endArrow", end ? "true" : "false", ARROW_CHILDREN);
    setChild(element, "endBar", bar ? "true" : "false", ARROW_CHILDREN);
    removeChildren(element, BAR_ENDS);
    if (bar)
        setChild(element, BAR_ENDS, std::string(isArrowStyle(styleText) ? styleText : "none"),
                 ARROW_CHILDREN);
    removeChildren(element, "arrowStyle");
}

// Which ends carry bars, when the flags say there is a bar and our own child names the ends.
std::optional<std::string_view> barEndsOf(pugi::xml_node element)
{
    const std::string_view ends = textOf(element.child(BAR_ENDS));
    if (!isTrue(element.child("endBar")) || !isArrowStyle(ends))
        return std::nullopt;
    return ends;
}

void arrowsToWorking(pugi::xml_node element)
{
    if (element.child("arrowStyle"))
        return;
    if (!element.child("arrowType"))
        setChild(element, "arrowType", "normal", ARROW_CHILDREN);
    const bool start = isTrue(element.child("startArrow"));
    const bool end = isTrue(element.child("endArrow"));
    std::string_view style = "none";
    if (isTrue(element.child("endBar"))) {
        setChild(element, "arrowType", std::string(BAR), ARROW_CHILDREN);
        style = barEndsOf(element).value_or("end");
    } else if (start && end) {
        style = "both";
    } else if (start) {
        style = "start";
    } else if (end) {
        style = "end";
    }
    setChild(element, "arrowStyle", std::string(style), ARROW_CHILDREN);
    for (const char *flag : { "startArrow", "endArrow", "endBar", BAR_ENDS })
        removeChildren(element, flag);
}

// Points 0 (start), 1 (end) and up to two bends.
void lineToStored(pugi::xml_node element)
{
    arrowsToStored(element);
    const pugi::xml_node anchor = element.child("anchor");
    if (!anchor)
        return;
    // One more than a line has: only a line of exactly four points writes its second bend.
    const std::vector<Point> points = anchorPoints(anchor, LINE_MOST_POINTS + 1);
    setSize(element, pointAt(points, 1));
    std::string bends;
    if (points.size() >= 3)
        bends = pointText(points[2]);
    if (points.size() == LINE_MOST_POINTS)
        bends += ':' + pointText(points[3]);
    setChild(element, "controlPoints", bends, ARROW_CHILDREN);
    removeChildren(element, "anchor");
}

void lineToWorking(pugi::xml_node element)
{
    arrowsToWorking(element);
    if (!hasStoredSize(element))
        return;
    std::vector<Point> points { Point(), sizeOf(element) };
    for (const Point bend : controlPointsOf(textOf(element.child("controlPoints")), LINE_BENDS))
        points.push_back(bend);
    replaceSizeByAnchor(element, points, ARROW_CHILDREN);
    removeChildren(element, "controlPoints");
}

// Points 0 (start), 1 (the handle on the curve) and 2 (end).
void curveToStored(pugi::xml_node element)
{
    arrowsToStored(element);
    const pugi::xml_node anchor = element.child("anchor");
    if (!anchor)
        return;
    const std::vector<Point> points = anchorPoints(anchor, CURVE_POINTS);
    setSize(element, pointAt(points, 2));
    setChild(element, "controlX", number(pointAt(points, 1).x), ARROW_CHILDREN);
    setChild(element, "controlY", number(pointAt(points, 1).y), ARROW_CHILDREN);
    removeChildren(element, "anchor");
}

void curveToWorking(pugi::xml_node element)
{
    arrowsToWorking(element);
    if (!hasStoredSize(element))
        return;
    const Point end = sizeOf(element);
    const std::optional<double> x = Decimal::readFinite(textOf(element.child("controlX")));
    const std::optional<double> y = Decimal::readFinite(textOf(element.child("controlY")));
    // Without a whole handle the curve is drawn straight, its handle halfway along.
    const Point handle = x && y ? Point { *x, *y } : Point { end.x / 2, end.y / 2 };
    replaceSizeByAnchor(element, { Point(), handle, end }, ARROW_CHILDREN);
    removeChildren(element, "controlX");
    removeChildren(element, "controlY");
}

// Points 0 (0, 0), 1 (w, 0), 2 (0, h), 3 (w, h).
void boxToStored(pugi::xml_node element)
{
    const pugi::xml_node anchor = element.child("anchor");
    if (!anchor)
        return;
    setSize(element, pointAt(anchorPoints(anchor, SHAPE_POINTS), 3));
    removeChildren(element, "anchor");
}

void boxToWorking(pugi::xml_node element)
{
    if (!hasStoredSize(element))
        return;
    const Point size = sizeOf(element);
    replaceSizeByAnchor(element, { Point(), { size.x, 0 }, { 0, size.y }, size }, SHAPE_CHILDREN);
}

// Points 0 (0, 0), 1 the first side corner, 2 the far corner, 3 the second side corner.
void polygonToStored(pugi::xml_node element)
{
    const pugi::xml_node anchor = element.child("anchor");
    if (!anchor)
        return;
    const std::vector<Point> points = anchorPoints(anchor, SHAPE_POINTS);
    setSize(element, pointAt(points, 2));
    setChild(element, "controlPoints",
             pointText(pointAt(points, 1)) + ':' + pointText(pointAt(points, 3)), SHAPE_CHILDREN);
    removeChildren(element, "anchor");
}

// The board always writes both side corners; a missing one takes the corner of the box, so a
// short list still gives a sound four-sided shape.
void polygonToWorking(pugi::xml_node element)
{
    if (!hasStoredSize(element))
        return;
    const Point far = sizeOf(element);
    const std::vector<Point> corners
        = controlPointsOf(textOf(element.child("controlPoints")), POLYGON_SIDE_CORNERS);
    const Point first = corners.size() > 0 ? corners[0] : Point { far.x, 0 };
    const Point second = corners.size() > 1 ? corners[1] : Point { 0, far.y };
    replaceSizeByAnchor(element, { Point(), first, far, second }, SHAPE_CHILDREN);
    removeChildren(element, "controlPoints");
}

using Conversion = void (*)(pugi::xml_node);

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
    if (!kind)
        return nullptr;
    for (const Shape &shape : SHAPES) {
        if (shape.stored == kind->stored)
            return &shape;
    }
    return nullptr;
}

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
    pugi::xml_attribute size = attributeInOrder(root, "size", ROOT_ATTRIBUTES);
    if (size.value() == OLDER_HALF)
        size.set_value(HALF);
    else if (!*size.value())
        size.set_value(DEFAULT_SIZE);
    pugi::xml_attribute layout = attributeInOrder(root, "layout", ROOT_ATTRIBUTES);
    if (!*layout.value())
        layout.set_value(DEFAULT_LAYOUT);
}

} // namespace

void StoredForm::toStored(pugi::xml_document &document)
{
    convertItems(document, &Shape::toStored);
}

void StoredForm::toWorking(pugi::xml_document &document)
{
    convertItems(document, &Shape::toWorking);
    if (const pugi::xml_node root = document.document_element())
        completeRoot(root);
}

} // namespace pitchnote
