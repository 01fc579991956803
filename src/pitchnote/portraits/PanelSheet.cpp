#include "pitchnote/portraits/PanelSheet.h"

#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/dsp/PanelColors.h"
#include "pitchnote/dsp/TabMenu.h"

#include <QPaintEvent>
#include <QPainter>

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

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

// Asks for the height of the tallest group at the page's width, so that the sheet holds every
// tab without scrolling where the screen has room and keeps its height from tab to tab. The
// plain scroll area would keep the hint of whatever tab it first measured.
class PageScroll : public QScrollArea
{
public:
    explicit PageScroll(QWidget *parent)
        : QScrollArea(parent)
    {
    }

    void setPage(QWidget *page)
    {
        setWidget(page);
        page->installEventFilter(this);
    }

    QSize sizeHint() const override
    {
        QSize hint = QScrollArea::sizeHint();
        const QWidget *page = widget();
        const QLayout *column = page ? page->layout() : nullptr;
        if (!column)
            return hint;
        const QMargins margins = column->contentsMargins();
        const int pageWidth = viewport()->width() > 0 ? viewport()->width() : page->width();
        const int width = std::max(0, pageWidth - margins.left() - margins.right());
        int tallest = 0;
        for (const QWidget *group : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const int height = group->hasHeightForWidth() ? group->heightForWidth(width)
                                                          : group->sizeHint().height();
            tallest = std::max(tallest, height);
        }
        hint.setHeight(tallest + margins.top() + margins.bottom() + 2 * frameWidth());
        return hint;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A group's content changed: the sheet may need another height.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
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
    auto *scroll = new PageScroll(panel);
    scroll->setObjectName(QStringLiteral("page"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new Page;
    page->setObjectName(QStringLiteral("pageContent"));
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    pageColumn->setSpacing(SPACING);
    scroll->setPage(page);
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
