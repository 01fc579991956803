/*
 * Builds the tabs for colour, style and arrows of the line-layer items and moves their values to
 * and from the selected frame. The table in rows() ties each choice group, found by its name, to a
 * property key; build() uses it to connect clicks, and getProperty() and setProperty() walk it to
 * read and write. A new property therefore needs a group built under its member name and a row in
 * that table. The bend points are the exception among the rows: applies() and changeVisible() keep
 * them to one item type.
 */
#include "pitchnote/portraits/LineControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/TabMenu.h"
#include "pitchnote/figures/LineBase.h"
#include "pitchnote/portraits/LineGlyphs.h"
#include "pitchnote/portraits/Palette.h"
#include "pitchnote/portraits/PanelSheet.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pitchnote::portraits {

namespace {

using figures::LineBase;

// Each count equals the number of choices in its group, so every group fills a single row.
constexpr int STYLE_COLUMNS = 3;
constexpr int HEAD_COLUMNS = 3;
constexpr int PLACE_COLUMNS = 4;
constexpr int BEND_COLUMNS = 3;

// Each choice passes the same LineBase constant as its value and to the glyph, so the picture on
// the button matches what is stored. The group's name is the one rows() looks it up by.
dsp::ChoiceGroup *styleChoices(QWidget *parent)
{
    auto *group = new dsp::ChoiceGroup(LineControl::LINE_STYLE, STYLE_COLUMNS, parent);
    group->addChoice(LineGlyphs::choice(LineBase::SOLID, Lang::text("Solid", "実線"),
                                        Lang::text("Solid line", "実線"),
                                        LineGlyphs::lineStyle(LineBase::SOLID)));
    group->addChoice(LineGlyphs::choice(LineBase::DOTTED, Lang::text("Dotted", "点線"),
                                        Lang::text("Dotted line", "点線"),
                                        LineGlyphs::lineStyle(LineBase::DOTTED)));
    group->addChoice(LineGlyphs::choice(LineBase::JAGGED, Lang::text("Zigzag", "ギザギザ"),
                                        Lang::text("Zigzag line", "ギザギザ線"),
                                        LineGlyphs::lineStyle(LineBase::JAGGED)));
    return group;
}

// The values are the numbers 0, 1 and 2, where the other groups built here hold LineBase
// constants.
dsp::ChoiceGroup *bendChoices(QWidget *parent)
{
    auto *group = new dsp::ChoiceGroup(LineControl::CONTROL_POINT, BEND_COLUMNS, parent);
    group->addChoice(LineGlyphs::choice(0, Lang::text("Straight", "まっすぐ"),
                                        Lang::text("No bend", "折れなし"), LineGlyphs::bends(0)));
    group->addChoice(LineGlyphs::choice(1, Lang::text("1 bend", "折れ1つ"),
                                        Lang::text("One bend", "折れ1つ"), LineGlyphs::bends(1)));
    group->addChoice(LineGlyphs::choice(2, Lang::text("2 bends", "折れ2つ"),
                                        Lang::text("Two bends", "折れ2つ"), LineGlyphs::bends(2)));
    return group;
}

// LineBase::SOLID is used for a filled head here and for an unbroken body in styleChoices(). The
// two do not clash, because each group is stored under its own key.
dsp::ChoiceGroup *headChoices(QWidget *parent)
{
    auto *group = new dsp::ChoiceGroup(LineControl::ARROW_TYPE, HEAD_COLUMNS, parent);
    group->addChoice(LineGlyphs::choice(LineBase::NORMAL, Lang::text("Open", "開き"),
                                        Lang::text("Open arrow head", "開いた矢じり"),
                                        LineGlyphs::arrowType(LineBase::NORMAL)));
    group->addChoice(LineGlyphs::choice(LineBase::SOLID, Lang::text("Filled", "塗り"),
                                        Lang::text("Filled arrow head", "塗りの矢じり"),
                                        LineGlyphs::arrowType(LineBase::SOLID)));
    group->addChoice(LineGlyphs::choice(LineBase::BAR, Lang::text("Bar", "バー"),
                                        Lang::text("Bar end", "バーの端"),
                                        LineGlyphs::arrowType(LineBase::BAR)));
    return group;
}

// Decides where heads go, while headChoices() decides their shape. This is the one group in these
// helpers that picks a starting value.
dsp::ChoiceGroup *placeChoices(QWidget *parent)
{
    auto *group = new dsp::ChoiceGroup(LineControl::ARROW_STYLE, PLACE_COLUMNS, parent);
    group->addChoice(LineGlyphs::choice(LineBase::NONE, Lang::text("None", "なし"),
                                        Lang::text("No arrow", "矢印なし"),
                                        LineGlyphs::arrowStyle(LineBase::NONE)));
    group->addChoice(LineGlyphs::choice(LineBase::START, Lang::text("Start", "始点"),
                                        Lang::text("Arrow at start", "始点に矢印"),
                                        LineGlyphs::arrowStyle(LineBase::START)));
    group->addChoice(LineGlyphs::choice(LineBase::END, Lang::text("End", "終点"),
                                        Lang::text("Arrow at end", "終点に矢印"),
                                        LineGlyphs::arrowStyle(LineBase::END)));
    group->addChoice(LineGlyphs::choice(LineBase::BOTH, Lang::text("Both", "両端"),
                                        Lang::text("Arrows at both ends", "両端に矢印"),
                                        LineGlyphs::arrowStyle(LineBase::BOTH)));
    // Coaches draw runs and passes: an arrow at the end is what most lines need.
    group->selectValue(LineBase::END);
    return group;
}

} // namespace

