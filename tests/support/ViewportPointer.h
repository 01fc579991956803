#pragma once

#include <QPointF>

class QWidget;

namespace pitchnote::testing {

// Mouse events on a view's viewport at viewport points, as a finger or the pointer gives them.
// A press, a double press or a hover goes down only where the viewport itself lies under the
// point in its window: nothing covers it (an open panel, a header, the wall) and the point is on
// the viewport at all. The moves and the release of a held press reach the viewport wherever
// they are, as the viewport keeps the mouse from its press; without a held press they are
// refused. Every refusal warns and returns false, and sends nothing.
class ViewportPointer
{
public:
    // Trusted sends a press, a double press or a hover without looking what lies under it: a
    // benchmark's timed loop then measures the events alone. The held-press rule stays.
    enum class Reach { Checked, Trusted };

    explicit ViewportPointer(QWidget *viewport, Reach reach = Reach::Checked);

    [[nodiscard]] bool press(const QPointF &at);
    [[nodiscard]] bool doublePress(const QPointF &at);
    [[nodiscard]] bool move(const QPointF &at) const;
    [[nodiscard]] bool release(const QPointF &at);
    // A move with no button held.
    [[nodiscard]] bool hover(const QPointF &at) const;

private:
    bool reaches(const QPointF &at) const;
    bool held(const char *what) const;

    QWidget *_viewport;
    Reach _reach;
    bool _held = false;
};

} // namespace pitchnote::testing
