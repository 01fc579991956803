/*
 * Holds the state of one player marker and turns it into what is seen: a piece or a ball around
 * the origin, with a label that is kept elsewhere. Setters store their value at once and hand the
 * label, piece or ball what concerns them; those that change the picture also request the draw
 * pass. draw() then settles in one go which of piece and ball shows, whether the marker and label
 * are visible, and how large the touch disc is. The label may be gone before the marker, so it is
 * checked before use.
 */
#include "pitchnote/figures/Marker.h"

#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/graphics/MarkerLabel.h"
#include "pitchnote/graphics/Piece.h"

#include <QColor>
#include <QPainter>

#include <array>

namespace pitchnote::figures {

namespace {

const QString ON = QStringLiteral("on");
const QString BALL_PIECE = QStringLiteral("ball");

// Matched exactly: a piece of 0x0000FF gets a light number, one of 0x0000FE a dark one.
constexpr std::array<quint32, 5> LIGHT_NUMBER_COLORS
    = { 0xFF0000, 0x0000FF, 0x990099, 0x800080, 0x000000 };

} // namespace

Marker::Marker(double radius, graphics::MarkerLabel *label, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _piece(new graphics::Piece(this))
    , _radius(radius)
    , _label(label)
    , _drawPass(DeferredPass::Draw, [this] { draw(); })
{
    // The marker takes no mouse buttons itself. It starts without contents because the touch disc
    // radius stays 0 until the first draw pass.
    setAcceptedMouseButtons(Qt::NoButton);
    setFlag(ItemHasNoContents);
}

// The ball goes first, before the base class deletes the remaining children.
Marker::~Marker() = default;

// Only "on" fades the piece, any other string gives full opacity. It takes effect at once, without
// a draw pass.
void Marker::setTransparent(const QString &transparent)
{
    _transparent = transparent;
    _piece->setOpacity(transparent == ON ? TRANSPARENT_ALPHA : 1.0);
}

bool Marker::shown() const
{
    return _display == ON;
}

void Marker::setDisplay(const QString &display)
{
    _display = display;
    _drawPass.request();
}

void Marker::setScale(double scale)
{
    _scale = scale;
    _piece->setScale(scale);
    applyScaleToBall();
    if (_label)
        _label->setScale(scale);
    _drawPass.request();
}

// The colour can also turn the marker into a ball (BALL_COLOR), so it needs a redraw besides a new
// number colour.
void Marker::setColor(quint32 color)
{
    _color = color;
    applyNumberColor();
    _drawPass.request();
}

void Marker::setNameColor(quint32 color)
{
    _nameColor = color;
    if (_label)
        _label->setNameColor(color);
    // On a piece that is not solid the number uses the name colour, so it has to follow.
    applyNumberColor();
}

void Marker::setBall(std::unique_ptr<balls::IBall> ball)
{
    // The old ball's item leaves the marker before the assignment below destroys the ball. A null
    // new ball simply takes the old one out.
    if (_ball)
        _ball->graphicsItem()->setParentItem(nullptr);
    _ball = std::move(ball);
    if (_ball) {
        QGraphicsItem *item = _ball->graphicsItem();
        item->setAcceptedMouseButtons(Qt::NoButton);
        item->setParentItem(this);
        // Only the draw pass shows it, once it has been rendered.
        _ball->setVisible(false);
        // setScale() reaches only the ball present at the time, so a later one gets the current
        // scale here.
        applyScaleToBall();
    }
    _drawPass.request();
}

void Marker::setPieceType(const QString &pieceType)
{
    _pieceType = pieceType;
    applyNumberColor();
    _drawPass.request();
}

// Number, name and position are kept in the label alone: without one the getters give an empty
// string or 0, and the setters do nothing.
QString Marker::number() const
{
    return _label ? _label->number() : QString();
}

void Marker::setNumber(const QString &number)
{
    if (_label)
        _label->setNumber(number);
}

QString Marker::playerName() const
{
    return _label ? _label->playerName() : QString();
}

void Marker::setPlayerName(const QString &name)
{
    if (_label)
        _label->setPlayerName(name);
}

int Marker::position() const
{
    return _label ? _label->position() : 0;
}

void Marker::setPosition(int position)
{
    if (_label)
        _label->setPosition(position);
}

void Marker::setTeam(const QString &team)
{
    // Every player is on one of the two teams; an unknown one is the home team.
    _team = team == AWAY_TEAM ? AWAY_TEAM : HOME_TEAM;
}

void Marker::setIndex(int index)
{
    _index = index;
}

bool Marker::isBall() const
{
    return _pieceType == BALL_PIECE || _color == BALL_COLOR;
}

// A radius of 10 at scale 1.5 gives 15 off mobile; on mobile neither value counts.
double Marker::touchRadius() const
{
    if (Config::isMobile())
        return Util::touchValue();
    return _radius * _scale;
}

QRectF Marker::touchRect() const
{
    const double r = touchRadius();
    return QRectF(-r, -r, 2 * r, 2 * r);
}

quint32 Marker::numberColorFor(quint32 color)
{
    for (const quint32 light : LIGHT_NUMBER_COLORS) {
        if (color == light)
            return LIGHT_NUMBER;
    }
    return DARK_NUMBER;
}

quint32 Marker::numberColor() const
{
    return graphics::Piece::isSolid(_pieceType) ? numberColorFor(_color) : _nameColor;
}

void Marker::applyNumberColor()
{
    if (!_label)
        return;
    _label->setNumberColor(numberColor());
    _label->setNumberOnField(!graphics::Piece::isSolid(_pieceType));
}

void Marker::validateNow()
{
    // The marker goes first because draw() changes the label's visibility.
    _drawPass.runNow();
    if (_label)
        _label->validateNow();
}

void Marker::setOnBoard(bool onBoard)
{
    _onBoard = onBoard;
    applyLabelVisibility();
}

// The label does not lie under the marker, so hiding the marker would not hide it. This reads
// _display directly, so a call from setOnBoard() can apply a new display value ahead of the draw
// pass.
void Marker::applyLabelVisibility()
{
    if (_label)
        _label->setVisible(_onBoard && _display == ON && !isBall());
}

void Marker::applyScaleToBall()
{
    if (!_ball)
        return;
    _ball->setScaleX(_scale);
    _ball->setScaleY(_scale);
}

void Marker::draw()
{
    // Both are hidden first, so a switch between piece and ball never leaves the old one showing.
    // A ball marker that has no ball shows neither.
    if (_ball)
        _ball->setVisible(false);
    _piece->setVisible(false);

    if (isBall()) {
        if (_ball) {
            _ball->setVisible(true);
            _ball->render(_radius);
        }
    } else {
        _piece->setVisible(true);
        _piece->render(_pieceType, _color, _radius);
    }
    setVisible(_display == ON);
    applyLabelVisibility();

    // Must come before the radius changes: the scene needs the old boundingRect() to clear the old
    // area and keep its index right.
    prepareGeometryChange();
    if (Config::isMobile()) {
        _touchDiscRadius = Util::touchValue();
        _touchDiscAlpha = Config::touchAlpha();
    } else {
        _touchDiscRadius = 0.0;
        _touchDiscAlpha = 0.0;
    }
    // The scene skips the paint preparations of an item that draws nothing.
    setFlag(ItemHasNoContents, _touchDiscRadius <= 0 || _touchDiscAlpha <= 0);
    update();
}

QRectF Marker::boundingRect() const
{
    const double r = _touchDiscRadius;
    return QRectF(-r, -r, 2 * r, 2 * r);
}

// Without a disc the path is empty, so the marker itself is never hit, only its children can be.
QPainterPath Marker::shape() const
{
    QPainterPath path;
    if (_touchDiscRadius > 0)
        path.addEllipse(QPointF(0, 0), _touchDiscRadius, _touchDiscRadius);
    return path;
}

void Marker::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (_touchDiscRadius <= 0 || _touchDiscAlpha <= 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgbF(0, 0, 0, float(_touchDiscAlpha)));
    painter->drawEllipse(QPointF(0, 0), _touchDiscRadius, _touchDiscRadius);
    painter->restore();
}

} // namespace pitchnote::figures
