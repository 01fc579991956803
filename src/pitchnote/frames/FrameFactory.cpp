/*
 * Turns a type name into a new item by searching a fixed table that pairs each name with a
 * function. The caller's two layers go to that function, which hands its item the label layer, the
 * anchor layer or, for text, neither. A kind without a row cannot be made here.
 */
#include "pitchnote/frames/FrameFactory.h"

#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/frames/CircleFrame.h"
#include "pitchnote/frames/CurveFrame.h"
#include "pitchnote/frames/FreeFrame.h"
#include "pitchnote/frames/LineFrame.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/frames/PolygonFrame.h"
#include "pitchnote/frames/RectFrame.h"
#include "pitchnote/frames/TextFrame.h"

#include <array>

namespace pitchnote::frames {

namespace {

using boards::BoardNames;
using Companions = FrameFactory::Companions;

// Returns the base pointer so that every instantiation fits the table's one function type.
template<typename Item> FrameBase *withAnchors(const Companions &companions)
{
    return new Item(companions.anchorLayer);
}

struct Maker
{
    const QString &type;
    // A plain function pointer: the table's lambdas can capture nothing, so the layers arrive as
    // an argument.
    FrameBase *(*make)(const Companions &);
};

const std::array<Maker, 8> MAKERS { {
    { BoardNames::MARKER_ACTION,
      [](const Companions &companions) -> FrameBase * {
          return new MarkerFrame(companions.labelLayer);
      } },
    { BoardNames::LINE_ACTION, withAnchors<LineFrame> },
    { BoardNames::CURVE_ACTION, withAnchors<CurveFrame> },
    { BoardNames::RECT_ACTION, withAnchors<RectFrame> },
    { BoardNames::CIRCLE_ACTION, withAnchors<CircleFrame> },
    { BoardNames::POLYGON_ACTION, withAnchors<PolygonFrame> },
    { BoardNames::TEXT_ACTION, [](const Companions &) -> FrameBase * { return new TextFrame(); } },
    // The free drawing's pointer lives among the handles.
    { BoardNames::FREE_ACTION, withAnchors<FreeFrame> },
} };

} // namespace

// The caller owns the new item until a parent or scene takes it, and must check for null first.
FrameBase *FrameFactory::create(const QString &type, const Companions &companions)
{
    for (const Maker &maker : MAKERS) {
        if (maker.type == type)
            return maker.make(companions);
    }
    return nullptr;
}

} // namespace pitchnote::frames
