/*
 * Replaces the drawing of the check box indicator and leaves every other primitive to the proxied
 * style. A single instance is made on first use and handed to each caller, so it keeps no state of
 * any one widget: what it draws comes from the style option alone.
 */
#include "pitchnote/dsp/CheckStyle.h"

#include "pitchnote/dsp/PanelColors.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleOption>

namespace pitchnote::dsp {

namespace {

constexpr double BORDER = 2.0;
constexpr double RADIUS = 5.0;
constexpr double TICK_WIDTH = 2.5;

} // namespace

CheckStyle::CheckStyle()
    : QProxyStyle()
{
    // Freed with the application, after every widget that uses it.
    setParent(QApplication::instance());
}

CheckStyle *CheckStyle::instance()
{
    // The pointer clears itself when the application deletes the style, so a later call makes a
    // new one instead of returning a dangling pointer.
    static QPointer<CheckStyle> style;
    if (!style)
        style = new CheckStyle;
    return style;
}

void CheckStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    if (element != PE_IndicatorCheckBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool on = option->state & State_On;
    const bool enabled = option->state & State_Enabled;
    // A stroke is centred on its path, so half the border width is taken off each side. A 20 pixel
    // rectangle gives an 18 pixel box whose 2 pixel border ends exactly at the rectangle's edge.
    const QRectF box
        = QRectF(option->rect).adjusted(BORDER / 2, BORDER / 2, -BORDER / 2, -BORDER / 2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A disabled box that is on keeps its fill and tick but in the muted colour.
    const QColor accent = enabled ? PanelColors::accent() : PanelColors::mutedText();
    painter->setPen(QPen(on ? accent : PanelColors::mutedText(), BORDER));
    painter->setBrush(on ? accent : PanelColors::sheet().darker(130));
    painter->drawRoundedRect(box, RADIUS, RADIUS);
    if (on) {
        // The tick's points are fractions of the box, so it scales with the indicator.
        QPainterPath tick(
            QPointF(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52));
        tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.72);
        tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
        painter->setPen(
            QPen(PanelColors::sheet(), TICK_WIDTH, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
    }
    painter->restore();
}

} // namespace pitchnote::dsp
