/*
 * Assembles the widget tree of a panel: a title over a scroll area, whose page holds hidden views,
 * each with a content column, a stretch and a foot. No pointers are kept between calls; the later
 * helpers find a view's two layouts again by object name. The order is therefore build(), then
 * view() with the layout it returned, and only then messages, headings, bars and buttons for that
 * view.
 */
#include "pitchnote/portraits/ViewSheet.h"

#include "pitchnote/Lang.h"
#include "pitchnote/controls/ExportControlBase.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pitchnote::portraits {

namespace {

// Set in view() and searched for in columnOf() and footOf(); both sides must use the same names,
// or the lookup yields null and the helpers dereference it.
const QString CONTENT = QStringLiteral("content");
const QString FOOT = QStringLiteral("foot");
constexpr int BUSY_HEIGHT = 4;

// The search is recursive, which it must be: the foot is nested in the view's outer layout, not a
// direct child of the view.
QVBoxLayout *footOf(QWidget *view)
{
    return view->findChild<QVBoxLayout *>(FOOT);
}

} // namespace

QVBoxLayout *ViewSheet::build(QWidget *panel, const QString &title)
{
    // Without this a QWidget subclass doesn't paint the background its style sheet gives it.
    panel->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *heading = new QLabel(title, panel);
    heading->setObjectName(QStringLiteral("sheetTitle"));
    // The 6 pixels below the title and the 6 above the views add up to one SPACING of 12.
    heading->setContentsMargins(MARGIN, MARGIN, MARGIN, SPACING / 2);
    column->addWidget(heading);

    auto *scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("viewPage"));
    // Lets the page grow to the viewport, which gives the views spare height to push their buttons
    // down.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Needs no parent here, because the scroll area takes ownership in setWidget(). Its layout is
    // in place before that call, as QScrollArea expects.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    auto *views = new QVBoxLayout(page);
    views->setContentsMargins(MARGIN, SPACING / 2, MARGIN, MARGIN);
    views->setSpacing(0);
    scroll->setWidget(page);
    column->addWidget(scroll, 1);
    return views;
}

QWidget *ViewSheet::view(int n, QVBoxLayout *page)
{
    // The layout's parent widget is the page it was installed on, so `page` must already belong to
    // a widget.
    auto *group = new QWidget(page->parentWidget());
    group->setObjectName(controls::ExportControlBase::VIEW_PREFIX + QString::number(n));
    // A hidden widget takes no room in the layout, so views that aren't shown leave no gap on the
    // page.
    group->hide();
    auto *outer = new QVBoxLayout(group);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(SPACING);
    auto *content = new QVBoxLayout;
    content->setObjectName(CONTENT);
    content->setSpacing(SPACING);
    outer->addLayout(content);
    // Takes up the spare height between content and foot, which keeps the buttons at the bottom of
    // a short view.
    outer->addStretch(1);
    auto *foot = new QVBoxLayout;
    foot->setObjectName(FOOT);
    foot->setSpacing(SPACING / 2 + 2);
    outer->addLayout(foot);
    page->addWidget(group, 1);
    return group;
}

QVBoxLayout *ViewSheet::columnOf(QWidget *view)
{
    return view->findChild<QVBoxLayout *>(CONTENT);
}

QLabel *ViewSheet::message(const QString &name, const QString &text, QWidget *view)
{
    auto *label = new QLabel(text, view);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Text that happens to contain markup is shown literally and not rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setProperty("role", QStringLiteral("message"));
    columnOf(view)->addWidget(label);
    return label;
}

QLabel *ViewSheet::heading(const QString &text, QWidget *view)
{
    auto *label = new QLabel(text, view);
    label->setProperty("role", QStringLiteral("heading"));
    columnOf(view)->addWidget(label);
    return label;
}

QPushButton *ViewSheet::button(const QString &name, const QString &caption, Role role,
                               QWidget *view)
{
    auto *button = new QPushButton(caption, view);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    // A click leaves the keyboard focus where it is, for example in an input; Tab still reaches
    // the button.
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    // A Plain button gets no "role" property at all.
    if (role == Role::Primary)
        button->setProperty("role", QStringLiteral("primary"));
    else if (role == Role::Link)
        button->setProperty("role", QStringLiteral("link"));
    footOf(view)->addWidget(button);
    return button;
}

void ViewSheet::busy(const QString &name, QWidget *view)
{
    auto *bar = new QProgressBar(view);
    bar->setObjectName(name);
    // An equal minimum and maximum of 0 puts QProgressBar in its busy state, which shows movement
    // without a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(BUSY_HEIGHT);
    // The bar shows no text, so this name is what a screen reader can announce.
    bar->setAccessibleName(Lang::nowProcessing());
    columnOf(view)->addWidget(bar);
}

QString ViewSheet::buttonName(const char *what, int view)
{
    return QString::fromLatin1(what) + QString::number(view);
}

QString ViewSheet::closeCaption()
{
    return Lang::text("Close", "閉じる");
}

QString ViewSheet::backCaption()
{
    return Lang::text("Back", "戻る");
}

QString ViewSheet::siteCaption()
{
    return Lang::text("Open the gallery of shared boards", "シェアされたボードを見る");
}

QString ViewSheet::savePictureCaption()
{
    return Lang::text("Save picture", "画像を保存");
}

} // namespace pitchnote::portraits
