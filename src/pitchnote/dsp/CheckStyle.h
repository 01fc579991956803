#pragma once

#include <QProxyStyle>

namespace pitchnote::dsp {

// The panels' check boxes: a rounded box in the panels' colours, filled with the accent and
// ticked when on, so its state reads at a glance on the dark sheets.
class CheckStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // One for the whole application, owned by it.
    static CheckStyle *instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    CheckStyle();
};

} // namespace pitchnote::dsp
