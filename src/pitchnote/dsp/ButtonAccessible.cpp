/*
 * Tells Qt's accessibility layer what the panels' widgets are and carries out the actions it
 * requests. install() registers panelFactory(), which picks an interface by class name. State,
 * name and actions are read from the live button at each query, so no copy here can go stale.
 * doAction() accepts just what actionNames() currently lists and ends in the button's own click().
 */
#include "pitchnote/dsp/ButtonAccessible.h"

#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/dsp/GroupedToolButton.h"
#include "pitchnote/dsp/HeaderLabel.h"
#include "pitchnote/dsp/ScreenPart.h"
#include "pitchnote/dsp/ScreenPartAccessible.h"
#include "pitchnote/dsp/TabMenu.h"

#include <QAbstractButton>

namespace pitchnote::dsp {

namespace {

// Qt tries an object's own class name first and then those of its base classes, so a subclass
// without an entry gets its base's interface. The casts rely on the name having matched; null
// leaves the object to other factories.
QAccessibleInterface *panelFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(ChoiceButton::staticMetaObject.className()))
        return new ButtonAccessible(static_cast<ChoiceButton *>(object), QAccessible::RadioButton);
    if (className == QLatin1String(GroupedToolButton::staticMetaObject.className()))
        return new ButtonAccessible(static_cast<GroupedToolButton *>(object), QAccessible::PageTab);
    if (className == QLatin1String(HeaderLabel::staticMetaObject.className()))
        return new ButtonAccessible(static_cast<HeaderLabel *>(object), QAccessible::Button);
    // Ahead of Qt's own, whose toggle skips the click that panels listen to.
    if (className == QLatin1String("QCheckBox"))
        return new ButtonAccessible(static_cast<QAbstractButton *>(object), QAccessible::CheckBox);
    if (className == QLatin1String(TabMenu::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<TabMenu *>(object), QAccessible::PageTabList);
    if (className == QLatin1String(ScreenPart::staticMetaObject.className()))
        return new ScreenPartAccessible(static_cast<ScreenPart *>(object));
    return nullptr;
}

} // namespace

ButtonAccessible::ButtonAccessible(QAbstractButton *button, QAccessible::Role role)
    : QAccessibleWidget(button, role)
{
    // Assistive tools hear of a change of the checked state from the button itself.
}

void ButtonAccessible::install()
{
    // A local static is initialised once, so repeated calls register the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(panelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAbstractButton *ButtonAccessible::button() const
{
    // The cast holds because the constructor accepts nothing but a QAbstractButton.
    return static_cast<QAbstractButton *>(widget());
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const QAbstractButton *shown = button();
    if (shown->isCheckable()) {
        state.checkable = true;
        state.checked = shown->isChecked();
    }
    if (shown->isDown())
        state.pressed = true;
    return state;
}

QString ButtonAccessible::text(QAccessible::Text type) const
{
    QString text = QAccessibleWidget::text(type);
    // A name set on the widget wins; the caption only fills in when there is none.
    if (type == QAccessible::Name && text.isEmpty())
        text = button()->text();
    return text;
}

QStringList ButtonAccessible::actionNames() const
{
    if (!widget()->isEnabled())
        return {};
    QStringList names { pressAction() };
    if (button()->isCheckable())
        names << toggleAction();
    return names;
}

void ButtonAccessible::doAction(const QString &actionName)
{
    // A toggle asked of a button that is not checkable ends here, since its list holds the press
    // alone.
    if (!widget()->isEnabled() || !actionNames().contains(actionName))
        return;
    // A tap's own path: pressed, released, toggled and clicked, in that order.
    button()->click();
}

} // namespace pitchnote::dsp
