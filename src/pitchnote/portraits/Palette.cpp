/*
 * Builds a ready group of colour buttons from the palette's list, each holding its rgb number as
 * value and a rimmed disc as picture.
 */
#include "pitchnote/portraits/Palette.h"

#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/PanelColors.h"

#include <QPainter>

#include <algorithm>

namespace pitchnote::portraits {

namespace {

constexpr double RIM_WIDTH = 1.5;

} // namespace

dsp::ChoiceButton::Glyph Palette::swatch(quint32 rgb)
{
    // The colour is copied in, as the drawing runs after swatch() has returned.
    return [rgb](QPainter &painter, const QRectF &box) {
        painter.setRenderHint(QPainter::Antialiasing);
        const double side = std::min(box.width(), box.height());
        // The largest centred square: a box of 60 by 40 gives a disc 40 wide with 10 free on
        // either side.
        const QRectF disc(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        painter.setPen(QPen(dsp::PanelColors::ink(), RIM_WIDTH));
        painter.setBrush(QColor::fromRgb(QRgb(0xFF000000u | rgb)));
        // The pen straddles the edge, so without the inset half the rim would fall outside the
        // box.
        painter.drawEllipse(disc.adjusted(RIM_WIDTH, RIM_WIDTH, -RIM_WIDTH, -RIM_WIDTH));
    };
}

dsp::ChoiceButton *Palette::makeColourChoice(quint32 rgb)
{
    auto *button = new dsp::ChoiceButton(rgb, QString(), swatch(rgb));
    const QString name = colourName(rgb);
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

dsp::ChoiceGroup *Palette::makeColourGroup(const QString &name, QWidget *parent)
{
    auto *group = new dsp::ChoiceGroup(name, COLUMNS, parent);
    for (const Colour &colour : colours())
        group->addChoice(makeColourChoice(colour.rgb));
    return group;
}

} // namespace pitchnote::portraits
