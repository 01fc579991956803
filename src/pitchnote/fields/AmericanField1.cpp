/*
 * Sets the base field up with a grass surface, untinted end zones and yard numbers.
 */
#include "pitchnote/fields/AmericanField1.h"

namespace pitchnote::fields {

AmericanField1::AmericanField1(QGraphicsItem *parent)
    : AmericanFieldBase({ FieldSurface::grass(GRASS_BLOCK), LINE_COLOR, false, true }, parent)
{
}

} // namespace pitchnote::fields
