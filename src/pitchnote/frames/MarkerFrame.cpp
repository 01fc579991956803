/*
 * Puts a player or a ball on the board: the item takes the touches, while a figure, a label and a
 * selection pointer do the drawing. Property access goes through one table over the figure; number
 * and name wait there until changeFrame compares them with the last recorded state. Placing a new
 * marker and dragging an old one share onDragMove. Once on the board, label and pointer belong to
 * the label layer, so onMove must carry the position over to them.
 */
#include "pitchnote/frames/MarkerFrame.h"

#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/balls/IBall.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/events/FrameEvent.h"
#include "pitchnote/fields/FieldGeometry.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/frames/DragClamp.h"
#include "pitchnote/frames/FrameHost.h"
#include "pitchnote/graphics/MarkerLabel.h"
#include "pitchnote/graphics/Pointer.h"

#include <QPainterPath>

#include <algorithm>

namespace pitchnote::frames {

namespace {

using figures::Marker;
using Properties = PropertyTable<Marker>;

// Every property of a marker, in the order of the element's children.
const Properties &markerProperties()
{
    using enum PropertyRecording;
    static const QStringList team { events::FrameEvent::TEAM_MEMBER_CHANGE };
    static const QStringList name { events::FrameEvent::MEMBER_NAME_CHANGE };
    static const Properties table {
        Properties::row("number", &Marker::number, &Marker::setNumber, Pending, name),
        Properties::row("playerName", &Marker::playerName, &Marker::setPlayerName, Pending, name),
        Properties::row("color", &Marker::color, &Marker::setColor, AtOnce),
        Properties::row("pieceType", &Marker::pieceType, &Marker::setPieceType, AtOnce, team),
        Properties::row("position", &Marker::position, &Marker::setPosition, AtOnce),
        Properties::row("transparent", &Marker::transparent, &Marker::setTransparent, AtOnce),
        Properties::row("team", &Marker::team, &Marker::setTeam, AtOnce, team),
        Properties::row("display", &Marker::display, &Marker::setDisplay, AtOnce, name),
        // The place in the team's list, kept by the layer stack.
        Properties::row("index", &Marker::index, &Marker::setIndex, None),
        Properties::readOnly("visible", &Marker::shown),
    };
    return table;
}

// Shapes and texts turn back against the board so that they stay upright on the screen.
double turnFor(const QString &layout, double current)
{
    // A layout without a known rotation leaves the present turn as it is.
    const std::optional<int> rotation = fields::FieldGeometry::rotationOf(layout);
    return rotation ? fields::FieldGeometry::uprightTurn(*rotation) : current;
}

} // namespace

// Members are built in the header's order, which matters here: the figure is handed the label's
// pointer, so the label must come first. The figure is a plain pointer because it stays a child of
// this item, while label and pointer change parents and are owned by unique_ptr.
MarkerFrame::MarkerFrame(QGraphicsItem *labelLayer, QGraphicsItem *parent)
    : FrameBase(true, parent)
    , _label(std::make_unique<graphics::MarkerLabel>(RADIUS, this))
    , _marker(new figures::Marker(RADIUS, _label.get(), this))
    , _pointer(std::make_unique<graphics::Pointer>(RADIUS, this))
    , _labelLayer(labelLayer)
{
    _pointer->setVisible(false);
    // The item only takes touches; its children draw. Repaints then skip it altogether.
    setFlag(ItemHasNoContents);
}

// Defined here because unique_ptr needs the complete MarkerLabel and Pointer types to delete them.
MarkerFrame::~MarkerFrame() = default;

void MarkerFrame::setFrameValue(double scale, const QString &layout)
{
    FrameBase::setFrameValue(scale, layout);
    // Must come before _frameScale changes, since boundingRect depends on it and the scene has to
    // be told while the old rectangle still holds.
    prepareGeometryChange();
    _frameScale = scale;
    _marker->setScale(scale);
    _pointer->setScale(scale);
    const double turn = turnFor(layout, _marker->rotation());
    _marker->setRotation(turn);
    _label->setRotation(turn);
}

void MarkerFrame::setFieldValue(quint32 labelColor, std::unique_ptr<balls::IBall> ball)
{
    _marker->setNameColor(labelColor);
    _marker->setBall(std::move(ball));
}

void MarkerFrame::setFontFamily(const QString &family)
{
    _label->setFontFamily(family);
}

QVariant MarkerFrame::getProperty(const QString &key) const
{
    return markerProperties().get(*_marker, key);
}

void MarkerFrame::setProperty(const QString &key, const QVariant &value)
{
    setTableProperty(markerProperties(), *_marker, key, value);
}

void MarkerFrame::addGUI()
{
    // onDragMove subtracts the offset from the pointer's position, so it is set before the gesture
    // starts.
    setOffset();
    beginOwnGesture();
}

void MarkerFrame::ownGestureMove()
{
    onDragMove();
}

void MarkerFrame::ownGestureEnd()
{
    frameCreated();
}

QString MarkerFrame::frameType() const
{
    return boards::BoardNames::MARKER_ACTION;
}

QString MarkerFrame::layer() const
{
    return boards::BoardNames::MARKER_LAYER;
}

void MarkerFrame::setSelected(bool selected)
{
    FrameBase::setSelected(selected);
    _pointer->setVisible(selected);
}

bool MarkerFrame::displayed() const
{
    return _marker->shown();
}

QList<QGraphicsItem *> MarkerFrame::companions() const
{
    return { _pointer.get(), _label.get() };
}

void MarkerFrame::changeFrame()
{
    // If the last recorded number is 7, typing 8 and then 7 again leaves nothing to record.
    if (created() && markerProperties().pendingChanged(*_marker, *kind(), previousProperties()))
        changeProperty();
}

std::vector<QVariant> MarkerFrame::propertyValues() const
{
    return markerProperties().values(*_marker, *kind());
}

void MarkerFrame::applyPropertyValues(const std::vector<QVariant> &values)
{
    // setValues writes straight to the figure and skips the announcements listed in the table, so
    // one event follows when all fields are in place.
    markerProperties().setValues(*kind(), values, *_marker);
    dispatchFrameEvent(events::FrameEvent::TEAM_MEMBER_CHANGE);
}

bool MarkerFrame::setTeamColor(quint32 color)
{
    if (_marker->color() == color)
        return false;
    _marker->setColor(color);
    return true;
}

bool MarkerFrame::setTeamPosition(int position)
{
    if (_marker->position() == position)
        return false;
    _marker->setPosition(position);
    return true;
}

bool MarkerFrame::isBall() const
{
    return _marker->pieceType() == BALL;
}

bool MarkerFrame::isMemberOf(const QString &team) const
{
    // A ball may carry a team value too, but it counts as a member of none.
    return !isBall() && _marker->team() == team;
}

QRectF MarkerFrame::boundingRect() const
{
    // At scale 2 the radius is 16 * 2 = 32 and the rectangle 64 wide, unless the touch minimum is
    // larger.
    const double radius = std::max(Util::touchValue(), RADIUS * _frameScale);
    return QRectF(-radius, -radius, 2 * radius, 2 * radius);
}

QPainterPath MarkerFrame::shape() const
{
    QPainterPath path;
    // An empty shape keeps a hidden marker from being hit.
    if (!_marker->isVisible())
        return path;
    const double radius = _marker->touchRadius();
    path.addEllipse(QPointF(0, 0), radius, radius);
    return path;
}

void MarkerFrame::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Never called: the item has no contents of its own.
}

