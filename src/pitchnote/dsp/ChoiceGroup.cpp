/*
 * Keeps a grid of checkable buttons in step with an exclusive QButtonGroup, which alone holds the
 * selection. Buttons enter through addChoice, and their position in the group gives their grid
 * cell. Finding and selecting a value both go through choice and valuesEqual, so they share one
 * loose comparison. Clicks are relayed as itemClick, while a toggle, even one from code, only
 * restores the tab order.
 */
#include "pitchnote/dsp/ChoiceGroup.h"

#include "pitchnote/dsp/ChoiceButton.h"

#include <QButtonGroup>
#include <QGridLayout>

#include <algorithm>
#include <optional>

namespace pitchnote::dsp {

namespace {

// A value as a number when it reads as one, so that 16711680 and "16711680" meet.
std::optional<double> asNumber(const QVariant &value)
{
    bool ok = false;
    const double number = value.typeId() == QMetaType::QString
        ? value.toString().trimmed().toDouble(&ok)
        : value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

// Goes by the stored type, not the content: a text such as "5" is not numeric here.
bool isNumeric(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

// At least one column is kept, because addChoice divides by the count.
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
    connect(_buttons, &QButtonGroup::buttonClicked, this, &ChoiceGroup::itemClick);
    connect(_buttons, &QButtonGroup::buttonToggled, this,
            [](QAbstractButton *button) { keepGroupInTabOrder(button); });
}

void ChoiceGroup::keepGroupInTabOrder(QAbstractButton *button)
{
    if (!button->group())
        return;
    for (QAbstractButton *member : button->group()->buttons())
        member->setFocusPolicy(Qt::TabFocus);
}

ChoiceButton *ChoiceGroup::addChoice(ChoiceButton *button)
{
    // Read before the button joins, so the first is 0; with 3 columns, index 4 lands in row 1,
    // column 1.
    const int index = int(_buttons->buttons().size());
    button->setParent(this);
    button->setObjectName(objectName() + QLatin1Char(':') + button->value().toString());
    _buttons->addButton(button);
    _grid->addWidget(button, index / _columns, index % _columns);
    if (index == 0)
        button->setChecked(true);
    // A button that joins unchecked need not toggle, so the toggle handler cannot be relied on
    // here.
    keepGroupInTabOrder(button);
    return button;
}

QList<ChoiceButton *> ChoiceGroup::choices() const
{
    QList<ChoiceButton *> all;
    for (QAbstractButton *button : _buttons->buttons())
        all.append(static_cast<ChoiceButton *>(button));
    return all;
}

ChoiceButton *ChoiceGroup::choice(const QVariant &value) const
{
    // When two choices carry equal values, the one found first wins.
    for (QAbstractButton *button : _buttons->buttons()) {
        auto *choiceButton = static_cast<ChoiceButton *>(button);
        if (valuesEqual(choiceButton->value(), value))
            return choiceButton;
    }
    return nullptr;
}

QVariant ChoiceGroup::selectedValue() const
{
    const auto *button = static_cast<const ChoiceButton *>(_buttons->checkedButton());
    return button ? button->value() : QVariant();
}

bool ChoiceGroup::selectValue(const QVariant &value)
{
    ChoiceButton *button = choice(value);
    if (!button)
        return false;
    button->setChecked(true);
    return true;
}

bool ChoiceGroup::valuesEqual(const QVariant &a, const QVariant &b)
{
    // An invalid value matches nothing, not even another invalid one, so selecting it returns
    // false.
    if (!a.isValid() || !b.isValid())
        return false;
    // One numeric side is enough: 5 equals "5.0", but the texts "5" and "5.0" differ.
    if (isNumeric(a) || isNumeric(b)) {
        const auto x = asNumber(a);
        const auto y = asNumber(b);
        if (x && y)
            return *x == *y;
    }
    return a.toString() == b.toString();
}

} // namespace pitchnote::dsp
