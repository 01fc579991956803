/*
 * Keeps a column of row widgets in step with a team's markers: rows are refilled by index and
 * added or dropped only at the end. Touches, calls from outside and the removal of a selected row
 * all go through select(), which moves the highlight and announces the change. The selection
 * belongs to a row, not to a marker, so refilling the selected row with setItem() changes what
 * selectedItem() returns without a signal.
 */
#include "pitchnote/portraits/MarkerList.h"

#include "pitchnote/Lang.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/portraits/MarkerListRenderer.h"
#include "pitchnote/portraits/PanelSheet.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace pitchnote::portraits {

MarkerList::MarkerList(const QString &name, QWidget *parent)
    : QWidget(parent)
    , _column(new QVBoxLayout(this))
    , _emptyNote(new QLabel(Lang::text("No players yet", "まだ選手がいません"), this))
{
    setObjectName(name);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(PanelSheet::SPACING);
    _emptyNote->setObjectName(QStringLiteral("emptyNote"));
    _emptyNote->setProperty("role", QStringLiteral("note"));
    _emptyNote->setWordWrap(true);
    _column->addWidget(_emptyNote);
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
    if (MarkerListRenderer *renderer = row(index))
        renderer->setItem(marker);
}

void MarkerList::appendItem(frames::MarkerFrame *marker)
{
    auto *renderer = new MarkerListRenderer(this);
    renderer->setItem(marker);
    // rowTouched follows even when the row was already selected, whereas select() then stays
    // silent.
    connect(renderer, &MarkerListRenderer::pressed, this, [this, renderer] {
        select(renderer);
        emit rowTouched();
    });
    _rows.push_back(renderer);
    _column->addWidget(renderer);
    showEmptyNote();
}

void MarkerList::removeLast()
{
    if (_rows.empty())
        return;
    MarkerListRenderer *renderer = _rows.back();
    _rows.pop_back();
    // Deselect before the delete: select() still calls into the old row, and _selected would
    // otherwise dangle.
    if (renderer == _selected)
        select(nullptr);
    delete renderer;
    showEmptyNote();
}

frames::MarkerFrame *MarkerList::selectedItem() const
{
    // Also null once the selected row's marker is destroyed, since the row holds it in a QPointer.
    return _selected ? _selected->item() : nullptr;
}

void MarkerList::setSelectedItem(frames::MarkerFrame *marker)
{
    const auto found = std::find_if(_rows.begin(), _rows.end(), [marker](MarkerListRenderer *r) {
        // Without the null test, a null marker would match a row whose own marker is gone.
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
    if (_selected == renderer)
        return;
    if (_selected)
        _selected->setSelected(false);
    _selected = renderer;
    if (_selected)
        _selected->setSelected(true);
    emit selectionShown(_selected != nullptr);
}

void MarkerList::showEmptyNote()
{
    _emptyNote->setVisible(_rows.empty());
}

} // namespace pitchnote::portraits
