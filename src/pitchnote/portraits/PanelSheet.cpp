#include "pitchnote/portraits/PanelSheet.h"

#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/dsp/PanelColors.h"
#include "pitchnote/dsp/TabMenu.h"

#include <QPaintEvent>
#include <QPainter>

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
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

// Scrolls the page so that the selected choices of what it shows are in view whenever the panel
// opens or its tab changes: the choice that holds is always visible.
class SelectionReveal : public QObject
{
public:
    SelectionReveal(QWidget *panel, QScrollArea *page)
        : QObject(page)
        , _page(page)
    {
        panel->installEventFilter(this);
    }

    void reveal()
    {
        // After the layout has placed the tab's group.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!_page->isVisible())
                    return;
                // The tab's group or the sheet's height may just have changed: the page takes
                // its new size, and the scroll range with it, first.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                _page->verticalScrollBar()->setValue(0);
                for (dsp::ChoiceButton *choice :
                     _page->widget()->findChildren<dsp::ChoiceButton *>()) {
                    if (choice->isChecked() && choice->isVisible())
                        _page->ensureWidgetVisible(choice, 0, PanelSheet::MARGIN);
                }
            },
            Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            reveal();
        return false;
    }

private:
    QScrollArea *_page;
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
    auto *reveal = new SelectionReveal(panel, scroll);
    if (menu)
        QObject::connect(*menu, &dsp::TabMenu::selectedChanged, reveal, &SelectionReveal::reveal);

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
