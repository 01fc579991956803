#pragma once

#include <QLabel>
#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace pitchnote::dsp {
class TabMenu;
}

namespace pitchnote::portraits {

// The common frame of the upright panels: the tab menu along the top and, beneath it, a
// scrolling page that holds the groups, one shown at a time.
class PanelSheet
{
public:
    static constexpr int MARGIN = 12;
    static constexpr int SPACING = 8;

    PanelSheet() = delete;

    // The panel's column; the tab menu (when asked for) goes first, the page after it. Groups
    // are added to the returned page layout.
    static QVBoxLayout *build(QWidget *panel, dsp::TabMenu **menu = nullptr);
    // A named group of controls with its own column.
    static QWidget *group(const QString &name, QWidget *parent = nullptr);
    static QVBoxLayout *columnOf(QWidget *group);
    // A small caption over a row of choices.
    static QLabel *heading(const QString &text, QWidget *parent = nullptr);
};

} // namespace pitchnote::portraits
