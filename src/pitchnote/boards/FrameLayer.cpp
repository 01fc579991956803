/*
 * Keeps a list of frames whose order is also their stacking order, and reports additions and
 * removals both by signal and by a dispatched FrameEvent. A frame taken out is not deleted but
 * parked: it leaves the list, stays a child item and can be added again until deleteParked
 * destroys it. List, parked flag and lock have to change together, which addFrameAt and takeAt see
 * to.
 */
#include "pitchnote/boards/FrameLayer.h"

#include "pitchnote/events/FrameEvent.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/frames/MarkerFrame.h"

#include <utility>

namespace pitchnote::boards {

FrameLayer::FrameLayer(QString name, QGraphicsItem *parent)
    : Container(parent)
    , _name(std::move(name))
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
    // Every child that is not parked is in the list: the item tells without a search.
    if (!frame || (frame->parentItem() == this && !frame->parked()))
        return;
    // With 3 frames, index 9 becomes 3 (the top) and -1 becomes 0.
    index = std::clamp(index, 0, count());
    _frames.insert(index, frame);
    if (frame->parentItem() != this)
        frame->setParentItem(this);
    frame->setParked(false);
    frame->setLayerLocked(_locked);
    // Place, lock and stacking are settled before anyone is told, so a listener finds the frame
    // where it belongs.
    restack(index);
    frame->notifyAdded();
    emit frameAdded(frame);
    announce(events::FrameEvent::FRAME_ADDED, frame);
}

void FrameLayer::removeFrame(frames::FrameBase *frame)
{
    // A frame not in the list gives index -1, for which takeAt returns null, and nothing is
    // announced.
    removeFrameAt(indexOf(frame));
}

frames::FrameBase *FrameLayer::removeFrameAt(int index)
{
    frames::FrameBase *frame = takeAt(index);
    if (frame) {
        emit frameRemoved(frame);
        announce(events::FrameEvent::FRAME_REMOVED, frame);
    }
    return frame;
}

frames::MarkerFrame *FrameLayer::removeMemberAt(int index, const QString &team)
{
    frames::FrameBase *frame = takeAt(index);
    auto *marker = dynamic_cast<frames::MarkerFrame *>(frame);
    if (marker && !team.isEmpty() && marker->isMemberOf(team)) {
        emit frameRemoved(frame);
        announce(events::FrameEvent::FRAME_REMOVED, frame);
    }
    return marker;
}

void FrameLayer::swapFrames(int first, int second)
{
    if (first < 0 || second < 0 || first >= count() || second >= count() || first == second)
        return;
    // Each place keeps its stacking value; the two items trade places.
    const qreal firstZ = _frames[first]->zValue();
    _frames[first]->setZValue(_frames[second]->zValue());
    _frames[second]->setZValue(firstZ);
    _frames.swapItemsAt(first, second);
}

void FrameLayer::deleteParked()
{
    // childItems returns a copy, so deleting children does not disturb the loop. Listed frames are
    // not parked, so _frames keeps no pointer to a deleted one.
    for (QGraphicsItem *child : childItems()) {
        auto *frame = dynamic_cast<frames::FrameBase *>(child);
        if (frame && frame->parked())
            delete frame;
    }
}

void FrameLayer::setLocked(bool locked)
{
    // Remembered for frames that join later: addFrameAt hands it on to them.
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
    // The parked flag is what lets addFrameAt accept this frame again although it is still a
    // child.
    frame->setParked(true);
    frame->setLayerLocked(false);
    frame->notifyRemoved();
    return frame;
}

void FrameLayer::announce(const QString &type, frames::FrameBase *frame)
{
    events::FrameEvent event(type, true);
    event.frame = frame;
    dispatchEvent(event);
}

// Stacking values rise along the list. A removal leaves a gap, which keeps the order, so only an
// insertion restacks: from the new item up, and on the top nothing above it.
void FrameLayer::restack(int from)
{
    from = std::max(from, 0);
    // Example: values 0, 1, 3 after a removal; inserting at index 1 starts from 0 + 1 and gives 0,
    // 1, 2, 3.
    qreal z = from > 0 ? _frames[from - 1]->zValue() + 1 : 0;
    for (int index = from; index < count(); ++index)
        _frames[index]->setZValue(z++);
}

} // namespace pitchnote::boards
