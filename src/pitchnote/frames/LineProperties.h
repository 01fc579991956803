#pragma once

#include "pitchnote/figures/LineBase.h"
#include "pitchnote/frames/PropertyTable.h"

#include <vector>

namespace pitchnote::frames {

// The properties that lines and curves share, in the order of their element's children; each
// figure kind adds its own rows after them.
template<typename Figure>
std::vector<typename PropertyTable<Figure>::Row>
lineProperties(std::initializer_list<typename PropertyTable<Figure>::Row> more = {})
{
    using figures::LineBase;
    using Table = PropertyTable<Figure>;
    using enum PropertyRecording;
    std::vector<typename Table::Row> rows {
        Table::row("color", &LineBase::color, &LineBase::setColor, AtOnce),
        Table::row("lineStyle", &LineBase::lineStyle, &LineBase::setLineStyle, AtOnce),
        Table::row("arrowType", &LineBase::arrowType, &LineBase::setArrowType, AtOnce),
        Table::row("arrowStyle", &LineBase::arrowStyle, &LineBase::setArrowStyle, AtOnce),
    };
    rows.insert(rows.end(), more);
    return rows;
}

} // namespace pitchnote::frames
