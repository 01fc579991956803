/*
 * Covers or uncovers a row; the flag changes first, so assistive tools told of it read the new
 * state.
 */
#include "pitchnote/dsp/ScreenPart.h"

#include <QAccessible>

namespace pitchnote::dsp {

void ScreenPart::setCovered(bool covered)
{
    if (_covered == covered)
        return;
    _covered = covered;
    setEnabled(!covered);
    QAccessibleEvent event(this, covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

} // namespace pitchnote::dsp
