/*
 * Builds a player's piece as vector layers and paints it through the shared picture cache.
 * render() does the preparation: it resolves the type to a shape name, names the look and lets one
 * builder fill in the fill, stroke, shadow and highlight members. paint() passes that look to
 * LookCache, which calls paintShape() when it needs the drawing, and paintShape() draws whichever
 * layers are set. Until render() has set a positive radius, nothing is painted.
 */
#include "pitchnote/graphics/Piece.h"

#include "pitchnote/graphics/LookCache.h"
#include "pitchnote/graphics/PieceShading.h"

#include <QColor>
#include <QPainter>
#include <QtMath>

#include <array>
#include <cmath>

namespace pitchnote::graphics {

namespace {

const QString COUNTER = QStringLiteral("piece");
const QString CIRCLE = QStringLiteral("circle");
const QString SQUARE = QStringLiteral("square");
const QString TRIANGLE_UP = QStringLiteral("triangle");
const QString TRIANGLE_DOWN = QStringLiteral("triangle2");
const QString CROSS = QStringLiteral("cross");
const QString BARS_UPRIGHT = QStringLiteral("bar");
const QString BARS_LEVEL = QStringLiteral("bar2");
const QString STAR = QStringLiteral("star");
const QString LOZENGE = QStringLiteral("lozenge");
const QString DOT = QStringLiteral("dot");

// The sizes from here to DOT_RADIUS are fractions of the piece's radius, measured to the middle of
// the line where a shape is stroked.
constexpr double RING_RADIUS = 0.9;
constexpr double SQUARE_HALF_SIDE = 0.8;
constexpr double TRIANGLE_SIZE = 0.8;
constexpr double CROSS_REACH = 0.8;
constexpr double BAR_OFFSET = 0.4 * 0.9;
constexpr double BAR_REACH = 0.9;
constexpr double STAR_OUTER = 1.1;
constexpr int STAR_POINTS = 5;
constexpr double LOZENGE_WIDTH = 0.8;
constexpr double DOT_RADIUS = 0.5;

QColor colorOf(quint32 rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | (rgb & 0xFFFFFFu)));
}

// An equilateral triangle with its centroid on the origin. For r = 15, s is 12: the apex lies 16
// from the centre, the base 8 on the other side, and half the base is about 13.86. Since y grows
// downwards, direction 1 points up and -1 points down.
QPainterPath triangle(double r, double direction)
{
    const double s = TRIANGLE_SIZE * r;
    const double apex = -(s + s / 3) * direction;
    const double base = (s - s / 3) * direction;
    const double half = 2 * s / std::sqrt(3.0);
    QPainterPath path(QPointF(0, apex));
    path.lineTo(half, base);
    path.lineTo(-half, base);
    path.closeSubpath();
    return path;
}

QPainterPath star(double r)
{
    const double outer = STAR_OUTER * r;
    // The squared ratio, about 0.382, is that of a regular pentagram, whose edges run straight
    // from tip to tip. For r = 10 the tips lie at 11 and the notches at about 4.2.
    const double ratio = 2 * std::cos(qDegreesToRadians(72.0));
    const double inner = outer * ratio * ratio;
    QPainterPath path;
    for (int k = 0; k < STAR_POINTS; ++k) {
        // The first tip points straight up at -90 degrees; each notch follows its tip by 36
        // degrees, half the step between tips.
        const double outerAngle = qDegreesToRadians(-90.0 + 72.0 * k);
        const double innerAngle = qDegreesToRadians(-54.0 + 72.0 * k);
        const QPointF outerPoint(outer * std::cos(outerAngle), outer * std::sin(outerAngle));
        if (k == 0)
            path.moveTo(outerPoint);
        else
            path.lineTo(outerPoint);
        path.lineTo(inner * std::cos(innerAngle), inner * std::sin(innerAngle));
    }
    path.closeSubpath();
    return path;
}

QPainterPath outline(const QString &shape, double r)
{
    // Stays empty for a name not listed here; render() sends the counter and the dot to their own
    // builders instead.
    QPainterPath path;
    if (shape == CIRCLE) {
        path.addEllipse(QPointF(0, 0), RING_RADIUS * r, RING_RADIUS * r);
    } else if (shape == SQUARE) {
        const double half = SQUARE_HALF_SIDE * r;
        path.addRect(-half, -half, 2 * half, 2 * half);
    } else if (shape == TRIANGLE_UP) {
        path = triangle(r, 1);
    } else if (shape == TRIANGLE_DOWN) {
        path = triangle(r, -1);
    } else if (shape == CROSS) {
        const double reach = CROSS_REACH * r;
        // Two separate open lines, which show only because outlines are stroked and never filled.
        path.moveTo(-reach, -reach);
        path.lineTo(reach, reach);
        path.moveTo(reach, -reach);
        path.lineTo(-reach, reach);
    } else if (shape == BARS_UPRIGHT || shape == BARS_LEVEL) {
        const double offset = BAR_OFFSET * r;
        const double reach = BAR_REACH * r;
        const bool upright = shape == BARS_UPRIGHT;
        // For r = 10 the two bars run 3.6 either side of the centre and reach from -9 to 9.
        for (const double at : { -offset, offset }) {
            path.moveTo(upright ? QPointF(at, -reach) : QPointF(-reach, at));
            path.lineTo(upright ? QPointF(at, reach) : QPointF(reach, at));
        }
    } else if (shape == STAR) {
        path = star(r);
    } else if (shape == LOZENGE) {
        path.moveTo(0, -r);
        path.lineTo(LOZENGE_WIDTH * r, 0);
        path.lineTo(0, r);
        path.lineTo(-LOZENGE_WIDTH * r, 0);
        path.closeSubpath();
    }
    return path;
}

} // namespace

