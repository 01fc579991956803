/*
 * Moves a team into a formation and returns the resulting players, leaving the given ones
 * untouched. players() asks FormationPlaces for the places, matches the current players to them by
 * role where rolesOf() recognises the formation they stand in, and fills the remaining places in
 * list order. Places still free get new players modelled on the first current one. The result
 * follows the order of the formation's spots, which is the order rolesOf() relies on to recognise
 * the team next time.
 */
#include "pitchnote/formations/FormationTeam.h"

#include "pitchnote/ColourWords.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/formations/FormationPlaces.h"

#include <QLineF>

#include <algorithm>

namespace pitchnote::formations {

namespace {

const QString PIECE = QStringLiteral("piece");
const QString ON = QStringLiteral("on");
const QString OFF = QStringLiteral("off");

// Text that is not a number counts as 0, so "7", "10" and "A" give 10, and an empty team gives 0.
int highestNumber(const std::vector<models::ItemValue> &players)
{
    int highest = 0;
    for (const models::ItemValue &player : players)
        highest = std::max(highest, player.property("number").toString().toInt());
    return highest;
}

// Nearer than this, a player stands on a formation's place.
constexpr double SAME_PLACE = 0.5;

std::vector<QPointF> placed(const std::vector<std::optional<QPointF>> &places)
{
    std::vector<QPointF> found;
    for (const std::optional<QPointF> &place : places) {
        if (place)
            found.push_back(*place);
    }
    return found;
}

// The roles of a team that stands, player by player, on the places of one of the sport's
// formations; empty for a team placed by hand.
QStringList rolesOf(const FormationTable &table, const QString &sport, const QString &fieldName,
                    const QString &team, const std::vector<models::ItemValue> &current)
{
    for (const Formation &formation : table.formations()) {
        if (formation.sport != sport)
            continue;
        const std::vector<std::optional<QPointF>> places
            = FormationPlaces::of(formation, fieldName, team);
        if (placed(places).size() != current.size())
            continue;
        QStringList roles;
        for (size_t i = 0; i < places.size(); ++i) {
            if (!places[i])
                continue;
            // The number of roles found so far is also the index of the next player, because spots
            // without a place are skipped. The equal counts checked above keep that index in
            // range.
            if (QLineF(*places[i], current[size_t(roles.size())].place).length() >= SAME_PLACE)
                break;
            roles.append(formation.spots[i].role);
        }
        // A break above leaves the list short, so a full list means that each player stood on
        // their place.
        if (size_t(roles.size()) == current.size())
            return roles;
    }
    return {};
}

} // namespace

// Any team other than the away team gets the home colour.
quint32 FormationTeam::startColour(const QString &team)
{
    return team == boards::BoardNames::AWAY_TEAM ? ColourWords::BLUE : ColourWords::RED;
}

std::vector<models::ItemValue> FormationTeam::players(const FormationTable &table,
                                                      const Formation &formation,
                                                      const QString &fieldName, const QString &team,
                                                      const std::vector<models::ItemValue> &current,
                                                      quint32 colour)
{
    const boards::ItemKinds::Kind *kind
        = boards::ItemKinds::find(boards::BoardNames::MARKER_ACTION);
    if (!kind)
        return {};
    models::ItemValue look = models::ItemValue::ofKind(*kind);
    look.setProperty("color", colour);
    look.setProperty("pieceType", PIECE);
    look.setProperty("position", NAME_BELOW);
    look.setProperty("transparent", OFF);
    look.setProperty("display", ON);
    // New players take after the first current player, without the name; the colour passed in
    // therefore matters only for an empty team.
    if (!current.empty()) {
        look = current.front();
        look.setProperty("playerName", QString());
    }
    look.setProperty("team", team);

    const QStringList roles = rolesOf(table, formation.sport, fieldName, team, current);
    const std::vector<std::optional<QPointF>> places
        = FormationPlaces::of(formation, fieldName, team);
    // Which of the team's players takes each spot: by role first, then in order.
    std::vector<int> taker(places.size(), -1);
    std::vector<bool> taken(current.size(), false);
    for (size_t spot = 0; spot < places.size() && !roles.isEmpty(); ++spot) {
        const int player = roles.indexOf(formation.spots[spot].role);
        if (places[spot] && player >= 0 && !taken[size_t(player)]) {
            taker[spot] = player;
            taken[size_t(player)] = true;
        }
    }
    // Players not matched by role fill the open spots in list order. Once they run out, spots keep
    // -1 and get new players; with more players than places, the surplus is left out of the
    // result.
    size_t next = 0;
    for (size_t spot = 0; spot < places.size(); ++spot) {
        if (!places[spot] || taker[spot] >= 0)
            continue;
        while (next < current.size() && taken[next])
            ++next;
        if (next < current.size()) {
            taker[spot] = int(next);
            taken[next] = true;
        }
    }

    // New numbers go on from the highest in use: with 4 and 9 in the team, the next new player
    // gets 10. An empty team starts at 1.
    int nextNumber = highestNumber(current);
    std::vector<models::ItemValue> standing;
    for (size_t spot = 0; spot < places.size(); ++spot) {
        if (!places[spot])
            continue;
        // A current player is copied with name, number and look intact, and only the place
        // changes.
        models::ItemValue player = taker[spot] >= 0 ? current[size_t(taker[spot])] : look;
        if (taker[spot] < 0)
            player.setProperty("number", QString::number(++nextNumber));
        player.place = *places[spot];
        standing.push_back(std::move(player));
    }
    return standing;
}

} // namespace pitchnote::formations
