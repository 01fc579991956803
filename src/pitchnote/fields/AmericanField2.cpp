/*
 * Sets the base field up with a plain surface, tinted end zones and no yard numbers.
 */
#include "pitchnote/fields/AmericanField2.h"

namespace pitchnote::fields {

AmericanField2::AmericanField2(QGraphicsItem *parent)
    : AmericanFieldBase({ FieldSurface::plain(SURFACE_COLOR), LINE_COLOR, true, false }, parent)
{
}

} // namespace pitchnote::fields
