/*
 * Carries what board items share: pointer gestures, hover and fade, values and their events. A
 * press starts a Drag and beginOwnGesture an Own gesture; the host is asked to listen for the
 * pointer, and pointerMove and pointerUp then act by the gesture stored. Positions are tracked in
 * layer units for placing the item and in window units for keeping it inside. Data enters through
 * setValue or setProperties, which renew the previous properties before they send SET_PROPERTIES.
 */
#include "pitchnote/frames/FrameBase.h"

#include "pitchnote/Config.h"
#include "pitchnote/Coordinate.h"
#include "pitchnote/Decimal.h"
#include "pitchnote/Util.h"
#include "pitchnote/events/FrameEvent.h"
#include "pitchnote/fields/FieldGeometry.h"
#include "pitchnote/frames/DragClamp.h"
#include "pitchnote/frames/FrameHost.h"
#include "pitchnote/models/FreeDrawing.h"
#include "pitchnote/models/ItemElement.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>

#include <algorithm>
#include <cmath>

namespace pitchnote::frames {

FrameBase::FrameBase(bool mouseReactive, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _mouseReactive(mouseReactive)
{
    if (_mouseReactive) {
        // Without this flag Qt does not report position changes to itemChange, and onMove would
        // not run.
        setFlag(ItemSendsGeometryChanges);
        setAcceptHoverEvents(true);
        setAcceptedMouseButtons(Qt::LeftButton);
    } else {
        setAcceptedMouseButtons(Qt::NoButton);
    }
}

FrameBase::~FrameBase()
{
    // The host must not go on listening for an item that is gone.
    endGesture();
}

QPointF FrameBase::getTouchOffset(const QString &layout, bool) const
{
    const int rotation = fields::FieldGeometry::rotationOf(layout).value_or(0);
    return fields::FieldGeometry::screenDown(rotation, Util::touchOffset());
}

void FrameBase::setFrameValue(double, const QString &layout)
{
    _layout = layout;
}

XmlElement FrameBase::getProperties() const
{
    XmlElement element("object");
    // An item whose frame type has no kind gives an empty element.
    if (const boards::ItemKinds::Kind *own = kind())
        models::ItemElement::writeValues(*own, propertyValues(), element.node());
    return element;
}

void FrameBase::setProperties(const pugi::xml_node &element)
{
    if (const boards::ItemKinds::Kind *own = kind())
        applyPropertyValues(models::ItemElement::readValues(*own, element));
    setPreviousProperties();
    dispatchFrameEvent(events::FrameEvent::SET_PROPERTIES);
}

void FrameBase::setFontFamily(const QString &)
{
}

const boards::ItemKinds::Kind *FrameBase::kind() const
{
    return boards::ItemKinds::find(frameType());
}

XmlElement FrameBase::getData() const
{
    XmlElement element("object");
    writeData(element.node());
    return element;
}

void FrameBase::writeData(pugi::xml_node element) const
{
    // An item's own element is a board's: keys are written by plays alone.
    models::ItemValue written = value();
    written.key = 0;
    models::ItemElement::write(written, element);
}

bool FrameBase::setData(const pugi::xml_node &element)
{
    QSize largest(models::FreeDrawing::MAX_PICTURE_SIDE, models::FreeDrawing::MAX_PICTURE_SIDE);
    // Each side is limited on its own, to the smaller of the field and the fixed maximum. Without
    // a host, or with an empty field, the maximum alone holds.
    if (_host && !_host->fieldExtent().isEmpty())
        largest = _host->fieldExtent().toSize().boundedTo(largest);
    const std::optional<models::ItemValue> read = models::ItemElement::read(element, largest);
    return read && setValue(*read);
}

models::ItemValue FrameBase::value() const
{
    const boards::ItemKinds::Kind *own = kind();
    if (!own)
        return {};
    models::ItemValue made;
    made.kind = own;
    made.place = pos();
    made.values = propertyValues();
    made.key = _key;
    return made;
}

bool FrameBase::setValue(const models::ItemValue &value)
{
    // Checked before anything is written, so a refused value leaves the item untouched. Kinds are
    // compared by address.
    if (!value.kind || value.kind != kind())
        return false;
    // An item filled from a value counts as finished, so a later drag reports FRAME_MOVED.
    _created = true;
    // A value without a key (an element of the history, a board document) leaves the item's.
    if (value.key > 0)
        _key = value.key;
    setPoint(value.place.x(), value.place.y());
    applyPropertyValues(value.values);
    setPreviousProperties();
    dispatchFrameEvent(events::FrameEvent::SET_PROPERTIES);
    return true;
}

void FrameBase::setPoint(double x, double y)
{
    setPos(x, y);
}

void FrameBase::dragKeepingInside(const QSizeF &extent)
{
    // The same offset comes off both pointer positions, so they name one point in two units.
    // Without a host there is no window to hold the item in.
    const QPointF inLayer = _pointerInLayer - _offset;
    if (!_host) {
        setPoint(inLayer.x(), inLayer.y());
        return;
    }
    const QSizeF window = _host->windowSize();
    const QPointF shift = _host->layerShift();
    const QPointF inWindow = _pointerInWindow - _offset;
    setPoint(
        DragClamp::span(inWindow.x(), inLayer.x(), extent.width(), window.width(), shift.x()),
        DragClamp::span(inWindow.y(), inLayer.y(), extent.height(), window.height(), shift.y()));
}

void FrameBase::setMouseEnabled(bool enabled)
{
    _mouseEnabled = enabled;
    applyTouch();
}

void FrameBase::setLayerLocked(bool locked)
{
    _layerLocked = locked;
    applyTouch();
}

void FrameBase::applyTouch()
{
    // All three must agree, so unlocking the layer does not wake an item whose mouse was disabled.
    const bool takes = _mouseEnabled && !_layerLocked && _mouseReactive;
    setAcceptedMouseButtons(takes ? Qt::LeftButton : Qt::NoButton);
    setAcceptHoverEvents(takes);
    if (!takes)
        forgetHover();
}

void FrameBase::setHoverShown(bool shown)
{
    _hoverShown = shown;
    applyHover();
}

void FrameBase::forgetHover()
{
    _hovered = false;
    applyHover();
}

void FrameBase::applyHover()
{
    // Hover and fade multiply, so a hovered item at fade 0.5 shows at half of HOVER_ALPHA.
    // Companions take the fade alone.
    const double alpha = (_hovered && _hoverShown ? HOVER_ALPHA : 1.0) * _fade;
    if (opacity() != alpha)
        setOpacity(alpha);
}

void FrameBase::setFade(double fade)
{
    _fade = std::clamp(fade, 0.0, 1.0);
    applyHover();
    for (QGraphicsItem *companion : companions())
        companion->setOpacity(_fade);
}

void FrameBase::notifyAdded()
{
    onAdded();
}

void FrameBase::notifyRemoved()
{
    endGesture();
    onRemoved();
}

void FrameBase::endGesture()
{
    // Removal, leaving the scene and destruction all come through here; after the first call the
    // others find nothing to end.
    if (_gesture == Gesture::None)
        return;
    _gesture = Gesture::None;
    _startPoint.reset();
    if (_host)
        _host->stopListening(this);
}

void FrameBase::setParked(bool parked)
{
    _parked = parked;
    setVisible(!parked);
    // A parked item hears no hover leave; brought back, it must not come back dimmed.
    if (parked)
        forgetHover();
}

events::EventDispatcher *FrameBase::eventParent() const
{
    // A parked item has no parent to pass events to, so its events do not reach the board.
    return _parked ? nullptr : dispatcherAbove(this);
}

void FrameBase::frameCreated()
{
    _created = true;
    setPreviousProperties();
    dispatchFrameEvent(events::FrameEvent::FRAME_CREATED);
}

void FrameBase::setOffset()
{
    // A gesture of the item's own has no grab point: with a mouse the handle sits right at the
    // pointer, and only touch shifts it. The point is stored to compare with later.
    _offset = Config::isMobile() ? getTouchOffset(_layout, false) : QPointF();
    _previousPoint = point();
}

void FrameBase::setPreviousProperties()
{
    _previousProperties = ElementSnapshot::of(getProperties().node());
}

void FrameBase::changeProperty()
{
    // Sent before the snapshot is renewed, so listeners can still read the previous properties.
    // frameCreated does it the other way round, as a new item has no earlier state to compare.
    dispatchFrameEvent(events::FrameEvent::PROPERTY_CHANGE);
    setPreviousProperties();
}

void FrameBase::dispatchFrameEvent(const QString &type)
{
    events::FrameEvent event(type, true);
    dispatchEvent(event);
}

void FrameBase::beginOwnGesture()
{
    listen(Gesture::Own);
}

void FrameBase::listen(Gesture gesture)
{
    _gesture = gesture;
    if (_host)
        _host->listenToPointer(this);
}

void FrameBase::trackPointer(const QPointF &scenePos)
{
    if (QGraphicsItem *layer = parentItem())
        _pointerInLayer = layer->mapFromScene(scenePos);
    if (_host)
        _pointerInWindow = _host->sceneToWindow(scenePos);
}

void FrameBase::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!_mouseReactive || event->button() != Qt::LeftButton) {
        // An ignored press goes on to the item beneath.
        event->ignore();
        return;
    }
    event->accept();
    trackPointer(event->scenePos());
    // Needs trackPointer to have run first, as it stores the pointer position just worked out.
    _startPoint = _pointerInLayer;
    // With a mouse the offset is the spot grabbed: an item at x 100 grabbed at 112 has offset 12,
    // so a pointer at 150 puts it at 138 and it does not jump.
    _offset = Config::isMobile() ? getTouchOffset(_layout, true) : event->pos();
    _previousPoint = point();
    listen(Gesture::Drag);
    dispatchFrameEvent(events::FrameEvent::FRAME_MOUSE_DOWN);
}

