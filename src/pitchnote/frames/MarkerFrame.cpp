#include "pitchnote/frames/MarkerFrame.h"

#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/balls/IBall.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/events/FrameEvent.h"
#include "pitchnote/fields/FieldGeometry.h"
#include "pitchnote/frames/DragClamp.h"
#include "pitchnote/frames/FrameHost.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/graphics/MarkerLabel.h"
#include "pitchnote/graphics/Pointer.h"

#include <QPainterPath>

#include <algorithm>

namespace pitchnote::frames {

namespace {

const QString NUMBER = QStringLiteral("number");
const QString PLAYER_NAME = QStringLiteral("playerName");
const QString COLOR = QStringLiteral("color");
const QString PIECE_TYPE = QStringLiteral("pieceType");
const QString POSITION = QStringLiteral("position");
const QString TRANSPARENT = QStringLiteral("transparent");
const QString TEAM = QStringLiteral("team");
const QString DISPLAY = QStringLiteral("display");
const QString INDEX = QStringLiteral("index");
const QString VISIBLE = QStringLiteral("visible");

// Number and name wait for the commit step; the index is bookkeeping of the team lists.
bool isRecordedAtOnce(const QString &key)
{
    return key != NUMBER && key != PLAYER_NAME && key != INDEX;
}

quint32 toColor(const QVariant &value)
{
    bool ok = false;
    const qulonglong number = value.toString().trimmed().toULongLong(&ok);
    if (ok)
        return quint32(number);
    const double real = value.toDouble(&ok);
    return ok && real > 0 ? quint32(real) : 0;
}

int toInteger(const QVariant &value)
{
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    if (ok)
        return number;
    const double real = value.toDouble(&ok);
    return ok ? int(real) : 0;
}

// Shapes and texts turn back against the board so that they stay upright on the screen.
double turnFor(const QString &layout, double current)
{
    const std::optional<int> rotation = fields::FieldGeometry::rotationOf(layout);
    return rotation ? fields::FieldGeometry::uprightTurn(*rotation) : current;
}

} // namespace

MarkerFrame::MarkerFrame(QGraphicsItem *labelLayer, QGraphicsItem *parent)
    : FrameBase(true, parent)
    , _label(new graphics::MarkerLabel(RADIUS, this))
    , _marker(new figures::Marker(RADIUS, _label, this))
    , _pointer(new graphics::Pointer(RADIUS, this))
    , _labelLayer(labelLayer)
{
    _pointer->setVisible(false);
}

MarkerFrame::~MarkerFrame()
{
    // While on the board the companions live in the label sublayer, not under this item.
    if (_pointer->parentItem() != this)
        delete _pointer;
    if (_label->parentItem() != this)
        delete _label;
}

void MarkerFrame::setFrameValue(double scale, const QString &layout)
{
    FrameBase::setFrameValue(scale, layout);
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
    if (key == NUMBER)
        return _marker->number();
    if (key == PLAYER_NAME)
        return _marker->playerName();
    if (key == COLOR)
        return _marker->color();
    if (key == PIECE_TYPE)
        return _marker->pieceType();
    if (key == POSITION)
        return _marker->position();
    if (key == TRANSPARENT)
        return _marker->transparent();
    if (key == TEAM)
        return _marker->team();
    if (key == DISPLAY)
        return _marker->display();
    if (key == INDEX)
        return _marker->index();
    if (key == VISIBLE)
        return _marker->isVisible();
    return {};
}

QVariant MarkerFrame::convert(const QString &key, const QVariant &value) const
{
    if (key == COLOR)
        return toColor(value);
    if (key == POSITION || key == INDEX)
        return toInteger(value);
    return value.toString();
}

void MarkerFrame::write(const QString &key, const QVariant &value)
{
    if (key == NUMBER)
        _marker->setNumber(value.toString());
    else if (key == PLAYER_NAME)
        _marker->setPlayerName(value.toString());
    else if (key == COLOR)
        _marker->setColor(value.toUInt());
    else if (key == PIECE_TYPE)
        _marker->setPieceType(value.toString());
    else if (key == POSITION)
        _marker->setPosition(value.toInt());
    else if (key == TRANSPARENT)
        _marker->setTransparent(value.toString());
    else if (key == TEAM)
        _marker->setTeam(value.toString());
    else if (key == DISPLAY)
        _marker->setDisplay(value.toString());
    else if (key == INDEX)
        _marker->setIndex(value.toInt());
}

void MarkerFrame::setProperty(const QString &key, const QVariant &value)
{
    const QVariant current = getProperty(key);
    if (!current.isValid() || key == VISIBLE)
        return;
    const QVariant converted = convert(key, value);
    if (current == converted)
        return;
    const bool record = created() && isRecordedAtOnce(key);
    if (record) {
        changeFrame();
        setPreviousProperties();
    }
    write(key, converted);
    if (record)
        changeProperty();
    if (key == TEAM || key == PIECE_TYPE)
        dispatchFrameEvent(events::FrameEvent::TEAM_MEMBER_CHANGE);
    if (key == NUMBER || key == PLAYER_NAME || key == DISPLAY)
        dispatchFrameEvent(events::FrameEvent::MEMBER_NAME_CHANGE);
}

void MarkerFrame::addGUI()
{
    setOffset();
    beginCreation();
}

void MarkerFrame::creationMove()
{
    onDragMove();
}

void MarkerFrame::creationEnd()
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

void MarkerFrame::changeFrame()
{
    if (!created())
        return;
    const pugi::xml_node snapshot = previousProperties().node();
    if (_marker->number() == XmlElement::childText(snapshot, "number")
        && _marker->playerName() == XmlElement::childText(snapshot, "name"))
        return;
    changeProperty();
}

XmlElement MarkerFrame::getProperties() const
{
    XmlElement element = FrameBase::getProperties();
    pugi::xml_node node = element.node();
    XmlElement::appendChild(node, "number", _marker->number());
    XmlElement::appendChild(node, "name", _marker->playerName());
    XmlElement::appendChild(node, "color", QString::number(_marker->color()));
    XmlElement::appendChild(node, "pieceType", _marker->pieceType());
    XmlElement::appendChild(node, "position", QString::number(_marker->position()));
    XmlElement::appendChild(node, "transparent", _marker->transparent());
    XmlElement::appendChild(node, "team", _marker->team());
    XmlElement::appendChild(node, "display", _marker->display());
    return element;
}

void MarkerFrame::setProperties(const pugi::xml_node &element)
{
    _marker->setNumber(XmlElement::childText(element, "number"));
    _marker->setPlayerName(XmlElement::childText(element, "name"));
    _marker->setColor(toColor(XmlElement::childText(element, "color")));
    _marker->setPieceType(XmlElement::childText(element, "pieceType"));
    _marker->setPosition(toInteger(XmlElement::childText(element, "position")));
    _marker->setTransparent(XmlElement::childText(element, "transparent"));
    _marker->setTeam(XmlElement::childText(element, "team"));
    _marker->setDisplay(XmlElement::childText(element, "display"));
    dispatchFrameEvent(events::FrameEvent::TEAM_MEMBER_CHANGE);
    FrameBase::setProperties(element);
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
    return !isBall() && _marker->team() == team;
}

QRectF MarkerFrame::boundingRect() const
{
    const double radius = std::max(Util::touchValue(), RADIUS * _frameScale);
    return QRectF(-radius, -radius, 2 * radius, 2 * radius);
}

QPainterPath MarkerFrame::shape() const
{
    QPainterPath path;
    if (!_marker->isVisible())
        return path;
    const double radius = _marker->touchRadius();
    path.addEllipse(QPointF(0, 0), radius, radius);
    return path;
}

void MarkerFrame::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

void MarkerFrame::onAdded()
{
    if (!_labelLayer)
        return;
    _pointer->setParentItem(_labelLayer);
    _label->setParentItem(_labelLayer);
    onMove();
}

void MarkerFrame::onRemoved()
{
    _pointer->setParentItem(this);
    _label->setParentItem(this);
    _pointer->setPos(0, 0);
    _label->setPos(0, 0);
}

void MarkerFrame::onDragMove()
{
    const QPointF inLayer = pointerInLayer() - offset();
    FrameHost *window = host();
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
    if (_label->parentItem() == this)
        return;
    _pointer->setPos(pos());
    _label->setPos(pos());
}

} // namespace pitchnote::frames
