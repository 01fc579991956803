/*
 * Turns a place number into a name's top-left corner and line alignment, the row setting the
 * height and the column the side.
 */
#include "pitchnote/graphics/NamePlacement.h"

namespace pitchnote::graphics {

namespace {

enum Row { Above, Beside, Below };
enum Column { Left, Centre, Right };

} // namespace

std::optional<NamePlacement::Place> NamePlacement::place(int position, const QSizeF &nameSize,
                                                         double radius)
{
    if (position < FIRST_PLACE || position > LAST_PLACE)
        return std::nullopt;
    // Position 6 gives row 1, column 2: with radius 10 and a 40 by 20 name, top is -10 and gap 12,
    // so the corner is (12, -10). Above and below, gap stays 0.
    const int row = (position - FIRST_PLACE) / COLUMNS;
    const int column = (position - FIRST_PLACE) % COLUMNS;
    const double w = nameSize.width();
    const double h = nameSize.height();

    double top = 0;
    double gap = 0;
    switch (row) {
    case Above:
        top = -(h + ROW_GAP * radius);
        break;
    case Beside:
        top = -h / 2;
        gap = SIDE_GAP * radius;
        break;
    case Below:
    default:
        top = ROW_GAP * radius;
        break;
    }

    switch (column) {
    case Left:
        return Place { QPointF(-(w + gap), top), Qt::AlignRight };
    case Centre:
        return Place { QPointF(-w / 2, top), Qt::AlignHCenter };
    case Right:
    default:
        return Place { QPointF(gap, top), Qt::AlignLeft };
    }
}

} // namespace pitchnote::graphics
