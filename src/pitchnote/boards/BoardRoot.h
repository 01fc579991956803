#pragma once

#include "pitchnote/boards/Container.h"

namespace pitchnote::boards {

// The board's box (0, 0)–(width, height). It cuts nothing off itself: the view is exactly that
// size and a picture renders exactly that rectangle. A clipping item here would make the scene
// hit-test every item by its bounding box instead of its shape, and clip every paint.
class BoardRoot : public Container
{
    Q_OBJECT

public:
    using Container::Container;
};

} // namespace pitchnote::boards
