/*
 * Joins a figure that draws a shape with the handles that reshape it and a hit stroke that takes
 * the pointer. A handle gesture runs from addGUI or beginAnchorGesture through ownGestureMove,
 * which passes item coordinates to anchorMove, to ownGestureEnd, which keeps, restores or removes
 * the shape. Changes to the figure come back as GRAPHICS_UPDATE, where subclasses renew the stroke
 * and the handles. The handles therefore lag behind the figure until a redraw, and code that reads
 * them calls redrawNow first.
 */
#include "pitchnote/frames/FigureFrameBase.h"

#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/balls/IBall.h"
#include "pitchnote/events/FigureEvent.h"
#include "pitchnote/events/FrameEvent.h"
#include "pitchnote/fields/FieldGeometry.h"
#include "pitchnote/figures/FigureBase.h"
#include "pitchnote/frames/FrameHost.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>

namespace pitchnote::frames {

namespace {

using figures::FigureBase;
using Properties = PropertyTable<FigureBase>;

const Properties &figureProperties()
{
    static const Properties table {
        Properties::row("color", &FigureBase::color, &FigureBase::setColor,
                        PropertyRecording::AtOnce),
    };
    return table;
}

} // namespace

FigureFrameBase::FigureFrameBase(figures::FigureBase *figure, int anchorCount, int anchorIndex,
                                 QGraphicsItem *anchorLayer, QGraphicsItem *parent)
    : FrameBase(true, parent)
    , _figure(figure)
    , _anchorLayer(anchorLayer)
    , _anchorPoints(std::make_unique<graphics::AnchorPoints>(anchorCount, this))
    , _anchorIndex(anchorIndex)
{
    // As a child item the figure moves with the frame and is deleted with it.
    _figure->setParentItem(this);
    _anchorPoints->setVisible(false);
    addEventListener(events::FigureEvent::GRAPHICS_UPDATE,
                     [this](events::Event &) { onGraphicsUpdate(); });
    _anchorPoints->addEventListener(events::FigureEvent::ANCHOR_MOUSE_DOWN,
                                    [this](events::Event &) { beginAnchorGesture(); });
    // Asked for only once the listener above is in place, so that the first redraw also sets the
    // stroke and the handles.
    _figure->requestRedraw();
}

// The handles are a member and go before the QGraphicsItem base does. They have left their parent
// by the time that base deletes its remaining children, so they are not deleted twice.
FigureFrameBase::~FigureFrameBase() = default;

QVariant FigureFrameBase::getProperty(const QString &key) const
{
    return figureProperties().get(*_figure, key);
}

void FigureFrameBase::setProperty(const QString &key, const QVariant &value)
{
    setTableProperty(figureProperties(), *_figure, key, value);
}

std::vector<QVariant> FigureFrameBase::propertyValues() const
{
    return figureProperties().values(*_figure, *kind());
}

void FigureFrameBase::applyPropertyValues(const std::vector<QVariant> &values)
{
    figureProperties().setValues(*kind(), values, *_figure);
}

void FigureFrameBase::setFrameValue(double scale, const QString &layout)
{
    FrameBase::setFrameValue(scale, layout);
    _figure->setScale(scale);
    _anchorPoints->setScale(scale);
}

void FigureFrameBase::setFieldValue(quint32, std::unique_ptr<balls::IBall>)
{
}

void FigureFrameBase::setSelected(bool selected)
{
    FrameBase::setSelected(selected);
    _anchorPoints->setVisible(selected);
}

models::ItemValue FigureFrameBase::value() const
{
    // The handles sit where the last redraw put them; a pending change must reach them first.
    _figure->redrawNow();
    models::ItemValue made = FrameBase::value();
    made.anchors = _anchorPoints->points();
    return made;
}

// The base class refuses a wrong kind before anything changes. It also sends SET_PROPERTIES
// itself, so listeners hear that event before the anchor points are applied.
bool FigureFrameBase::setValue(const models::ItemValue &value)
{
    // Without its far point a shape has no form to take.
    if (value.anchors.size() < requiredPoints() || !FrameBase::setValue(value))
        return false;
    setAnchorPoints(value.anchors);
    return true;
}

QList<QGraphicsItem *> FigureFrameBase::companions() const
{
    return { _anchorPoints.get() };
}

// Width and height may be negative, so the lowest side depends on their sign. At rotation 0 a
// shape with width 40 and height -30 extends upwards from its origin, and its lowest middle is
// (20, 0) from there.
QPointF FigureFrameBase::getTouchOffset(const QString &layout, bool wholeItem) const
{
    const QPointF base = FrameBase::getTouchOffset(layout, wholeItem);
    if (!wholeItem)
        return base;
    const double w = _figure->width();
    const double h = _figure->height();
    // The point of the shape's box that lies lowest on the screen.
    switch (fields::FieldGeometry::rotationOf(layout).value_or(0)) {
    case 0:
        return base + QPointF(w * 0.5, h > 0 ? h : 0);
    case 90:
        return base + QPointF(w > 0 ? w : 0, h * 0.5);
    default:
        return base + QPointF(w > 0 ? 0 : w, h * 0.5);
    }
}

QRectF FigureFrameBase::boundingRect() const
{
    return _hitPath.boundingRect();
}

void FigureFrameBase::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (Config::touchAlpha() <= 0)
        return;
    QColor touch(Qt::black);
    touch.setAlphaF(float(Config::touchAlpha()));
    painter->fillPath(_hitPath, touch);
}

