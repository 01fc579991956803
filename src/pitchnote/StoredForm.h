#pragma once

#include "pitchnote/boards/ItemKinds.h"

#include <QtGlobal>

#include <pugixml.hpp>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pitchnote {

// The two forms of a board document: the working form that items write and read, and the older
// stored form every document takes outside the board. Plain edits of an XML tree, in place.
//
// Below them, the rules of one item's values in the two forms, which those edits apply to the
// tree and the board model applies reading and writing the stored form without a working copy.
class StoredForm
{
public:
    StoredForm() = delete;

    // Every child element of the root into the stored form; the root's attributes stay.
    static void toStored(pugi::xml_document &document);
    // Every child element of the root into the working form, then the root's size and layout.
    static void toWorking(pugi::xml_document &document);

    struct Point
    {
        double x = 0;
        double y = 0;
    };
    // A shape's handles in their order: at most four.
    struct Points
    {
        std::array<Point, 4> at {};
        size_t size = 0;

        void push(Point point) { at[size++] = point; }
    };

    // The working form's own texts.
    static constexpr const char *ON = "on";
    static constexpr const char *OFF = "off";
    static constexpr const char *HOME = "home";
    static constexpr const char *BALL = "ball";
    static constexpr quint32 BALL_COLOUR = 0xFFFFFF;

    // Colours of older palettes as today's; any other as it is. Both directions remap.
    static quint32 currentColour(quint32 colour);
    // A "color" child's text as a number, as the items read it.
    static quint32 colourOf(const char *text);

    // The children of an item's element by name, found in one pass: what the reading rules
    // look up, as element.child gives it (the first of that name).
    class Children
    {
    public:
        explicit Children(pugi::xml_node element);
        pugi::xml_node child(const char *name) const;
        // The same for its attributes.
        pugi::xml_attribute attribute(const char *name) const;
        pugi::xml_node element() const { return _element; }

    private:
        struct Entry
        {
            const char *name;
            pugi::xml_node node;
        };
        struct AttributeEntry
        {
            const char *name;
            pugi::xml_attribute attribute;
        };
        static constexpr size_t MOST_KEPT = 24;
        static constexpr size_t MOST_ATTRIBUTES = 8;

        pugi::xml_node _element;
        std::array<Entry, MOST_KEPT> _entries {};
        size_t _count = 0;
        std::array<AttributeEntry, MOST_ATTRIBUTES> _attributes {};
        size_t _attributeCount = 0;
        // More children or attributes than kept: looked up in the tree.
        bool _overflow = false;
        bool _attributeOverflow = false;
    };

    // Reading a stored marker: an older ball, and its two flags.
    struct MarkerFlags
    {
        bool ball = false;
        bool transparent = false;
        bool hidden = false;
    };
    static MarkerFlags readMarker(const Children &element);
    // Reading a stored line or curve: its arrowType and arrowStyle; nothing for one that carries
    // arrowStyle, whose arrow children stay as they are.
    struct Arrows
    {
        std::string_view type;
        std::string_view style;
    };
    static std::optional<Arrows> readArrows(const Children &element);
    // Reading a stored shape: its handles from "width", "height" and its own children; nothing
    // for one that has an anchor, or neither "width" nor "height". A number that is not finite
    // stays so (NaN), so that the board leaves the item out.
    static std::optional<Points> readHandles(boards::ItemKinds::Stored stored,
                                             const Children &element);
    // The root's layout and size as reading completes them.
    static std::string_view readLayout(std::string_view layout);
    static std::string_view readSize(std::string_view size);

    // Writing a marker's working flags.
    static bool storedTransparent(std::string_view transparent);
    static bool storedVisible(std::string_view display);
    static const char *flagText(bool flag);
    // Writing a line's or curve's arrows: the three flags, and which ends a bar is at.
    struct Flags
    {
        bool start = false;
        bool end = false;
        bool bar = false;
        std::string_view barEnds;
    };
    static Flags storedArrows(std::string_view type, std::string_view style);
    // Writing a shape's handles: its far point as "width" and "height", and what its own
    // children hold of the others.
    struct Handles
    {
        Point size;
        // Lines and polygons.
        std::string controlPoints;
        // Curves: controlX and controlY.
        Point control;
    };
    static Handles storedHandles(boards::ItemKinds::Stored stored, std::span<const Point> points);
    // A number of either form as the items read it: NaN for one that is not finite ("nan",
    // "inf", beyond the range of a real), 0 for one that is no number at all.
    static double numberOf(std::string_view text);
    // A number as the stored form writes it: "nan" and "inf" become 0.
    static std::string numberText(double value);
};

} // namespace pitchnote
