#pragma once

#include <QToolButton>

namespace pitchnote::dsp {

// A tool button of an exclusive button group that Tab still reaches, selected or not (tabs,
// footer entries).
class GroupedToolButton : public QToolButton
{
    Q_OBJECT

public:
    using QToolButton::QToolButton;

protected:
    void focusInEvent(QFocusEvent *event) override;
};

} // namespace pitchnote::dsp
