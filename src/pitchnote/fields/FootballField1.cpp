/*
 * Configures the shared soccer pitch with a striped grass surface and half-transparent white lines
 * over it.
 */
#include "pitchnote/fields/FootballField1.h"

namespace pitchnote::fields {

FootballField1::FootballField1(QGraphicsItem *parent)
    : SoccerPitchBase({ FieldSurface::grass(GRASS_BLOCK), LINE_COLOR, LINE_ALPHA, GOAL_FILL_COLOR,
                        GOAL_FILL_ALPHA },
                      parent)
{
}

} // namespace pitchnote::fields