LineControl::LineControl(QWidget *parent)
    : FrameControl(parent)
{
}

void LineControl::build()
{
    // PanelSheet::build() sets this pointer; it is used at the end, when the three groups exist.
    dsp::TabMenu *tabs = nullptr;
    QVBoxLayout *page = PanelSheet::build(this, &tabs);

    QWidget *colorGroup = PanelSheet::group(QStringLiteral("colorGroup"));
    QVBoxLayout *colorColumn = PanelSheet::columnOf(colorGroup);
    colorColumn->addWidget(PanelSheet::heading(Lang::text("Line colour", "線の色")));
    // No field keeps this group or the other choice groups; they are found again through member()
    // by the name given here.
    colorColumn->addWidget(Palette::makeColourGroup(LINE_COLOR, colorGroup));

    QWidget *styleGroup = PanelSheet::group(QStringLiteral("styleGroup"));
    QVBoxLayout *styleColumn = PanelSheet::columnOf(styleGroup);
    styleColumn->addWidget(PanelSheet::heading(Lang::text("Line style", "線の種類")));
    styleColumn->addWidget(styleChoices(styleGroup));
    // The bend points shape the line's course, so they sit with its style.
    _pointGroup = PanelSheet::group(POINT_GROUP, styleGroup);
    QVBoxLayout *pointColumn = PanelSheet::columnOf(_pointGroup);
    pointColumn->addWidget(PanelSheet::heading(Lang::text("Bend points", "折れ点")));
    pointColumn->addWidget(bendChoices(_pointGroup));
    // The point group is nested in the style group, so it shares that tab and can be hidden
    // without touching the tab itself.
    styleColumn->addWidget(_pointGroup);

    QWidget *arrowGroup = PanelSheet::group(QStringLiteral("arrowGroup"));
    QVBoxLayout *arrowColumn = PanelSheet::columnOf(arrowGroup);
    arrowColumn->addWidget(PanelSheet::heading(Lang::text("Arrow head", "矢じり")));
    arrowColumn->addWidget(headChoices(arrowGroup));
    arrowColumn->addWidget(PanelSheet::heading(Lang::text("Arrow ends", "矢印の位置")));
    arrowColumn->addWidget(placeChoices(arrowGroup));

    // The page holds the groups in the same order as the tabs below.
    for (QWidget *group : { colorGroup, styleGroup, arrowGroup })
        page->addWidget(group);
    page->addStretch(1);
    tabs->addTab(Lang::text("Colour", "色"), colorGroup);
    tabs->addTab(Lang::text("Style", "線"), styleGroup);
    tabs->addTab(Lang::text("Arrows", "矢印"), arrowGroup);

    // Runs after all five groups are built, since member() has to find each of them by name.
    for (const Row &row : rows()) {
        // The lambda keeps its own copy of the row, so it does not depend on the loop variable
        // when a click comes later.
        connect(member<dsp::ChoiceGroup>(row.member), &dsp::ChoiceGroup::itemClick, this,
                [this, row] { changeFrameProperty(row.member, row.key); });
    }
    initMenu();
}

// Built on the first call and shared from then on. Each row gives the group's name, the item's
// property key and whether the row is for lines only; controlPoint is the one row with that flag
// set.
const QList<LineControl::Row> &LineControl::rows()
{
    // The order in which an item is read and written.
    static const QList<Row> all {
        { LINE_COLOR, QStringLiteral("color"), false },
        { LINE_STYLE, QStringLiteral("lineStyle"), false },
        { ARROW_TYPE, QStringLiteral("arrowType"), false },
        { ARROW_STYLE, QStringLiteral("arrowStyle"), false },
        { CONTROL_POINT, QStringLiteral("controlPoint"), true },
    };
    return all;
}

// A row without the flag passes for any type. With it, controlPoint passes for LINE_ACTION and is
// refused for a curve, so a curve uses four of the five rows.
bool LineControl::applies(const Row &row, const QString &type)
{
    return !row.linesOnly || type == boards::Board::LINE_ACTION;
}

// Wider than LINE_ACTION alone, which is why the methods below receive the type and filter by it.
QStringList LineControl::frames() const
{
    return boards::ItemKinds::typesOn(boards::BoardNames::LINE_LAYER);
}

// A skipped row leaves its group as it was, so the bend choice made for a line survives the
// selection of a curve.
void LineControl::getProperty(const QString &type)
{
    for (const Row &row : rows()) {
        if (applies(row, type))
            getFrameProperty(member(row.member), row.key);
    }
}

// Uses the same filter as getProperty(), so a bend count is not written to an item whose type has
// none.
void LineControl::setProperty(const QString &type)
{
    for (const Row &row : rows()) {
        if (applies(row, type))
            setFrameProperty(member(row.member), row.key);
    }
}

// Makes the same test as applies() does for the bend row, and the two have to agree: otherwise a
// hidden choice would be written, or a visible one ignored.
void LineControl::changeVisible(const QString &type)
{
    // Hidden, the group leaves no gap in the column.
    _pointGroup->setVisible(type == boards::Board::LINE_ACTION);
}

} // namespace pitchnote::portraits
