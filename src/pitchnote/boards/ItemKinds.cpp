/*
 * Keeps what is known of each item kind in one constant table and answers lookups by walking it. A
 * row names the kind's type, layer, captions and stored fields; the field arrays are shared where
 * kinds store the same children. Lookups go by type, by layer or by a property's key, and an
 * unknown name yields null, an empty result or -1 rather than an error. Rows are handed out by
 * pointer or span into the table, so callers own nothing and the results stay valid while the
 * program runs.
 */
#include "pitchnote/boards/ItemKinds.h"

#include "pitchnote/Lang.h"
#include "pitchnote/boards/BoardNames.h"

#include <algorithm>
#include <array>

namespace pitchnote::boards {

namespace {

using Stored = ItemKinds::Stored;
using Field = ItemKinds::Field;
using N = BoardNames;
using T = frames::PropertyType;

// The first name is the item's property key, the second the child element's name, and they may
// differ: playerName is stored as "name". The order matters, as it is both the order of the
// children and the index that fieldIndex returns.
const Field MARKER_FIELDS[] = {
    { "number", "number", T::Text },
    { "playerName", "name", T::Text },
    { "color", "color", T::Unsigned },
    { "pieceType", "pieceType", T::Text },
    { "position", "position", T::Integer },
    { "transparent", "transparent", T::Text },
    { "team", "team", T::Text, ItemKinds::Rule::Team },
    { "display", "display", T::Text },
};
// Lines and curves.
const Field LINE_FIELDS[] = {
    { "color", "color", T::Unsigned },
    { "lineStyle", "lineStyle", T::Text },
    { "arrowType", "arrowType", T::Text },
    { "arrowStyle", "arrowStyle", T::Text },
};
// Rectangles, ellipses and polygons.
const Field AREA_FIELDS[] = {
    { "color", "color", T::Unsigned },
};
const Field TEXT_FIELDS[] = {
    { "text", "text", T::Text },
    { "color", "color", T::Unsigned },
};

// In the order of the tool buttons.
const std::array<ItemKinds::Kind, 8> KINDS { {
    { .type = N::MARKER_ACTION,
      .layer = N::MARKER_LAYER,
      .tool = { "Marker", "マーカー" },
      .item = { "Player", "選手" },
      .stored = Stored::Marker,
      .fields = MARKER_FIELDS,
      .anchors = 0,
      .infoPlace = 0 },
    { .type = N::LINE_ACTION,
      .layer = N::LINE_LAYER,
      .tool = { "Line", "直線" },
      .item = { "Line", "線" },
      .stored = Stored::Arrow,
      .fields = LINE_FIELDS,
      .anchors = 2,
      .infoPlace = 1 },
    { .type = N::CURVE_ACTION,
      .layer = N::LINE_LAYER,
      .tool = { "Curve", "曲線" },
      .item = { "Curve", "曲線" },
      .stored = Stored::Curve,
      .fields = LINE_FIELDS,
      .anchors = 3,
      .infoPlace = 2 },
    { .type = N::CIRCLE_ACTION,
      .layer = N::FILL_LAYER,
      .tool = { "Ellipse", "円" },
      .item = { "Circle", "円" },
      .stored = Stored::Box,
      .fields = AREA_FIELDS,
      .anchors = 4,
      .infoPlace = 4 },
    { .type = N::RECT_ACTION,
      .layer = N::FILL_LAYER,
      .tool = { "Rectangle", "四角形" },
      .item = { "Rectangle", "四角形" },
      .stored = Stored::Box,
      .fields = AREA_FIELDS,
      .anchors = 4,
      .infoPlace = 3 },
    { .type = N::POLYGON_ACTION,
      .layer = N::FILL_LAYER,
      .tool = { "Polygon", "多角形" },
      .item = { "Polygon", "多角形" },
      .stored = Stored::Polygon,
      .fields = AREA_FIELDS,
      .anchors = 3,
      .infoPlace = 5 },
    { .type = N::TEXT_ACTION,
      .layer = N::TEXT_LAYER,
      .tool = { "Text", "テキスト" },
      .item = { "Caption", "テキスト" },
      .stored = Stored::Plain,
      .fields = TEXT_FIELDS,
      .anchors = 0,
      .infoPlace = 6 },
    { .type = N::FREE_ACTION,
      .layer = N::FREE_LAYER,
      .tool = { "Free drawing", "フリーハンド" },
      .item = { "Free drawing", "手書き" },
      .stored = Stored::Plain,
      .fields = {},
      .anchors = 0,
      .infoPlace = 7 },
} };

} // namespace

QString ItemKinds::Words::text() const
{
    // Chosen at each call, so the table itself holds only plain character pointers.
    return Lang::text(english, japanese);
}

std::span<const ItemKinds::Kind> ItemKinds::all()
{
    return KINDS;
}

int ItemKinds::fieldIndex(const Kind &kind, QAnyStringView key)
{
    // Matches property keys, not element names: among the marker's fields "color" gives 2, while
    // "name" gives -1 because its key is "playerName".
    for (size_t index = 0; index < kind.fields.size(); ++index) {
        if (QAnyStringView::compare(QLatin1String(kind.fields[index].key), key) == 0)
            return int(index);
    }
    return -1;
}

const ItemKinds::Kind *ItemKinds::find(QAnyStringView type)
{
    // The comparison is case-sensitive, so a type must be spelled exactly as in its row.
    for (const Kind &kind : KINDS) {
        if (QAnyStringView::compare(kind.type, type) == 0)
            return &kind;
    }
    return nullptr;
}

QString ItemKinds::layerOf(const QString &type)
{
    const Kind *kind = find(type);
    return kind ? kind->layer : QString();
}

QStringList ItemKinds::typesOn(const QString &layer)
{
    // Several kinds may share a layer: the fill layer gives circle, rectangle, polygon, in table
    // order. A layer without kinds gives an empty list.
    QStringList types;
    for (const Kind &kind : KINDS) {
        if (kind.layer == layer)
            types.append(kind.type);
    }
    return types;
}

const QStringList &ItemKinds::infoOrder()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList types = [] {
        // Pointers are sorted instead of rows: a Kind has reference members and cannot be
        // assigned, which sorting needs.
        std::array<const Kind *, KINDS.size()> ordered {};
        std::transform(KINDS.begin(), KINDS.end(), ordered.begin(),
                       [](const Kind &kind) { return &kind; });
        // The places must stay distinct, since std::sort promises no order between equal ones.
        // Rectangle (3) comes before circle (4) here, though the table lists them the other way
        // round.
        std::sort(ordered.begin(), ordered.end(),
                  [](const Kind *a, const Kind *b) { return a->infoPlace < b->infoPlace; });
        QStringList list;
        for (const Kind *kind : ordered)
            list.append(kind->type);
        return list;
    }();
    return types;
}

} // namespace pitchnote::boards
