/*
 * Keeps the chosen tool, the boxes for layers' visibility and touch, and the board in step. A tool
 * choice goes to the board and then through showToolLayer, which turns the tool's layer on; a
 * changed box goes to the board and then through leaveLockedTool, which drops the tool if its
 * layer was turned off. The panel's controls hold the state and are read back whenever it is
 * needed.
 */
#include "pitchnote/controls/ActionControlBase.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/events/ControlEvent.h"

namespace pitchnote::controls {

using boards::BoardNames;
using boards::ItemKinds;

ActionControlBase::ActionControlBase(QWidget *parent)
    : ControlBase(parent)
{
}

void ActionControlBase::setAction(const QString &action)
{
    // The control comes first, because showToolLayer reads the tool back from it.
    setSelectedValue(member(ACTION), action);
    if (board())
        board()->changeAction(action);
    showToolLayer();
}

QString ActionControlBase::getAction() const
{
    return getSelectedValue(member(ACTION)).toString();
}

void ActionControlBase::changeAction()
{
    if (board())
        board()->changeAction(getAction());
    showToolLayer();
    events::ControlEvent event(events::ControlEvent::CHANGE_ACTION, true);
    dispatchEvent(event);
}

void ActionControlBase::showToolLayer()
{
    const QString layer = ItemKinds::layerOf(getAction());
    // A tool without a layer leaves the boxes as they are.
    if (layer.isEmpty())
        return;
    // Setting a check box this way sends no signal, so the board has to be told separately.
    setSelectedValue(member(layer + VISIBLE_SUFFIX), true);
    if (board())
        board()->changeVisible(layer, true);
    // Free drawing never takes touches, so it has no touch box.
    if (layer == BoardNames::FREE_LAYER)
        return;
    setSelectedValue(member(layer + EVENT_SUFFIX), true);
    if (board())
        board()->changeLayerEvent(layer, true);
}

void ActionControlBase::changeVisible(const QString &boxName, const QString &layer)
{
    if (board())
        board()->changeVisible(layer, getSelectedValue(member(boxName)).toBool());
    leaveLockedTool(boxName, layer);
}

void ActionControlBase::changeLayerEvent(const QString &boxName, const QString &layer)
{
    if (board())
        board()->changeLayerEvent(layer, getSelectedValue(member(boxName)).toBool());
    leaveLockedTool(boxName, layer);
}

void ActionControlBase::leaveLockedTool(const QString &boxName, const QString &layer)
{
    // Only a box just turned off, for the layer of the tool in use, makes the panel change tools;
    // any other box leaves the tool alone.
    if (getSelectedValue(member(boxName)).toBool() || layer != ItemKinds::layerOf(getAction()))
        return;
    setSelectedValue(member(ACTION), BoardNames::MOVE_ACTION);
    if (board())
        board()->changeAction(BoardNames::MOVE_ACTION);
}

void ActionControlBase::remove()
{
    if (board() && board()->selectedFrame())
        board()->removeFrame(board()->selectedFrame());
}

void ActionControlBase::reset()
{
    if (board())
        board()->reset();
}

void ActionControlBase::clear()
{
    if (board())
        board()->clear();
}

} // namespace pitchnote::controls
