#pragma once

#include <QWidget>

namespace pitchnote::dsp {

// A row of the screen (the header, the footer) that a full-screen view can cover. The covering
// view lies over it, so the row stays shown to Qt; covered, it tells assistive tools that it is
// not showing and lists none of its controls.
class ScreenPart : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    bool covered() const { return _covered; }
    void setCovered(bool covered);

private:
    bool _covered = false;
};

} // namespace pitchnote::dsp
