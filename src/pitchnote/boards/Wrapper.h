#pragma once

#include "pitchnote/boards/Container.h"

namespace pitchnote::boards {

// The visible window of the field, turned by the board layout; it holds the layer stack.
class Wrapper : public Container
{
    Q_OBJECT

public:
    using Container::Container;
};

} // namespace pitchnote::boards
