#pragma once

#include "pitchnote/boards/Container.h"
#include "pitchnote/commands/ItemStack.h"
#include "pitchnote/events/EventDispatcher.h"

#include <QList>

Q_MOC_INCLUDE("pitchnote/frames/FrameBase.h")

namespace pitchnote::frames {
class FrameBase;
class MarkerFrame;
} // namespace pitchnote::frames

namespace pitchnote::boards {

// An item layer: holds items in stacking order and announces every addition and removal. The
// layer stack and the board, which own the layer, hear the item itself through the signals;
// the announcement carries the same news on to the panels.
// Items taken out stay children of the layer, parked (hidden and unheard), while the history may
// bring them back: taking a child out of a Qt parent searches its children, which would make
// taking out a thousand items cost a million steps.
class FrameLayer : public Container, public events::EventDispatcher, public commands::ItemStack
{
    Q_OBJECT

public:
    explicit FrameLayer(QString name, QGraphicsItem *parent = nullptr);

    QString name() const { return _name; }
    int count() const override { return int(_frames.size()); }
    bool isEmpty() const { return _frames.isEmpty(); }
    frames::FrameBase *frameAt(int index) const { return _frames.value(index); }
    int indexOf(const frames::FrameBase *frame) const override;
    const QList<frames::FrameBase *> &frames() const override { return _frames; }

    void addFrame(frames::FrameBase *frame) override;
    void addFrameAt(frames::FrameBase *frame, int index) override;
    void removeFrame(frames::FrameBase *frame) override;
    frames::FrameBase *removeFrameAt(int index) override;
    frames::MarkerFrame *removeMemberAt(int index, const QString &team) override;
    void swapFrames(int first, int second);
    // Deletes the parked items: nothing can bring them back any more.
    void deleteParked();
    // Locked, the layer's items take no touches; they still show.
    void setLocked(bool locked);
    bool locked() const { return _locked; }

    events::EventDispatcher *eventParent() const override;

signals:
    // Just before the announcement of the same change.
    void frameAdded(frames::FrameBase *frame);
    void frameRemoved(frames::FrameBase *frame);

private:
    frames::FrameBase *takeAt(int index);
    void announce(const QString &type, frames::FrameBase *frame);
    void restack(int from);

    QString _name;
    QList<frames::FrameBase *> _frames;
    bool _locked = false;
};

} // namespace pitchnote::boards
