/*
 * Makes the team pickers, each a choice group filled with buttons whose pictures are painted on
 * demand. Both pickers get their two teams from the same helper, so values, captions and pictures
 * agree between them; the destination picker puts a whole-board choice in front. No choice is
 * selected here, so the order of adding is all that this code says about which one comes first.
 */
#include "pitchnote/portraits/TeamChoice.h"

#include "pitchnote/Lang.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/PanelColors.h"
#include "pitchnote/figures/Marker.h"

#include <QPainter>

#include <algorithm>

namespace pitchnote::portraits {

namespace {

// Home as a filled counter, away as a ring: the two read apart without colour.
dsp::ChoiceButton::Glyph counter(bool filled)
{
    // The pen straddles the circle's edge, so the circle is made smaller than the box. In a box of
    // 40 by 30 the side is 30 - 5 = 25, and with half a pen width on each side the drawing spans
    // 27.5.
    return [filled](QPainter &painter, const QRectF &box) {
        painter.setRenderHint(QPainter::Antialiasing);
        const double side = std::min(box.width(), box.height()) - 2 * TeamChoice::RING_WIDTH;
        const QRectF disc(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        painter.setPen(QPen(dsp::PanelColors::ink(), TeamChoice::RING_WIDTH));
        painter.setBrush(filled ? QBrush(dsp::PanelColors::ink()) : QBrush(Qt::NoBrush));
        painter.drawEllipse(disc);
    };
}

// The whole board: both counters, side by side.
void bothCounters(QPainter &painter, const QRectF &box)
{
    // A box of 60 by 30 splits into two of 30 by 30, each centring its own counter.
    const double half = box.width() / 2;
    counter(true)(painter, QRectF(box.left(), box.top(), half, box.height()));
    counter(false)(painter, QRectF(box.left() + half, box.top(), half, box.height()));
}

void addTeams(dsp::ChoiceGroup *group)
{
    const struct
    {
        const QString &team;
        QString caption;
        bool filled;
    } teams[] = {
        { figures::Marker::HOME_TEAM, Lang::text("Home", "ホーム"), true },
        { figures::Marker::AWAY_TEAM, Lang::text("Away", "アウェイ"), false },
    };
    for (const auto &team : teams) {
        auto *button = new dsp::ChoiceButton(team.team, team.caption, counter(team.filled));
        button->setCaptionBeside(true);
        button->setAccessibleName(Lang::text("Team ", "チーム ") + team.caption);
        group->addChoice(button);
    }
}

} // namespace

dsp::ChoiceGroup *TeamChoice::make(const QString &name, QWidget *parent)
{
    auto *group = new dsp::ChoiceGroup(name, COLUMNS, parent);
    addTeams(group);
    return group;
}

// The whole-board value must differ from both team values, as the selected value is what tells the
// three destinations apart.
dsp::ChoiceGroup *TeamChoice::makeDestination(const QString &name, QWidget *parent)
{
    auto *group = new dsp::ChoiceGroup(name, 1, parent);
    const QString caption = Lang::text("Whole board", "ボード全体");
    auto *whole = new dsp::ChoiceButton(WHOLE_BOARD, caption, bothCounters);
    whole->setCaptionBeside(true);
    whole->setAccessibleName(caption);
    group->addChoice(whole);
    addTeams(group);
    return group;
}

} // namespace pitchnote::portraits
