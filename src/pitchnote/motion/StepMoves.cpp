/*
 * Decides what becomes of the items of two steps during the move between them. The constructor
 * works in a fixed order: it notes where the next step's pieces stand, gathers the first step's
 * drawn paths, sorts the first step's items, and last the next step's, which depend on the keys
 * found moving. opacityAt later turns a way and a time into an opacity.
 */
#include "pitchnote/motion/StepMoves.h"

#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/motion/MovePath.h"
#include "pitchnote/motion/PathWalk.h"

#include <QPainterPath>

#include <algorithm>
#include <set>
#include <unordered_map>

namespace pitchnote::motion {

namespace {

using boards::ItemKinds;
using models::ItemValue;

// The line or curve as drawn, in the field's units; empty for any other item.
QPainterPath pathOf(const ItemValue &item)
{
    // The indexing below relies on this check; an item with too few anchors gives an empty path,
    // which the constructor skips.
    if (!item.kind || item.anchors.size() < item.kind->anchors)
        return {};
    const QPointF at = item.place;
    if (item.kind->stored == ItemKinds::Stored::Arrow) {
        QPainterPath path(at + item.anchors[0]);
        // The bends, in order, then the end.
        for (qsizetype bend = 2; bend < item.anchors.size(); ++bend)
            path.lineTo(at + item.anchors[bend]);
        path.lineTo(at + item.anchors[1]);
        return path;
    }
    if (item.kind->stored == ItemKinds::Stored::Curve) {
        // Seen from the start, a quadratic curve's middle is control / 2 + end / 4, solved here
        // for control: end (8, 0) and handle (4, 3) give control (4, 6).
        const QPointF end = item.anchors[2];
        // The handle is the curve's point halfway along its parameter.
        const QPointF control = 2 * item.anchors[1] - end / 2;
        QPainterPath path(at);
        path.quadTo(at + control, at + end);
        return path;
    }
    return {};
}

} // namespace

bool StepMoves::isPiece(const ItemValue &item)
{
    return item.kind && item.kind->type == boards::BoardNames::MARKER_ACTION;
}

bool StepMoves::isFree(const ItemValue &item)
{
    return item.kind && item.kind->type == boards::BoardNames::FREE_ACTION;
}

StepMoves::StepMoves(const std::vector<ItemValue> &from, const std::vector<ItemValue> &to,
                     double radius)
{
    std::unordered_map<int, QPointF> arrivals;
    for (const ItemValue &item : to) {
        // A piece with a key of 0 or less finds no partner and fades; of two pieces with one key,
        // emplace keeps the first.
        if (isPiece(item) && item.key > 0)
            arrivals.emplace(item.key, item.place);
    }
    QList<QPolygonF> paths;
    std::vector<QPainterPath> drawn;
    for (const ItemValue &item : from) {
        const QPainterPath path = pathOf(item);
        if (path.isEmpty())
            continue;
        // Both lists grow together, so the index chosen from paths also fits drawn.
        drawn.push_back(path);
        paths.append(path.toSubpathPolygons().value(0));
    }

    std::set<int> moved;
    for (const ItemValue &item : from) {
        if (isFree(item)) {
            _leaving.push_back({ Way::Stays, std::nullopt });
            continue;
        }
        const auto arrival = isPiece(item) ? arrivals.find(item.key) : arrivals.end();
        if (arrival == arrivals.end()) {
            _leaving.push_back({ Way::FadesOut, std::nullopt });
            continue;
        }
        moved.insert(item.key);
        const int followed = MovePath::choose(item.place, arrival->second, radius, paths);
        _leaving.push_back(
            { Way::Moves,
              followed == MovePath::NONE
                  ? ItemMove(item.place, arrival->second)
                  : ItemMove(item.place, arrival->second, PathWalk(drawn[size_t(followed)])) });
    }
    for (const ItemValue &item : to) {
        const bool waits = (isPiece(item) && moved.count(item.key)) || isFree(item);
        _arriving.push_back({ waits ? Way::Waits : Way::FadesIn, std::nullopt });
    }
}

double StepMoves::opacityAt(Way way, double fraction)
{
    // Each fade takes half the time: at fraction 0.25 the fade-out is half done, at 0.5 it ends
    // and the fade-in begins, at 0.75 that one is half done.
    if (way == Way::FadesOut)
        return ItemMove::opacityAt(std::min(1.0, 2 * fraction), false);
    if (way == Way::FadesIn)
        return ItemMove::opacityAt(std::max(0.0, 2 * fraction - 1), true);
    return 1;
}

} // namespace pitchnote::motion
