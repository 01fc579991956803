#pragma once

#include <QVariant>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;

namespace pitchnote::dsp {

class ChoiceButton;

// A radio group of valued choices laid out in a grid: always one choice selected once the
// first is added, selection from code sends no notice, a user's tap sends itemClick.
class ChoiceGroup : public QWidget
{
    Q_OBJECT

public:
    // Role under which list rows carry their value, for the lists that panels read alike.
    static constexpr int VALUE_ROLE = Qt::UserRole + 1;
    static constexpr int SPACING = 6;

    explicit ChoiceGroup(const QString &name, int columns, QWidget *parent = nullptr);

    // The button's object name becomes the group's name, ":" and the value.
    ChoiceButton *addChoice(ChoiceButton *button);
    QList<ChoiceButton *> choices() const;
    ChoiceButton *choice(const QVariant &value) const;

    // A button group lets Tab stop on one of its buttons only, and takes the others out of the
    // tab order whenever one gains the focus; this puts every button of the button's group
    // back, so Tab reaches each choice (the arrow keys still move within the group).
    static void keepGroupInTabOrder(QAbstractButton *button);
    // Equal by value: a number equals a text that reads as that number.
    static bool valuesEqual(const QVariant &a, const QVariant &b);

    QVariant selectedValue() const;
    // False, and the selection as it was, when no choice carries the value.
    bool selectValue(const QVariant &value);

signals:
    // A choice was tapped (also the one already selected).
    void itemClick();

private:
    QButtonGroup *_buttons;
    QGridLayout *_grid;
    int _columns;
};

} // namespace pitchnote::dsp