void FigureFrameBase::anchorMove(int, double, double)
{
}

// The stroke is wider than the drawn line so that it can be grabbed. Only a closed outline adds
// its inside.
void FigureFrameBase::setHitOutline(const QPainterPath &outline, bool closed)
{
    QPainterPathStroker stroker;
    stroker.setWidth(Config::isMobile() ? 2 * Util::touchValue() : POINTER_HIT_WIDTH);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath hit = stroker.createStroke(outline);
    if (closed)
        hit.addPath(outline);
    // Overlapping pieces must not cancel out under the odd-even rule.
    hit.setFillRule(Qt::WindingFill);
    // Qt must hear of the change while boundingRect still gives the old box, which comes from
    // _hitPath.
    prepareGeometryChange();
    _hitPath = hit;
}

// Both sides must be short: a flat shape 200 wide and 0 high is kept.
bool FigureFrameBase::tooSmall() const
{
    return std::abs(_figure->width()) < MIN_SIZE && std::abs(_figure->height()) < MIN_SIZE;
}

void FigureFrameBase::onGraphicsUpdate()
{
    graphicsUpdate();
}

// Starts pulling out a new shape: the creation handle is selected and follows the pointer until
// release.
void FigureFrameBase::addGUI()
{
    setOffset();
    _anchorPoints->setPos(pos());
    _anchorPoints->setSelectedIndex(_anchorIndex);
    beginOwnGesture();
}

void FigureFrameBase::beginAnchorGesture()
{
    setOffset();
    beginOwnGesture();
    dispatchFrameEvent(events::FrameEvent::FRAME_MOUSE_DOWN);
}

void FigureFrameBase::ownGestureMove()
{
    const int index = _anchorPoints->selectedIndex();
    if (index < 0)
        return;
    // A copy, so the offset stored for the gesture is intact for the next move. With the pointer
    // at window y 20 and an offset of 50 the handle would stand at -30; the offset becomes 20 and
    // the handle stops at 0.
    QPointF offset = this->offset();
    const QPointF inWindow = pointerInWindow();
    const QPointF inItem = pointerInLayer() - pos();
    if (FrameHost *window = host()) {
        // The handle never leaves the window: the offset gives way for this one move.
        const QSizeF size = window->windowSize();
        if (inWindow.x() - offset.x() < 0)
            offset.setX(inWindow.x());
        else if (inWindow.x() - offset.x() > size.width())
            offset.setX(inWindow.x() - size.width());
        if (inWindow.y() - offset.y() < 0)
            offset.setY(inWindow.y());
        else if (inWindow.y() - offset.y() > size.height())
            offset.setY(inWindow.y() - size.height());
    }
    anchorMove(index, inItem.x() - offset.x(), inItem.y() - offset.y());
}

void FigureFrameBase::ownGestureEnd()
{
    // The handles must stand where the last move put the shape before it is judged.
    _figure->redrawNow();
    if (created()) {
        if (tooSmall()) {
            // A finished shape squeezed too small goes back to its place and points from before
            // the gesture, and no ANCHOR_MOVE is sent. The redraw brings the handles back as well.
            const QPointF back = _anchorPoints->previousPoint();
            setPoint(back.x(), back.y());
            setAnchorPoints(_anchorPoints->previousPoints());
            _figure->redrawNow();
        } else if (_anchorPoints->isMove()) {
            events::FigureEvent event(events::FigureEvent::ANCHOR_MOVE, true);
            dispatchEvent(event);
        }
    } else if (tooSmall()) {
        // A new shape that stays too small is removed without FRAME_CREATED. The handle is
        // deselected here because the return skips the line at the end.
        _anchorPoints->setSelectedIndex(-1);
        if (FrameHost *board = host())
            board->removeFrame(this);
        return;
    } else {
        frameCreated();
    }
    _anchorPoints->setSelectedIndex(-1);
}

void FigureFrameBase::onAdded()
{
    if (!_anchorLayer)
        return;
    // In the sublayer the handles no longer inherit the item's position, so it is copied here and
    // again on each move.
    _anchorPoints->setParentItem(_anchorLayer);
    _anchorPoints->setPos(pos());
}

void FigureFrameBase::onRemoved()
{
    // Back under the item the handles are placed relative to it, hence the zero position.
    _anchorPoints->setParentItem(this);
    _anchorPoints->setPos(0, 0);
    _anchorPoints->setVisible(false);
}

void FigureFrameBase::onMove()
{
    // Handles still under the item move along with it; adding the position again would shift them
    // twice.
    if (_anchorPoints->parentItem() != this)
        _anchorPoints->setPos(pos());
}

void FigureFrameBase::onDragMove()
{
    // The size goes in with its sign, so a shape that extends left or up from its position is also
    // held inside the window.
    dragKeepingInside(QSizeF(_figure->width(), _figure->height()));
}

} // namespace pitchnote::frames
