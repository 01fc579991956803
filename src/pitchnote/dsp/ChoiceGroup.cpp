/*
 * Lays choice buttons out in a grid and keeps exactly one checked through an exclusive button
 * group. The button group is also the list of choices: lookup, selection and grid position are
 * worked out from its buttons, with no second list to keep in step. Values are compared by
 * ControlBase's rule.
 */
#include "pitchnote/dsp/ChoiceGroup.h"

#include "pitchnote/controls/ControlBase.h"
#include "pitchnote/dsp/ChoiceButton.h"

#include <QButtonGroup>
#include <QGridLayout>

#include <algorithm>

namespace pitchnote::dsp {

// A column count below 1 becomes 1, as addChoice divides by it.
ChoiceGroup::ChoiceGroup(const QString &name, int columns, QWidget *parent)
    : QWidget(parent)
    , _buttons(new QButtonGroup(this))
    , _grid(new QGridLayout(this))
    , _columns(std::max(1, columns))
{
    setObjectName(name);
    _buttons->setExclusive(true);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(SPACING);
    for (int column = 0; column < _columns; ++column)
        _grid->setColumnStretch(column, 1);
    // Clicks are passed on but toggles are not, so a selection made by selectValue is not reported
    // as the user's.
    connect(_buttons, &QButtonGroup::buttonClicked, this, &ChoiceGroup::itemClick);
    connect(_buttons, &QButtonGroup::buttonToggled, this,
            [](QAbstractButton *button) { keepGroupInTabOrder(button); });
}

void ChoiceGroup::keepGroupInTabOrder(QAbstractButton *button)
{
    if (!button->group())
        return;
    // Qt leaves one tab stop in an exclusive group; this gives every member its own again. It has
    // to be repeated after each focus change or toggle, which narrows it anew.
    for (QAbstractButton *member : button->group()->buttons())
        member->setFocusPolicy(Qt::TabFocus);
}

ChoiceButton *ChoiceGroup::addChoice(ChoiceButton *button)
{
    // Counted before the button joins, so it is the button's own index: with 3 columns, index 4
    // goes to row 1, column 1.
    const int index = int(_buttons->buttons().size());
    button->setParent(this);
    button->setObjectName(objectName() + QLatin1Char(':') + button->value().toString());
    _buttons->addButton(button);
    _grid->addWidget(button, index / _columns, index % _columns);
    // The first choice starts checked, so a group with choices has a selection from the outset.
    if (index == 0)
        button->setChecked(true);
    keepGroupInTabOrder(button);
    return button;
}

QList<ChoiceButton *> ChoiceGroup::choices() const
{
    QList<ChoiceButton *> all;
    // The cast holds because addChoice, which takes only ChoiceButton, is what fills the group.
    for (QAbstractButton *button : _buttons->buttons())
        all.append(static_cast<ChoiceButton *>(button));
    return all;
}

ChoiceButton *ChoiceGroup::choice(const QVariant &value) const
{
    for (QAbstractButton *button : _buttons->buttons()) {
        auto *choiceButton = static_cast<ChoiceButton *>(button);
        // With duplicate values the first match wins.
        if (controls::ControlBase::valuesEqual(choiceButton->value(), value))
            return choiceButton;
    }
    return nullptr;
}

QVariant ChoiceGroup::selectedValue() const
{
    const auto *button = static_cast<const ChoiceButton *>(_buttons->checkedButton());
    // A group without choices gives an invalid QVariant.
    return button ? button->value() : QVariant();
}

bool ChoiceGroup::selectValue(const QVariant &value)
{
    ChoiceButton *button = choice(value);
    // An unknown value leaves the current selection as it is.
    if (!button)
        return false;
    button->setChecked(true);
    return true;
}

} // namespace pitchnote::dsp
