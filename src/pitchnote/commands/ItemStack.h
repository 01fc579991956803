#pragma once

#include <QList>
#include <QString>

namespace pitchnote::frames {
class FrameBase;
class MarkerFrame;
} // namespace pitchnote::frames

namespace pitchnote::commands {

// What the history asks of an item layer: its items bottom to top, taken out and put back at a
// place. The board's item layers are ones; the history knows no board.
class ItemStack
{
public:
    virtual ~ItemStack() = default;

    virtual int count() const = 0;
    virtual int indexOf(const frames::FrameBase *frame) const = 0;
    virtual const QList<frames::FrameBase *> &frames() const = 0;
    virtual void addFrame(frames::FrameBase *frame) = 0;
    virtual void addFrameAt(frames::FrameBase *frame, int index) = 0;
    virtual void removeFrame(frames::FrameBase *frame) = 0;
    virtual frames::FrameBase *removeFrameAt(int index) = 0;
    // Takes out the item at the index; announces it only for a member (not a ball) of the team.
    virtual frames::MarkerFrame *removeMemberAt(int index, const QString &team) = 0;
};

} // namespace pitchnote::commands
