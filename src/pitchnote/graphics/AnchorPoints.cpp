/*
 * Keeps a fixed pool of handles, of which the first `_length` are in use and the rest are hidden.
 * A press comes in through handlePressed and selects its handle; a newly selected handle makes the
 * set record its own position and the places of the handles in use. isMove compares the live
 * positions with that record.
 */
#include "pitchnote/graphics/AnchorPoints.h"

#include "pitchnote/Coordinate.h"
#include "pitchnote/Decimal.h"
#include "pitchnote/events/FigureEvent.h"
#include "pitchnote/graphics/FigureAnchor.h"

#include <algorithm>

namespace pitchnote::graphics {

AnchorPoints::AnchorPoints(int maxLength, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _maxLength(std::max(maxLength, 0))
    , _length(_maxLength)
{
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    for (int index = 0; index < _maxLength; ++index)
        _list.append(new FigureAnchor(index, this));
}

AnchorList AnchorPoints::points() const
{
    AnchorList list;
    list.reserve(_length);
    for (int index = 0; index < _length; ++index)
        list.append(_list[index]->pos());
    return list;
}

void AnchorPoints::setPoint(int index, double x, double y)
{
    if (FigureAnchor *anchor = anchorAt(index))
        anchor->setPos(x, y);
}

QPointF AnchorPoints::pointAt(int index) const
{
    const FigureAnchor *anchor = anchorAt(index);
    return anchor ? anchor->pos() : QPointF();
}

void AnchorPoints::setLength(int length)
{
    // Taken while the old length still holds: going from 4 handles to 2 records 4 previous points.
    takeSnapshot();
    _length = std::clamp(length, 0, _maxLength);
    for (int index = 0; index < _maxLength; ++index)
        _list[index]->setVisible(index < _length);
}

int AnchorPoints::selectedIndex() const
{
    return _selectedAnchor ? _selectedAnchor->index() : -1;
}

void AnchorPoints::setSelectedIndex(int index)
{
    // An index outside the pool, such as -1, gives null and so clears the selection, leaving the
    // last snapshot as it was.
    FigureAnchor *anchor = anchorAt(index);
    if (anchor == _selectedAnchor)
        return;
    if (_selectedAnchor)
        _selectedAnchor->setSelected(false);
    _selectedAnchor = anchor;
    if (!_selectedAnchor)
        return;
    _selectedAnchor->setSelected(true);
    takeSnapshot();
}

bool AnchorPoints::isMove() const
{
    if (pos() != _previousPoint)
        return true;
    if (!_selectedAnchor)
        return false;
    const int index = _selectedAnchor->index();
    // A held handle that the snapshot does not reach has no earlier place to compare with and
    // counts as moved.
    return index >= _previousPoints.size() || _previousPoints[index] != _selectedAnchor->pos();
}

void AnchorPoints::setScale(double scale)
{
    for (FigureAnchor *anchor : std::as_const(_list))
        anchor->setScale(scale);
}

void AnchorPoints::handlePressed(FigureAnchor *anchor)
{
    // Selected before the event goes out, so that listeners already find the index and the
    // snapshot set.
    setSelectedIndex(anchor->index());
    events::FigureEvent event(events::FigureEvent::ANCHOR_MOUSE_DOWN, false);
    dispatchEvent(event);
}

void AnchorPoints::takeSnapshot()
{
    _previousPoint = pos();
    _previousPoints = points();
}

} // namespace pitchnote::graphics