// Once on the board, label and pointer stay in the label sublayer for the marker's life, only
// hidden while the marker is off it: taking them out of a sublayer of thousands would search it.
void MarkerFrame::onAdded()
{
    _marker->setOnBoard(true);
    // onRemoved hides the pointer without clearing the selection, so a marker that returns still
    // selected shows it again.
    _pointer->setVisible(selected());
    if (!_labelLayer)
        return;
    // Both change parents together, so checking the label is enough. Among siblings of equal z
    // value the later one is drawn on top, which puts the label above its pointer.
    if (_label->parentItem() != _labelLayer) {
        _pointer->setParentItem(_labelLayer);
        _label->setParentItem(_labelLayer);
    }
    // Moves made under the old parent were not copied, so the position is brought up to date now.
    onMove();
}

void MarkerFrame::onRemoved()
{
    _marker->setOnBoard(false);
    // As a child of the label layer, the pointer would not vanish along with this item.
    _pointer->setVisible(false);
}

void MarkerFrame::onDragMove()
{
    const QPointF inLayer = pointerInLayer() - offset();
    FrameHost *window = host();
    // Without a host there is no window to stay inside, and the marker follows the pointer freely.
    if (!window) {
        setPoint(inLayer.x(), inLayer.y());
        return;
    }
    const DragClamp clamp(window->windowSize(), window->layerShift(), EDGE);
    const QPointF at = clamp.clamp(pointerInWindow() - offset(), inLayer);
    setPoint(at.x(), at.y());
}

void MarkerFrame::onMove()
{
    // A child already moves with its parent; copying the position as well would count it twice, so
    // a marker at (100, 50) would have its label at (200, 100).
    if (_label->parentItem() == this)
        return;
    _pointer->setPos(pos());
    _label->setPos(pos());
}

} // namespace pitchnote::frames
