#pragma once

#include "pitchnote/commands/ICommand.h"
#include "pitchnote/commands/ItemStack.h"

#include <QList>
#include <QString>

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::commands {

// A change of the marker layer's order or membership: the item list before and after it.
// Built before the change and invoked after it.
class TeamCommand : public ICommand
{
public:
    explicit TeamCommand(ItemStack *layer, QString team = QString());

    void invoke() override;
    void undo() override;
    void redo() override;

private:
    void restore(const QList<frames::FrameBase *> &frames);

    ItemStack *_layer;
    QString _team;
    QList<frames::FrameBase *> _before;
    QList<frames::FrameBase *> _after;
};

} // namespace pitchnote::commands
