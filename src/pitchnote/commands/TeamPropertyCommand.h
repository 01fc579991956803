#pragma once

#include "pitchnote/commands/ICommand.h"
#include "pitchnote/commands/ItemStack.h"
#include "pitchnote/frames/ElementSnapshot.h"

#include <QString>

#include <utility>
#include <vector>

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::commands {

// A team-wide change of positions or looks: every marker's element before and after it.
// Built before the change and invoked after it.
class TeamPropertyCommand : public ICommand
{
public:
    TeamPropertyCommand(ItemStack *layer, QString team);

    void invoke() override;
    void undo() override;
    void redo() override;

private:
    using Snapshot = std::vector<std::pair<frames::FrameBase *, frames::ElementSnapshot>>;

    Snapshot take() const;
    static void restore(const Snapshot &snapshot);

    ItemStack *_layer;
    QString _team;
    Snapshot _before;
    Snapshot _after;
};

} // namespace pitchnote::commands
