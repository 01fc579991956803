/*
 * Holds the fixed colour table and turns it into choice buttons. makeColourGroup() walks the table
 * in order, and makeColourChoice() gives each value a painted swatch and a spoken name looked up
 * in the same table.
 */
#include "pitchnote/portraits/Palette.h"

#include "pitchnote/Lang.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/PanelColors.h"

#include <QPainter>

#include <algorithm>

namespace pitchnote::portraits {

namespace {

constexpr double RIM_WIDTH = 1.5;

} // namespace

const std::array<Palette::Colour, 12> &Palette::colours()
{
    // The size must match the list: with an entry removed and 12 kept, the last slot would be
    // black with null names.
    static const std::array<Colour, 12> all { {
        { RED, "red", "赤" },
        { BLUE, "blue", "青" },
        { PURPLE, "purple", "紫" },
        { BLACK, "black", "黒" },
        { WHITE, "white", "白" },
        { YELLOW, "yellow", "黄" },
        { ORANGE, "orange", "オレンジ" },
        { GREEN, "green", "緑" },
        { SKY, "sky blue", "水色" },
        { PINK, "pink", "ピンク" },
        { GREY, "grey", "灰色" },
        { BROWN, "brown", "茶色" },
    } };
    return all;
}

QString Palette::colourName(quint32 rgb)
{
    const auto &all = colours();
    // The match is exact, so 0xFFFF0000, red with alpha bits, gets only the plain word "Colour".
    const auto found = std::find_if(all.begin(), all.end(),
                                    [rgb](const Colour &colour) { return colour.rgb == rgb; });
    if (found == all.end())
        return Lang::text("Colour", "色");
    return Lang::text("Colour ", "色 ") + Lang::text(found->english, found->japanese);
}

dsp::ChoiceButton::Glyph Palette::swatch(quint32 rgb)
{
    return [rgb](QPainter &painter, const QRectF &box) {
        painter.setRenderHint(QPainter::Antialiasing);
        const double side = std::min(box.width(), box.height());
        // The largest centred square: a 40 by 20 box gives a side of 20, starting 10 in from the
        // left.
        const QRectF disc(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        painter.setPen(QPen(dsp::PanelColors::ink(), RIM_WIDTH));
        painter.setBrush(QColor::fromRgb(QRgb(0xFF000000u | rgb)));
        // The pen straddles the outline, so the inset keeps the rim's outer half inside the
        // square.
        painter.drawEllipse(disc.adjusted(RIM_WIDTH, RIM_WIDTH, -RIM_WIDTH, -RIM_WIDTH));
    };
}

dsp::ChoiceButton *Palette::makeColourChoice(quint32 rgb)
{
    // The button has no caption, so the name goes into the accessible name and tooltip.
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
