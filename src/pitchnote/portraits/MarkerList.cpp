/*
 * Shows a team as a scrolling column of row widgets, with _rows holding them in display order. The
 * owner reassigns existing rows and adds or removes them at the end, and each such change of
 * length passes through showEmptyNote(). Touches, calls from outside and removal all change the
 * selection through select(), which marks the row, scrolls to it and tells the listeners.
 */
#include "pitchnote/portraits/MarkerList.h"

#include "pitchnote/Lang.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/portraits/MarkerListRenderer.h"
#include "pitchnote/portraits/PanelSheet.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace pitchnote::portraits {

namespace {

// Rows the list asks room for; a longer team scrolls.
constexpr int WANTED_ROWS = 4;

} // namespace

MarkerList::MarkerList(const QString &name, QWidget *parent)
    : QWidget(parent)
    , _scroll(new QScrollArea(this))
    , _column(nullptr)
    , _emptyNote(nullptr)
{
    setObjectName(name);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    _scroll->setObjectName(name + QStringLiteral("Rows"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frame->addWidget(_scroll);
    // Has no parent until setWidget() below hands it to the scroll area, which then owns it and
    // the rows created in it.
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("rowsContent"));
    _column = new QVBoxLayout(rows);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(PanelSheet::SPACING);
    _emptyNote = new QLabel(Lang::text("No players yet", "まだ選手がいません"), rows);
    _emptyNote->setObjectName(QStringLiteral("emptyNote"));
    _emptyNote->setProperty("role", QStringLiteral("note"));
    _emptyNote->setWordWrap(true);
    _column->addWidget(_emptyNote);
    // Must stay the layout's last item: it pushes the rows to the top, and appendItem() inserts
    // before it.
    _column->addStretch(1);
    _scroll->setWidget(rows);
}

MarkerList::~MarkerList() = default;

int MarkerList::count() const
{
    return int(_rows.size());
}

MarkerListRenderer *MarkerList::row(int index) const
{
    return index >= 0 && index < count() ? _rows[size_t(index)] : nullptr;
}

void MarkerList::setItem(int index, frames::MarkerFrame *marker)
{
    // An index outside the list gives null and is ignored. The selection stays with the row, so a
    // selected row that gets another marker makes selectedItem() return that one.
    if (MarkerListRenderer *renderer = row(index))
        renderer->setItem(marker);
}

void MarkerList::appendItem(frames::MarkerFrame *marker)
{
    auto *renderer = new MarkerListRenderer(_scroll->widget());
    renderer->setItem(marker);
    connect(renderer, &MarkerListRenderer::pressed, this, [this, renderer] {
        // Selected before the signal goes out, so a listener to rowTouched() already finds this
        // marker in selectedItem().
        select(renderer);
        emit rowTouched();
    });
    _rows.push_back(renderer);
    // Before the closing stretch.
    _column->insertWidget(_column->count() - 1, renderer);
    showEmptyNote();
}

void MarkerList::removeLast()
{
    if (_rows.empty())
        return;
    MarkerListRenderer *renderer = _rows.back();
    _rows.pop_back();
    // Cleared while the row still exists, because select() calls setSelected(false) on it.
    // Deleting first would leave _selected dangling.
    if (renderer == _selected)
        select(nullptr);
    delete renderer;
    showEmptyNote();
}

frames::MarkerFrame *MarkerList::selectedItem() const
{
    return _selected ? _selected->item() : nullptr;
}

void MarkerList::setSelectedItem(frames::MarkerFrame *marker)
{
    // A null marker must clear the selection; without the check it would match a row whose item
    // has been destroyed, which also reads as null.
    const auto found = std::find_if(_rows.begin(), _rows.end(), [marker](MarkerListRenderer *r) {
        return marker && r->item() == marker;
    });
    select(found == _rows.end() ? nullptr : *found);
}

void MarkerList::itemChanged(frames::MarkerFrame *marker)
{
    for (MarkerListRenderer *renderer : _rows) {
        if (marker && renderer->item() == marker)
            renderer->itemChanged();
    }
}

void MarkerList::select(MarkerListRenderer *renderer)
{
    // A repeated touch on the selected row neither scrolls nor signals again.
    if (_selected == renderer)
        return;
    if (_selected)
        _selected->setSelected(false);
    _selected = renderer;
    if (_selected)
        _selected->setSelected(true);
    revealSelected();
    emit selectionShown(_selected != nullptr);
}

void MarkerList::showEmptyNote()
{
    // The note's own flag remembers the previous state. For the first player it is true while
    // _rows is no longer empty, so playersShown(true) goes out; for the second both are false and
    // nothing does. isVisible() would not serve, being false whenever the whole panel is off
    // screen.
    const bool wasEmpty = !_emptyNote->isHidden();
    _emptyNote->setVisible(_rows.empty());
    // The size hints depend on the number of rows.
    updateGeometry();
    if (wasEmpty == _rows.empty())
        return;
    emit playersShown(!_rows.empty());
}

void MarkerList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A selection made while the list was hidden has not been scrolled to.
    revealSelected();
}

void MarkerList::revealSelected()
{
    // Queued so that the caller can finish changing rows first. The selection is read when the
    // call runs, so several quick changes end at the latest one.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!_selected || !isVisible())
                return;
            // Carries out the waiting layout work now; a row just added would otherwise have no
            // proper position to scroll to.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            _scroll->ensureWidgetVisible(_selected, 0, 0);
        },
        Qt::QueuedConnection);
}

// Adds up to the given number of rows, with a gap before each but the first: four rows make four
// heights and three gaps. An empty list asks for the note's height.
int MarkerList::rowsHeight(int rows) const
{
    if (_rows.empty() || rows <= 0)
        return _emptyNote->sizeHint().height();
    int height = 0;
    for (int index = 0; index < std::min(rows, count()); ++index)
        height += _rows[size_t(index)]->sizeHint().height() + (index ? _column->spacing() : 0);
    return height;
}

QSize MarkerList::sizeHint() const
{
    return { _scroll->widget()->sizeHint().width(), rowsHeight(WANTED_ROWS) };
}

QSize MarkerList::minimumSizeHint() const
{
    // Room for the scroll bar beside the rows, which a long team shows.
    const int bar = _scroll->verticalScrollBar()->sizeHint().width();
    return { _scroll->widget()->minimumSizeHint().width() + bar, rowsHeight(1) };
}

} // namespace pitchnote::portraits
