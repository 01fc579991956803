#include "pitchnote/boards/ItemKinds.h"

#include "pitchnote/Lang.h"
#include "pitchnote/boards/BoardNames.h"

#include <algorithm>
#include <array>

namespace pitchnote::boards {

namespace {

using Stored = ItemKinds::Stored;
using N = BoardNames;

// In the order of the tool buttons.
const std::array<ItemKinds::Kind, 8> KINDS { {
    { .type = N::MARKER_ACTION,
      .layer = N::MARKER_LAYER,
      .tool = { "Marker", "マーカー" },
      .item = { "Player", "選手" },
      .stored = Stored::Marker,
      .infoPlace = 0 },
    { .type = N::LINE_ACTION,
      .layer = N::LINE_LAYER,
      .tool = { "Line", "直線" },
      .item = { "Line", "線" },
      .stored = Stored::Arrow,
      .infoPlace = 1 },
    { .type = N::CURVE_ACTION,
      .layer = N::LINE_LAYER,
      .tool = { "Curve", "曲線" },
      .item = { "Curve", "曲線" },
      .stored = Stored::Curve,
      .infoPlace = 2 },
    { .type = N::CIRCLE_ACTION,
      .layer = N::FILL_LAYER,
      .tool = { "Ellipse", "円" },
      .item = { "Circle", "円" },
      .stored = Stored::Box,
      .infoPlace = 4 },
    { .type = N::RECT_ACTION,
      .layer = N::FILL_LAYER,
      .tool = { "Rectangle", "四角形" },
      .item = { "Rectangle", "四角形" },
      .stored = Stored::Box,
      .infoPlace = 3 },
    { .type = N::POLYGON_ACTION,
      .layer = N::FILL_LAYER,
      .tool = { "Polygon", "多角形" },
      .item = { "Polygon", "多角形" },
      .stored = Stored::Polygon,
      .infoPlace = 5 },
    { .type = N::TEXT_ACTION,
      .layer = N::TEXT_LAYER,
      .tool = { "Text", "テキスト" },
      .item = { "Caption", "テキスト" },
      .stored = Stored::Plain,
      .infoPlace = 6 },
    { .type = N::FREE_ACTION,
      .layer = N::FREE_LAYER,
      .tool = { "Free drawing", "フリーハンド" },
      .item = { "Free drawing", "手書き" },
      .stored = Stored::Plain,
      .infoPlace = 7 },
} };

} // namespace

QString ItemKinds::Words::text() const
{
    return Lang::text(english, japanese);
}

std::span<const ItemKinds::Kind> ItemKinds::all()
{
    return KINDS;
}

const ItemKinds::Kind *ItemKinds::find(QAnyStringView type)
{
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
    QStringList types;
    for (const Kind &kind : KINDS) {
        if (kind.layer == layer)
            types.append(kind.type);
    }
    return types;
}

const QStringList &ItemKinds::infoOrder()
{
    static const QStringList types = [] {
        std::array<const Kind *, KINDS.size()> ordered {};
        std::transform(KINDS.begin(), KINDS.end(), ordered.begin(),
                       [](const Kind &kind) { return &kind; });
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
