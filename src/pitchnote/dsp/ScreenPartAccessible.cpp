/*
 * Answers assistive tools for a screen row by reading the row's covered flag at each call, so no
 * state is kept here that could go stale.
 */
#include "pitchnote/dsp/ScreenPartAccessible.h"

#include "pitchnote/dsp/ScreenPart.h"

namespace pitchnote::dsp {

ScreenPartAccessible::ScreenPartAccessible(ScreenPart *part)
    : QAccessibleWidget(part, QAccessible::Grouping)
{
}

bool ScreenPartAccessible::covered() const
{
    // The constructor accepts only a ScreenPart, so the cast holds.
    return static_cast<const ScreenPart *>(widget())->covered();
}

QAccessible::State ScreenPartAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (covered()) {
        state.invisible = true;
        state.offscreen = true;
    }
    return state;
}

// Must agree with child and indexOfChild: covered, they give 0, null and -1 together.
int ScreenPartAccessible::childCount() const
{
    return covered() ? 0 : QAccessibleWidget::childCount();
}

QAccessibleInterface *ScreenPartAccessible::child(int index) const
{
    return covered() ? nullptr : QAccessibleWidget::child(index);
}

int ScreenPartAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return covered() ? -1 : QAccessibleWidget::indexOfChild(child);
}

} // namespace pitchnote::dsp
