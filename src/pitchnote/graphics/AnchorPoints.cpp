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

void AnchorPoints::writePoints(pugi::xml_node anchor) const
{
    for (int index = 0; index < _length; ++index) {
        pugi::xml_node point = anchor.append_child("point");
        point.append_attribute("index").set_value(index);
        const QPointF at = _list[index]->pos();
        point.append_child("x").text().set(Decimal::Chars(at.x()).c_str());
        point.append_child("y").text().set(Decimal::Chars(at.y()).c_str());
    }
}

AnchorList AnchorPoints::points() const
{
    AnchorList list;
    list.reserve(_length);
    for (int index = 0; index < _length; ++index)
        list.append(_list[index]->pos());
    return list;
}

AnchorList AnchorPoints::pointsOf(const pugi::xml_node &anchor)
{
    AnchorList list;
    for (const pugi::xml_node &point : anchor.children("point")) {
        list.append(QPointF(Coordinate::sane(Decimal::read(point.child("x").text().get())),
                            Coordinate::sane(Decimal::read(point.child("y").text().get()))));
    }
    return list;
}

bool AnchorPoints::allFinite(const pugi::xml_node &anchor)
{
    for (const pugi::xml_node &point : anchor.children("point")) {
        if (Decimal::isNonFinite(point.child("x").text().get())
            || Decimal::isNonFinite(point.child("y").text().get()))
            return false;
    }
    return true;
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
    return index >= _previousPoints.size() || _previousPoints[index] != _selectedAnchor->pos();
}

void AnchorPoints::setScale(double scale)
{
    for (FigureAnchor *anchor : std::as_const(_list))
        anchor->setScale(scale);
}

void AnchorPoints::handlePressed(FigureAnchor *anchor)
{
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
