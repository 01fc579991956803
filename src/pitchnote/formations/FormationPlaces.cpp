#include "pitchnote/formations/FormationPlaces.h"

#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/fields/FieldDimensions.h"
#include "pitchnote/fields/FieldGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pitchnote::formations {

namespace {

using fields::FieldDimensions;

// A place seen from the team's own end: metres (yards) from its own end line, and to the right
// of the long middle line.
struct TeamPlace
{
    double depth;
    double across;
};

// Where a goal sport's lines stand, metres from the team's own goal line: the keeper, the back
// line at the front of the penalty area and the front line at the edge of the centre circle, so
// that two teams facing each other keep the circle between them.
struct GoalLines
{
    double keeper;
    double back;
    double front;
};

constexpr double SOCCER_HALFWAY = fields::SOCCER_DIMENSIONS.playingLength / 2.0;
constexpr GoalLines SOCCER_LINES { 3, 16.5, SOCCER_HALFWAY - 9.15 };
constexpr double FUTSAL_HALFWAY = fields::FUTSAL_DIMENSIONS.playingLength / 2.0;
constexpr GoalLines FUTSAL_LINES { 1, 6, FUTSAL_HALFWAY - 3 };

// The ball lies on the middle line, 60 yards from either end line.
constexpr double AMERICAN_BALL = fields::AMERICAN_DIMENSIONS.playingLength / 2.0;

// The net over the middle of the court; the two rows of a rotation, metres from the net, and
// the three columns, metres to the right of the court's long middle line.
constexpr double VOLLEYBALL_NET = fields::VOLLEYBALL_DIMENSIONS.playingLength / 2.0;
constexpr double FRONT_ROW = 2;
constexpr double BACK_ROW = 6.5;
constexpr double COLUMN = 3;
constexpr int COURT_POSITIONS = 6;

// Court positions 1 to 6 in their order: right back, right front, middle front, left front,
// left back, middle back.
constexpr std::array<TeamPlace, COURT_POSITIONS> COURT { {
    { BACK_ROW, COLUMN },
    { FRONT_ROW, COLUMN },
    { FRONT_ROW, 0 },
    { FRONT_ROW, -COLUMN },
    { BACK_ROW, -COLUMN },
    { BACK_ROW, 0 },
} };

// The highest line of a formation's outfield players: how many lines they stand in.
double lineCount(const Formation &formation)
{
    double lines = 0;
    for (const Formation::Spot &spot : formation.spots)
        lines = std::max(lines, spot.position.value_or(0));
    return lines;
}

std::optional<TeamPlace> goalPlace(const Formation::Spot &spot, const GoalLines &lines,
                                   double lineCount)
{
    if (!spot.across || (!spot.depth && !spot.position))
        return std::nullopt;
    if (spot.depth)
        return TeamPlace { *spot.depth, *spot.across };
    const double line = *spot.position;
    if (line <= 0)
        return TeamPlace { lines.keeper, *spot.across };
    // One line alone stands midway.
    const double share = lineCount <= 1 ? 0.5 : (line - 1) / (lineCount - 1);
    return TeamPlace { lines.back + share * (lines.front - lines.back), *spot.across };
}

std::optional<TeamPlace> americanPlace(const Formation::Spot &spot)
{
    if (!spot.depth || !spot.across)
        return std::nullopt;
    return TeamPlace { AMERICAN_BALL - *spot.depth, *spot.across };
}

std::optional<TeamPlace> volleyballPlace(const Formation::Spot &spot)
{
    const std::optional<int> position = FormationPlaces::courtPosition(spot);
    if (!position)
        return std::nullopt;
    const TeamPlace base = COURT[size_t(*position - 1)];
    const double fromNet = spot.depth.value_or(base.depth);
    return TeamPlace { VOLLEYBALL_NET - fromNet, spot.across.value_or(base.across) };
}

using PlaceRule = std::optional<TeamPlace> (*)(const Formation::Spot &spot, double lineCount);

struct SportRule
{
    QLatin1String sport;
    PlaceRule place;
};

// One rule per sport: how a spot in the sport's own terms becomes a place.
const std::array<SportRule, 4> RULES { {
    { fields::SOCCER_SPORT,
      [](const Formation::Spot &spot, double lines) {
          return goalPlace(spot, SOCCER_LINES, lines);
      } },
    { fields::FUTSAL_SPORT,
      [](const Formation::Spot &spot, double lines) {
          return goalPlace(spot, FUTSAL_LINES, lines);
      } },
    { fields::AMERICAN_SPORT,
      [](const Formation::Spot &spot, double) { return americanPlace(spot); } },
    { fields::VOLLEYBALL_SPORT,
      [](const Formation::Spot &spot, double) { return volleyballPlace(spot); } },
} };

PlaceRule ruleOf(const QString &sport)
{
    for (const SportRule &rule : RULES) {
        if (sport == rule.sport)
            return rule.place;
    }
    return nullptr;
}

} // namespace

std::optional<int> FormationPlaces::courtPosition(const Formation::Spot &spot)
{
    if (!spot.position)
        return std::nullopt;
    const double position = *spot.position;
    if (position != std::floor(position) || position < 1 || position > COURT_POSITIONS)
        return std::nullopt;
    return int(position);
}

std::vector<std::optional<QPointF>>
FormationPlaces::of(const Formation &formation, const QString &fieldName, const QString &team)
{
    const std::optional<FieldDimensions> dimensions = FieldDimensions::of(fieldName);
    const QString sport = FieldDimensions::sportOf(fieldName);
    const PlaceRule rule = ruleOf(sport);
    if (!dimensions || !rule || sport != formation.sport)
        return {};
    const fields::FieldGeometry geometry(*dimensions);
    const double scale = geometry.fieldScale();
    const double lines = lineCount(formation);
    const bool away = team == boards::BoardNames::AWAY_TEAM;

    std::vector<std::optional<QPointF>> places;
    places.reserve(formation.spots.size());
    for (const Formation::Spot &spot : formation.spots) {
        const std::optional<TeamPlace> place = rule(spot, lines);
        if (!place) {
            places.emplace_back();
            continue;
        }
        // A row of a club's own may reach beyond the lines: its player stands on them.
        const double x = std::clamp(dimensions->playingWidth / 2.0 + place->across, 0.0,
                                    double(dimensions->playingWidth));
        const double y = std::clamp(dimensions->playingLength - place->depth, 0.0,
                                    double(dimensions->playingLength));
        const QPointF home(geometry.marginX() + x * scale, geometry.marginY() + y * scale);
        places.emplace_back(away ? QPointF(geometry.width(), geometry.height()) - home : home);
    }
    return places;
}

} // namespace pitchnote::formations
