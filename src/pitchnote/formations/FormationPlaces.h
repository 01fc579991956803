#pragma once

#include "pitchnote/formations/Formation.h"

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace pitchnote::formations {

// Where a formation's players stand on a field, in field units: the home team at the end of the
// field at the bottom of the upright board, attacking upwards; the away team mirrored through
// the field's centre, at its own end. A size or layout only changes the view, never the places:
// players outside a half or a third stay on the board out of view, as any item does.
class FormationPlaces
{
public:
    // One place per spot, in the formation's order, each inside the playing area; a spot the
    // sport cannot place (no line, no court position) gets none. Nothing for a field that is
    // not of the formation's sport.
    static std::vector<std::optional<QPointF>> of(const Formation &formation,
                                                  const QString &fieldName, const QString &team);

    // The volleyball court position 1 to 6 of a spot: its place in the rotation.
    static std::optional<int> courtPosition(const Formation::Spot &spot);
};

} // namespace pitchnote::formations
