#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace pitchnote::dsp {

// What assistive tools see of the panels' own buttons: the role the button plays (a page tab, one
// choice of many, a plain button), its checked state, no inner parts (a caption's label is the
// button's name, not a second entry), and actions that tap the button: a press or a toggle runs
// exactly what a tap runs.
class ButtonAccessible : public QAccessibleWidget
{
public:
    ButtonAccessible(QAbstractButton *button, QAccessible::Role role);

    // Gives the panels' buttons these interfaces; once for the application, before the first
    // assistive query.
    static void install();

    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QAbstractButton *button() const;
};

} // namespace pitchnote::dsp
