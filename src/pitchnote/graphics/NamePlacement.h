#pragma once

#include <QPointF>
#include <QSizeF>
#include <Qt>

#include <optional>

namespace pitchnote::graphics {

// Where a player's name goes around a piece of radius r: nine places in three rows (above,
// beside, below) and three columns (left, centre, right), numbered row by row from the top left.
// Rows above and below keep 1.1r from the centre, a name beside keeps 1.2r to the side.
class NamePlacement
{
public:
    static constexpr int FIRST_PLACE = 1;
    static constexpr int LAST_PLACE = 9;
    static constexpr int COLUMNS = 3;
    static constexpr double ROW_GAP = 1.1;
    static constexpr double SIDE_GAP = 1.2;

    struct Place
    {
        // The name's top-left corner, relative to the piece's centre.
        QPointF topLeft;
        // How the name's lines are aligned within its width.
        Qt::Alignment alignment;
    };

    NamePlacement() = delete;

    // The place of a name of the size, or none for a place outside 1 to 9.
    static std::optional<Place> place(int position, const QSizeF &nameSize, double radius);
};

} // namespace pitchnote::graphics