Piece::Piece(QGraphicsItem *parent)
    : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

QString Piece::shapeOf(const QString &pieceType)
{
    static const std::array<QString, 10> own
        = { CIRCLE,       SQUARE,     TRIANGLE_UP, TRIANGLE_DOWN, CROSS,
            BARS_UPRIGHT, BARS_LEVEL, STAR,        LOZENGE,       DOT };
    // Synonyms are resolved first, so the rest of the class sees only main names.
    if (pieceType == QLatin1String("triangle1"))
        return TRIANGLE_UP;
    if (pieceType == QLatin1String("bar1"))
        return BARS_UPRIGHT;
    for (const QString &name : own) {
        if (pieceType == name)
            return name;
    }
    // An unknown or empty type falls back to the counter, so isSolid() is true for it too.
    return COUNTER;
}

bool Piece::isSolid(const QString &pieceType)
{
    return shapeOf(pieceType) == COUNTER;
}

void Piece::render(const QString &pieceType, quint32 color, double radius)
{
    // Has to precede the new _radius, from which boundingRect() is worked out.
    prepareGeometryChange();
    _thickness = radius * THICKNESS;
    _color = color;
    _radius = radius;
    _shapeName = shapeOf(pieceType);
    // Holds everything the drawing depends on, since pieces with equal looks share a picture;
    // anything new that alters the drawing must be added. Seventeen digits tell any two different
    // radii apart. A circle in 0xFF8000 at 12.5 reads "piece circle ff8000 12.5".
    _look = QStringLiteral("piece %1 %2 %3")
                .arg(_shapeName)
                .arg(color & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
                .arg(radius, 0, 'g', 17);

    // The whole disc takes hits whatever the shape, so the gaps between the bars or the arms of a
    // cross belong to the piece too.
    _touchDisc = QPainterPath();
    _touchDisc.addEllipse(QPointF(0, 0), radius, radius);
    // Every layer is reset because render() may be called again with another shape: the builders
    // set only what they need, and addEllipse() would add to an old path.
    _hasShadow = false;
    _fill = QPainterPath();
    _fillBrush = Qt::NoBrush;
    _stroke = QPainterPath();
    _strokePen = Qt::NoPen;
    _hasHighlight = false;

    const QColor shade = colorOf(color);
    if (_shapeName == COUNTER)
        buildCounter(shade);
    else if (_shapeName == DOT)
        buildDot(shade);
    else
        buildOutline(_shapeName, shade);
    update();
}

void Piece::buildCounter(const QColor &color)
{
    _hasShadow = true;
    _fill.addEllipse(QPointF(0, 0), _radius, _radius);
    _fillBrush = color;
    _hasHighlight = true;
}

void Piece::buildOutline(const QString &shape, const QColor &color)
{
    _stroke = outline(shape, _radius);
    // Half the pen's width lies outside the path, so a line end with its round cap reaches a sixth
    // of the radius further.
    _strokePen = QPen(color, _thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Piece::buildDot(const QColor &color)
{
    _fill.addEllipse(QPointF(0, 0), DOT_RADIUS * _radius, DOT_RADIUS * _radius);
    _fillBrush = color;
    // Width 0 is a cosmetic hairline: one device pixel at every zoom.
    _stroke = _fill;
    _strokePen = QPen(Qt::black, 0);
}

QRectF Piece::boundingRect() const
{
    // One box serves all shapes, although only the counter has a shadow.
    const double half = PieceShading::extent(_radius);
    return QRectF(-half, -half, 2 * half, 2 * half);
}

QPainterPath Piece::shape() const
{
    return _touchDisc;
}

void Piece::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (_radius <= 0)
        return;
    LookCache::paint(*painter, _look, boundingRect(), [this](QPainter &onto) { paintShape(onto); });
}

void Piece::paintShape(QPainter &painter) const
{
    if (_radius <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The order is the stacking: shadow beneath, then fill and stroke, with the highlight over the
    // counter's colour. The dot alone has both a fill and a stroke.
    if (_hasShadow)
        PieceShading::paintShadow(painter, _radius);
    if (!_fill.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(_fillBrush);
        painter.drawPath(_fill);
    }
    if (!_stroke.isEmpty()) {
        painter.setPen(_strokePen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(_stroke);
    }
    if (_hasHighlight)
        PieceShading::paintHighlight(painter, _radius);
    painter.restore();
}

} // namespace pitchnote::graphics
