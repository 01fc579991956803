#include "pitchnote/portraits/PanelSheet.h"

#include "pitchnote/dsp/PanelColors.h"
#include "pitchnote/dsp/TabMenu.h"

#include <QPaintEvent>
#include <QPainter>

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pitchnote::portraits {

namespace {

// The page paints its whole background and so covers what lies beneath it: opening a panel
// does not paint the board under it first.
class Page : public QWidget
{
public:
    Page() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter(this).fillRect(event->rect(), dsp::PanelColors::sheet());
    }
};

} // namespace

QVBoxLayout *PanelSheet::build(QWidget *panel, dsp::TabMenu **menu)
{
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (menu) {
        *menu = new dsp::TabMenu(panel);
        column->addWidget(*menu);
    }
    auto *scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("page"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new Page;
    page->setObjectName(QStringLiteral("pageContent"));
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    pageColumn->setSpacing(SPACING);
    scroll->setWidget(page);

    column->addWidget(scroll, 1);
    return pageColumn;
}

QWidget *PanelSheet::group(const QString &name, QWidget *parent)
{
    auto *group = new QWidget(parent);
    group->setObjectName(name);
    auto *column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SPACING);
    return group;
}

QVBoxLayout *PanelSheet::columnOf(QWidget *group)
{
    return qobject_cast<QVBoxLayout *>(group->layout());
}

QLabel *PanelSheet::heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("heading"));
    label->setWordWrap(true);
    return label;
}

} // namespace pitchnote::portraits
