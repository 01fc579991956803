#pragma once

#include "pitchnote/formations/Formation.h"
#include "pitchnote/formations/FormationTable.h"
#include "pitchnote/models/ItemValue.h"

#include <QString>

#include <vector>

namespace pitchnote::formations {

// A team standing in a formation, as the players of a team document. The team's players keep
// their colour, shape, number and name and take the places of their roles: a team that stands
// in one of the table's formations knows its roles, so the keeper stays the keeper and the left
// back the left back; the rest take the places left over in their order (every formation
// begins with its keeper). A player the team lacks is added in the team's look with the next
// free number; players beyond the formation's count are left out.
class FormationTeam
{
public:
    // Where the name stands on a new player: below the piece, as the marker tool starts.
    static constexpr int NAME_BELOW = 8;

    FormationTeam() = delete;

    // The look of a team that has no players yet: home red, away blue.
    static quint32 startColour(const QString &team);

    // colour: the look of a new player when the team has none.
    static std::vector<models::ItemValue>
    players(const FormationTable &table, const Formation &formation, const QString &fieldName,
            const QString &team, const std::vector<models::ItemValue> &current, quint32 colour);
};

} // namespace pitchnote::formations
