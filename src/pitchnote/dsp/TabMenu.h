#pragma once

#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QToolButton;

namespace pitchnote::dsp {

// A panel's tab menu: a full-width bar of tabs, each carrying the group of controls it shows.
// One tab is always selected.
class TabMenu : public QWidget
{
    Q_OBJECT

public:
    static constexpr int HEIGHT = 44;
    // Object name of the member that is a panel's tab menu.
    static constexpr const char *NAME = "menu";
    // Name of the dynamic property that carries a tab's group.
    static constexpr const char *GROUP_PROPERTY = "group";

    explicit TabMenu(QWidget *parent = nullptr);

    // The tab's object name is the group's name followed by "Tab".
    QToolButton *addTab(const QString &caption, QWidget *group);
    int count() const;
    QWidget *group(int index) const;
    QToolButton *tab(int index) const;

    int selectedIndex() const;
    // Selecting from code also shows the tab's group (through selectedChanged).
    void setSelectedIndex(int index);
    // Shows the selected tab's group and hides the others.
    void showSelectedGroup();

signals:
    void selectedChanged(int index);

private:
    QButtonGroup *_tabs;
    QHBoxLayout *_row;
};

} // namespace pitchnote::dsp
