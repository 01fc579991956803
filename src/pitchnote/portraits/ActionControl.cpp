#include "pitchnote/portraits/ActionControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/dsp/CheckStyle.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/TabMenu.h"
#include "pitchnote/portraits/PanelSheet.h"
#include "pitchnote/portraits/ToolGlyphs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace pitchnote::portraits {

namespace {

using boards::BoardNames;

struct LayerRow
{
    const QString &layer;
    const char *english;
    const char *japanese;
    bool touchable;
};

} // namespace

ActionControl::ActionControl(QWidget *parent)
    : controls::ActionControlBase(parent)
{
}

void ActionControl::build()
{
    dsp::TabMenu *tabs = nullptr;
    QVBoxLayout *page = PanelSheet::build(this, &tabs);
    tabs->setObjectName(MENU);
    QWidget *itemGroup = buildItemGroup();
    QWidget *layerGroup = buildLayerGroup();
    page->addWidget(itemGroup);
    page->addWidget(layerGroup);
    page->addStretch(1);
    tabs->addTab(Lang::text("Tools", "ツール"), itemGroup);
    tabs->addTab(Lang::text("Layers", "レイヤー"), layerGroup);
    initMenu();
}

QWidget *ActionControl::buildItemGroup()
{
    QWidget *group = PanelSheet::group(QStringLiteral("itemGroup"));
    auto *action = new dsp::ChoiceGroup(ACTION, TOOL_COLUMNS, group);
    for (const boards::ItemKinds::Kind &kind : boards::ItemKinds::all()) {
        const QString caption = kind.tool.text();
        auto *button = action->addChoice(
            new dsp::ChoiceButton(kind.type, caption, ToolGlyphs::glyph(kind.type)));
        button->setCaptionBeside(true);
        button->setAccessibleName(caption);
    }
    // Present so the group can show "move" when the tool is set from elsewhere; never tapped.
    auto *move = action->addChoice(new dsp::ChoiceButton(BoardNames::MOVE_ACTION, QString(), {}));
    move->setAccessibleName(Lang::text("Move", "移動"));
    move->hide();
    action->selectValue(BoardNames::MOVE_ACTION);
    connect(action, &dsp::ChoiceGroup::itemClick, this, [this] { changeAction(); });
    PanelSheet::columnOf(group)->addWidget(action);
    return group;
}

QWidget *ActionControl::buildLayerGroup()
{
    static const std::array<LayerRow, 5> rows { {
        { BoardNames::MARKER_LAYER, "Players", "選手", true },
        { BoardNames::LINE_LAYER, "Lines", "線", true },
        { BoardNames::FILL_LAYER, "Areas", "エリア", true },
        { BoardNames::TEXT_LAYER, "Texts", "テキスト", true },
        // Free drawing never answers a touch, so it has no such box.
        { BoardNames::FREE_LAYER, "Free drawing", "フリーハンド", false },
    } };
    QWidget *group = PanelSheet::group(QStringLiteral("layerGroup"));
    QVBoxLayout *column = PanelSheet::columnOf(group);
    // One row a layer: the box that shows it bears the layer's name, the touch box stands
    // beside it. So the five layers fit the smallest sheet without scrolling.
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(PanelSheet::SPACING);
    grid->setVerticalSpacing(0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addStretch(1);
    for (int index = 0; index < int(rows.size()); ++index) {
        const LayerRow &layer = rows[index];
        const QString name = Lang::text(layer.english, layer.japanese);
        const QString visibleName = layer.layer + VISIBLE_SUFFIX;
        QCheckBox *visible = addLayerBox(grid, visibleName, name,
                                         Lang::text("%1 shown", "%1を表示").arg(name), index, 0);
        connect(visible, &QCheckBox::toggled, this,
                [this, visibleName, &layer] { changeVisible(visibleName, layer.layer); });
        if (!layer.touchable)
            continue;
        const QString eventName = layer.layer + EVENT_SUFFIX;
        QCheckBox *touch
            = addLayerBox(grid, eventName, Lang::text("Touchable", "タッチで選択"),
                          Lang::text("%1 touchable", "%1をタッチで選択").arg(name), index, 1);
        connect(touch, &QCheckBox::toggled, this,
                [this, eventName, &layer] { changeLayerEvent(eventName, layer.layer); });
    }
    return group;
}

QCheckBox *ActionControl::addLayerBox(QGridLayout *grid, const QString &name,
                                      const QString &caption, const QString &accessibleName,
                                      int row, int column)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setStyle(dsp::CheckStyle::instance());
    box->setAccessibleName(accessibleName);
    // The layers start shown and touchable.
    box->setChecked(true);
    // A box answers taps on its mark and caption only: no wider than they are, so no part of
    // the row looks tappable but is not.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    grid->addWidget(box, row, column, Qt::AlignLeft);
    return box;
}

} // namespace pitchnote::portraits
