#pragma once

#include "pitchnote/controls/ControlBase.h"

namespace pitchnote::controls {

// Logic of the tool panel: the board's tool and its layers' visibility and touch.
class ActionControlBase : public ControlBase
{
    Q_OBJECT

public:
    // Member names the layout provides.
    inline static const QString ACTION = QStringLiteral("action");
    inline static const QString VISIBLE_SUFFIX = QStringLiteral("Visible");
    inline static const QString EVENT_SUFFIX = QStringLiteral("Event");

    explicit ActionControlBase(QWidget *parent = nullptr);

    // Selects the tool and puts it on the board, its layer shown and touchable; sends nothing.
    void setAction(const QString &action);
    QString getAction() const;

protected:
    // A user's pick of a tool: to the board, the layer step, then the home screen is told.
    void changeAction();
    // Applies the named box to the layer; hiding or locking the current tool's layer falls
    // back to "move" without telling the home screen, so the panel stays open.
    void changeVisible(const QString &boxName, const QString &layer);
    void changeLayerEvent(const QString &boxName, const QString &layer);
    void remove();
    void reset();
    void clear();

private:
    void showToolLayer();
    void leaveLockedTool(const QString &boxName, const QString &layer);
};

} // namespace pitchnote::controls
