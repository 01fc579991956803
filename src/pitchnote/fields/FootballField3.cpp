/*
 * Configures the shared soccer pitch with one flat colour, so there is no grass tile to build.
 */
#include "pitchnote/fields/FootballField3.h"

namespace pitchnote::fields {

FootballField3::FootballField3(QGraphicsItem *parent)
    : SoccerPitchBase({ FieldSurface::plain(SURFACE_COLOR), LINE_COLOR, LINE_ALPHA, GOAL_FILL_COLOR,
                        GOAL_FILL_ALPHA },
                      parent)
{
}

} // namespace pitchnote::fields
