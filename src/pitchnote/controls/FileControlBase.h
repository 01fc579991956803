#pragma once

#include "pitchnote/controls/ControlBase.h"

namespace pitchnote::controls {

// Logic of the board and team file tabs: the board they act on, emptied or cleared on request.
class FileControlBase : public ControlBase
{
    Q_OBJECT

public:
    explicit FileControlBase(QWidget *parent = nullptr);
    ~FileControlBase() override;

protected:
    // Every item goes and the history with them: no undo.
    void reset();
    // The free drawing goes as one undoable step.
    void clear();
};

} // namespace pitchnote::controls
