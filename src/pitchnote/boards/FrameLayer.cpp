/*
 * Keeps the layer's items in a list and mirrors each list index in the item's z value. Adding an
 * item makes it a child of this layer; taking it out hands it to the store item instead of
 * deleting it. Both paths update the list first, then notify the item, and the public methods
 * dispatch the event last, so listeners find the list already changed.
 */
#include "pitchnote/boards/FrameLayer.h"

#include "pitchnote/events/FrameEvent.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/frames/MarkerFrame.h"

#include <utility>

namespace pitchnote::boards {

FrameLayer::FrameLayer(QString name, QGraphicsItem *store, QGraphicsItem *parent)
    : Container(parent)
    , _name(std::move(name))
    , _store(store)
{
}

int FrameLayer::indexOf(const frames::FrameBase *frame) const
{
    return int(_frames.indexOf(const_cast<frames::FrameBase *>(frame)));
}

void FrameLayer::addFrame(frames::FrameBase *frame)
{
    addFrameAt(frame, count());
}

void FrameLayer::addFrameAt(frames::FrameBase *frame, int index)
{
    // An item already in the list is skipped, so it cannot appear twice.
    if (!frame || _frames.contains(frame))
        return;
    // With 3 items, an index of 9 becomes 3 and appends.
    index = std::clamp(index, 0, count());
    _frames.insert(index, frame);
    frame->setParentItem(this);
    frame->setLayerLocked(_locked);
    restack(index);
    frame->notifyAdded();
    announce(events::FrameEvent::FRAME_ADDED, frame);
}

void FrameLayer::removeFrame(frames::FrameBase *frame)
{
    // An item not in this layer gives index -1, for which takeAt returns null, so nothing is
    // announced.
    removeFrameAt(indexOf(frame));
}

frames::FrameBase *FrameLayer::removeFrameAt(int index)
{
    frames::FrameBase *frame = takeAt(index);
    if (frame)
        announce(events::FrameEvent::FRAME_REMOVED, frame);
    return frame;
}

frames::MarkerFrame *FrameLayer::removeMemberAt(int index, const QString &team)
{
    frames::FrameBase *frame = takeAt(index);
    auto *marker = dynamic_cast<frames::MarkerFrame *>(frame);
    if (marker && !team.isEmpty() && marker->isMemberOf(team))
        announce(events::FrameEvent::FRAME_REMOVED, frame);
    return marker;
}

void FrameLayer::swapFrames(int first, int second)
{
    if (first < 0 || second < 0 || first >= count() || second >= count() || first == second)
        return;
    _frames.swapItemsAt(first, second);
    // Items below the lower index have not moved, so their z values still hold.
    restack(std::min(first, second));
}

void FrameLayer::setLocked(bool locked)
{
    _locked = locked;
    for (frames::FrameBase *frame : _frames)
        frame->setLayerLocked(locked);
}

events::EventDispatcher *FrameLayer::eventParent() const
{
    return dispatcherAbove(this);
}

frames::FrameBase *FrameLayer::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    frames::FrameBase *frame = _frames.takeAt(index);
    frame->setParentItem(_store);
    // The lock belongs to the layer, so it is lifted when the item leaves and applied again by
    // addFrameAt.
    frame->setLayerLocked(false);
    frame->notifyRemoved();
    restack(index);
    return frame;
}

void FrameLayer::announce(const QString &type, frames::FrameBase *frame)
{
    events::FrameEvent event(type, true);
    event.frame = frame;
    dispatchEvent(event);
}

void FrameLayer::restack(int from)
{
    for (int index = std::max(from, 0); index < count(); ++index)
        _frames[index]->setZValue(index);
}

} // namespace pitchnote::boards
