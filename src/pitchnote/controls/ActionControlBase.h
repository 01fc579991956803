#pragma once

#include "pitchnote/controls/ControlBase.h"

namespace pitchnote::controls {

// Logic of the tool panel: the board's tool and its layers' visibility and touch.
class ActionControlBase : public ControlBase
{
    Q_OBJECT

public:
    explicit ActionControlBase(QWidget *parent = nullptr);

    // Selects the tool and puts it on the board, its layer shown and touchable; sends nothing.
    void setAction(const QString &action);
};

} // namespace pitchnote::controls