void FrameBase::pointerMove(const QPointF &scenePos)
{
    trackPointer(scenePos);
    if (_gesture == Gesture::Own) {
        ownGestureMove();
        return;
    }
    if (_gesture != Gesture::Drag)
        return;
    if (Config::isMobile() && _startPoint) {
        // A finger trembles, so a touch counts as a drag only beyond the threshold. The start
        // point is then dropped, and coming back near it does not stop the drag.
        if (QLineF(*_startPoint, _pointerInLayer).length() <= MOVE_THRESHOLD)
            return;
        _startPoint.reset();
    }
    onDragMove();
}

void FrameBase::pointerUp(const QPointF &scenePos)
{
    trackPointer(scenePos);
    const Gesture gesture = _gesture;
    // Cleared before the end is handled, so an item removed by ownGestureEnd has no open gesture
    // left to end.
    _gesture = Gesture::None;
    _startPoint.reset();
    if (gesture == Gesture::Own) {
        ownGestureEnd();
        return;
    }
    // A click that moved nothing sends no event, and neither does dragging an item not yet
    // created.
    if (gesture == Gesture::Drag && _created && point() != _previousPoint)
        dispatchFrameEvent(events::FrameEvent::FRAME_MOVED);
}

void FrameBase::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    // Touch has no hover, so an item is not dimmed by a finger.
    _hovered = !Config::isMobile();
    applyHover();
}

void FrameBase::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    forgetHover();
}

QVariant FrameBase::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged && _mouseReactive)
        onMove();
    // Undo, redo or a team operation moved the item from under the pointer, which stayed.
    if (change == ItemPositionHasChanged && _gesture == Gesture::None)
        forgetHover();
    // Off the scene the item can no longer hear the pointer's release.
    if (change == ItemSceneChange && !value.value<QGraphicsScene *>())
        endGesture();
    return QGraphicsObject::itemChange(change, value);
}

} // namespace pitchnote::frames
