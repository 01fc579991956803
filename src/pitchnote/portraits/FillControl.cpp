/*
 * Builds a page with one group of colour choices and ties it to the colour of the items on the
 * fill layer. build() creates the group that getProperty() and setProperty() hand to the base
 * class, so it has to run before them. A click sends the group's name and the property key to
 * changeFrameProperty().
 */
#include "pitchnote/portraits/FillControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/portraits/Palette.h"
#include "pitchnote/portraits/PanelSheet.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pitchnote::portraits {

FillControl::FillControl(QWidget *parent)
    : FrameControl(parent)
{
}

void FillControl::build()
{
    QVBoxLayout *page = PanelSheet::build(this);
    QWidget *colorGroup = PanelSheet::group(QStringLiteral("colorGroup"));
    page->addWidget(colorGroup);
    page->addStretch(1);
    QVBoxLayout *column = PanelSheet::columnOf(colorGroup);
    column->addWidget(PanelSheet::heading(Lang::text("Area colour", "エリアの色")));
    _fillColor = Palette::makeColourGroup(FILL_COLOR, colorGroup);
    column->addWidget(_fillColor);
    connect(_fillColor, &dsp::ChoiceGroup::itemClick, this,
            [this] { changeFrameProperty(FILL_COLOR, COLOR_KEY); });
    initMenu();
}

QStringList FillControl::frames() const
{
    return boards::ItemKinds::typesOn(boards::BoardNames::FILL_LAYER);
}

// The type is ignored, because the same key serves whatever frames() lists.
void FillControl::getProperty(const QString &)
{
    getFrameProperty(_fillColor, COLOR_KEY);
}

void FillControl::setProperty(const QString &)
{
    setFrameProperty(_fillColor, COLOR_KEY);
}

} // namespace pitchnote::portraits
