/*
 * Builds a row of equally stretched tabs whose selection and numbering live in an exclusive
 * QButtonGroup, a tab's id being its position. Each tab carries its group of controls as a dynamic
 * property, which group reads back. Checking a tab emits selectedChanged; the groups' visibility
 * changes only in showSelectedGroup.
 */
#include "pitchnote/dsp/TabMenu.h"

#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/GroupedToolButton.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace pitchnote::dsp {

TabMenu::TabMenu(QWidget *parent)
    : QWidget(parent)
    , _tabs(new QButtonGroup(this))
    , _row(new QHBoxLayout(this))
{
    setObjectName(NAME);
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(HEIGHT);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _tabs->setExclusive(true);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(0);
    // A switch toggles two tabs, the one left and the one entered; only the latter is announced.
    connect(_tabs, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        ChoiceGroup::keepGroupInTabOrder(_tabs->button(id));
        if (checked)
            emit selectedChanged(id);
    });
}

QToolButton *TabMenu::addTab(const QString &caption, QWidget *group)
{
    auto *tab = new GroupedToolButton(this);
    tab->setObjectName(group->objectName() + QStringLiteral("Tab"));
    tab->setText(caption);
    tab->setAccessibleName(caption);
    tab->setCheckable(true);
    tab->setFocusPolicy(Qt::TabFocus);
    tab->setCursor(Qt::PointingHandCursor);
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tab->setProperty(GROUP_PROPERTY, QVariant::fromValue<QObject *>(group));
    // Counted before the tab is added, so ids run 0, 1, 2, as the loop in showSelectedGroup
    // expects.
    const int index = count();
    _tabs->addButton(tab, index);
    _row->addWidget(tab, 1);
    // This emits selectedChanged(0) from inside addTab, so the tab's group property has to be set
    // by now.
    if (index == 0)
        tab->setChecked(true);
    ChoiceGroup::keepGroupInTabOrder(tab);
    return tab;
}

int TabMenu::count() const
{
    return int(_tabs->buttons().size());
}

QToolButton *TabMenu::tab(int index) const
{
    return static_cast<QToolButton *>(_tabs->button(index));
}

QWidget *TabMenu::group(int index) const
{
    const QToolButton *button = tab(index);
    return button ? qobject_cast<QWidget *>(button->property(GROUP_PROPERTY).value<QObject *>())
                  : nullptr;
}

int TabMenu::selectedIndex() const
{
    return _tabs->checkedId();
}

void TabMenu::setSelectedIndex(int index)
{
    if (QToolButton *button = tab(index))
        button->setChecked(true);
}

void TabMenu::showSelectedGroup()
{
    // The others are hidden before the selected group is shown, so two are not visible at once.
    const int selected = selectedIndex();
    for (int index = 0; index < count(); ++index) {
        if (QWidget *shown = group(index); shown && index != selected)
            shown->hide();
    }
    if (QWidget *shown = group(selected))
        shown->show();
}

} // namespace pitchnote::dsp
