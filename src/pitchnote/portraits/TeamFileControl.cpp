/*
 * Puts one team choice above a SlotRow for each team slot and joins the rows' clicks to the
 * inherited load and save operations. A row knows only its slot number; the team is read from the
 * choice at the moment of the click, so one choice serves all rows.
 */
#include "pitchnote/portraits/TeamFileControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/portraits/PanelSheet.h"
#include "pitchnote/portraits/SlotRow.h"
#include "pitchnote/portraits/TeamChoice.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pitchnote::portraits {

TeamFileControl::TeamFileControl(QWidget *parent)
    : controls::MobileFileControl(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PanelSheet::SPACING);
    column->addWidget(PanelSheet::heading(Lang::text("Team", "チーム"), this));
    _team = TeamChoice::make(TEAM, this);
    column->addWidget(_team);
    column->addWidget(PanelSheet::heading(Lang::text("Saved teams", "保存したチーム"), this));
    for (int slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot) {
        auto *row = new SlotRow(SlotRow::TEAM, slot, this);
        connect(row, &SlotRow::loadClicked, this,
                [this](int chosen) { loadTeamSlot(chosen, chosenTeam()); });
        // The result returns to the row that asked, which then shows the failure or the file's new
        // time.
        connect(row, &SlotRow::saveClicked, this,
                [this, row](int chosen) { row->showSaved(saveTeamSlot(chosen, chosenTeam())); });
        column->addWidget(row);
    }
}

QString TeamFileControl::chosenTeam() const
{
    return getSelectedValue(_team).toString();
}

} // namespace pitchnote::portraits
