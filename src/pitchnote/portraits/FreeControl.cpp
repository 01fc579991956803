/*
 * Lays out two tabs for free drawing, one with pen colours and the eraser, one with stroke widths
 * and the clear button. Clicks on a choice go to changeFrameProperty() with the group's name and
 * key, while getProperty() and setProperty() move both values between the panel and a frame. Both
 * use the groups that build() creates, so build() comes first.
 */
#include "pitchnote/portraits/FreeControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/TabMenu.h"
#include "pitchnote/frames/FreeFrame.h"
#include "pitchnote/portraits/LineGlyphs.h"
#include "pitchnote/portraits/Palette.h"
#include "pitchnote/portraits/PanelSheet.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pitchnote::portraits {

FreeControl::FreeControl(QWidget *parent)
    : FrameControl(parent)
{
}

void FreeControl::build()
{
    // Filled in by PanelSheet::build() through the pointer passed to it; the tabs are added once
    // both groups are on the page.
    dsp::TabMenu *tabs = nullptr;
    QVBoxLayout *page = PanelSheet::build(this, &tabs);

    QWidget *colorGroup = PanelSheet::group(QStringLiteral("colorGroup"));
    QVBoxLayout *colorColumn = PanelSheet::columnOf(colorGroup);
    colorColumn->addWidget(PanelSheet::heading(Lang::text("Pen colour", "ペンの色")));
    _color = Palette::makeColourGroup(COLOR, colorGroup);
    const QString eraser = Lang::text("Eraser", "消しゴム");
    // The eraser is one more value of the colour group, not a mode of its own, so it travels under
    // COLOR_KEY like a pen colour.
    _color->addChoice(
        LineGlyphs::choice(frames::FreeFrame::ERASER, QString(), eraser, LineGlyphs::eraser()));
    colorColumn->addWidget(_color);
    connect(_color, &dsp::ChoiceGroup::itemClick, this,
            [this] { changeFrameProperty(COLOR, COLOR_KEY); });

    QWidget *styleGroup = PanelSheet::group(QStringLiteral("styleGroup"));
    QVBoxLayout *styleColumn = PanelSheet::columnOf(styleGroup);
    styleColumn->addWidget(PanelSheet::heading(Lang::text("Stroke width", "線の太さ")));
    // As many columns as widths, so the four choices share one row.
    _thickness = new dsp::ChoiceGroup(THICKNESS, int(THICKNESSES.size()), styleGroup);
    for (const int width : THICKNESSES) {
        const QString caption = QString::number(width);
        _thickness->addChoice(LineGlyphs::choice(width, caption,
                                                 Lang::text("Stroke width ", "線の太さ ") + caption,
                                                 LineGlyphs::stroke(width)));
    }
    // Has to be one of THICKNESSES, since a value without a choice has nothing to select; 5 is the
    // second of them.
    _thickness->selectValue(START_THICKNESS);
    styleColumn->addWidget(_thickness);
    connect(_thickness, &dsp::ChoiceGroup::itemClick, this,
            [this] { changeFrameProperty(THICKNESS, THICKNESS_KEY); });
    auto *clearButton
        = new QPushButton(Lang::text("Clear drawing", "手書きをすべて消す"), styleGroup);
    clearButton->setObjectName(QStringLiteral("clearDrawing"));
    clearButton->setAccessibleName(clearButton->text());
    clearButton->setProperty("role", QStringLiteral("danger"));
    connect(clearButton, &QPushButton::clicked, this, &FreeControl::clear);
    styleColumn->addWidget(clearButton);

    page->addWidget(colorGroup);
    page->addWidget(styleGroup);
    page->addStretch(1);
    tabs->addTab(Lang::text("Colour", "色"), colorGroup);
    tabs->addTab(Lang::text("Width", "太さ"), styleGroup);
    initMenu();
}

QStringList FreeControl::frames() const
{
    return { boards::Board::FREE_ACTION };
}

void FreeControl::getProperty(const QString &)
{
    // A stroke answers with empty values, which match no choice: the panel keeps its own.
    getFrameProperty(_color, COLOR_KEY);
    getFrameProperty(_thickness, THICKNESS_KEY);
}

// Writes colour and width together; with the eraser chosen, the colour group holds ERASER in place
// of a colour.
void FreeControl::setProperty(const QString &)
{
    setFrameProperty(_color, COLOR_KEY);
    setFrameProperty(_thickness, THICKNESS_KEY);
}

} // namespace pitchnote::portraits
