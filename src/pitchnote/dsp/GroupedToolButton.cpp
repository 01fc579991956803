/*
 * Restores the whole group's tab stops whenever this button gains the keyboard focus.
 */
#include "pitchnote/dsp/GroupedToolButton.h"

#include "pitchnote/dsp/ChoiceGroup.h"

namespace pitchnote::dsp {

void GroupedToolButton::focusInEvent(QFocusEvent *event)
{
    QToolButton::focusInEvent(event);
    // Runs after the base handler, because gaining the focus is what takes the other buttons out
    // of the tab order.
    ChoiceGroup::keepGroupInTabOrder(this);
}

} // namespace pitchnote::dsp
