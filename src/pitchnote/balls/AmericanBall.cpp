/*
 * Builds the almond-shaped ball from child sprites in blur groups, plus laces that the item paints
 * itself. The constructor creates the children once; render empties them, redraws them at
 * multiples of the radius and rebuilds the lace path. Painting and bounds then work from that path
 * and its width, while the hit shape comes from the body sprite's mask.
 */
#include "pitchnote/balls/AmericanBall.h"

#include "pitchnote/graphics/AlmondSprite.h"
#include "pitchnote/graphics/BlurGroup.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

namespace pitchnote::balls {

namespace {

using graphics::AlmondSprite;
using graphics::BlurGroup;

constexpr double LACE_LENGTH = 2.5;
constexpr double STITCH_SPACING = 1.5;
constexpr double LACE_THICKNESS = 0.5;

} // namespace

AmericanBall::AmericanBall(QGraphicsItem *parent)
    : BallBase(parent)
    , _shadowBlur(new BlurGroup(this))
    , _shadow(new AlmondSprite(nullptr, _shadowBlur->inner()))
    , _bodyContent(new BlurGroup)
    , _edge(new AlmondSprite(nullptr, _bodyContent->inner()))
    , _centre(new AlmondSprite(nullptr, _bodyContent->inner()))
    , _body(new AlmondSprite(_bodyContent, this))
    , _highlightBlur(new BlurGroup(this))
    , _highlight(new AlmondSprite(nullptr, _highlightBlur->inner()))
{
    // Shadow and body lie under the laces that the ball paints itself; the sheen lies above.
    _shadowBlur->setFlag(ItemStacksBehindParent);
    _body->setFlag(ItemStacksBehindParent);
}

void AmericanBall::render(double radius)
{
    // Must come before the laces change, because boundingRect is computed from them and the scene
    // has to drop the old area first.
    prepareGeometryChange();
    _radius = radius;
    _shadow->clear();
    _edge->clear();
    _centre->clear();
    _body->clear();
    _highlight->clear();
    _laces = QPainterPath();
    // The children are already cleared here, so a zero or negative radius leaves an empty ball,
    // and paint stops at the empty lace path.
    if (radius <= 0) {
        update();
        return;
    }

    // The body's own colour plays no part: it shows its content cut to the almond.
    _body->draw(0, 1, BODY_SIZE * radius, TILT);
    _edge->draw(EDGE_COLOR, 1, EDGE_SIZE * radius, TILT);
    _centre->setPos(CENTRE_SHIFT * radius, CENTRE_SHIFT * radius);
    _centre->draw(CENTRE_COLOR, 1, CENTRE_SIZE * radius, TILT);
    _bodyContent->setBlur(BODY_BLUR * radius, BODY_BLUR * radius);

    _highlight->setPos(HIGHLIGHT_SHIFT * radius, HIGHLIGHT_SHIFT * radius);
    _highlight->draw(0xFFFFFF, HIGHLIGHT_ALPHA, HIGHLIGHT_SIZE * radius, TILT);
    _highlightBlur->setBlur(HIGHLIGHT_BLUR * radius, HIGHLIGHT_BLUR * radius);

    const double p = LACE_STEP * radius;
    QPainterPath laces;
    laces.moveTo(-LACE_LENGTH * p, 0);
    laces.lineTo(LACE_LENGTH * p, 0);
    for (const double x : { -STITCH_SPACING * p, 0.0, STITCH_SPACING * p }) {
        laces.moveTo(x, -p);
        laces.lineTo(x, p);
    }
    // QTransform applies the last call first: the laces turn about the origin, then move straight
    // up by a tenth of the radius. Swapping the calls would move them along the tilted axis.
    QTransform place;
    place.translate(0, LACE_SHIFT * radius);
    place.rotate(TILT);
    _laces = place.map(laces);
    _laceWidth = LACE_THICKNESS * p;

    _shadow->setPos(SHADOW_SHIFT * radius, SHADOW_SHIFT * radius);
    _shadow->draw(0x000000, SHADOW_ALPHA, BODY_SIZE * radius, TILT);
    _shadowBlur->setBlur(SHADOW_BLUR * radius, SHADOW_BLUR * radius);
    update();
}

QRectF AmericanBall::boundingRect() const
{
    // Covers the laces alone, as child items report their own bounds. The stroke reaches half its
    // width beyond the path, so a full width leaves room for smoothed edges.
    return _laces.boundingRect().adjusted(-_laceWidth, -_laceWidth, _laceWidth, _laceWidth);
}

QPainterPath AmericanBall::shape() const
{
    return _body->mapToParent(_body->maskPath());
}

void AmericanBall::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (_laces.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Qt::white, _laceWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(_laces);
    painter->restore();
}

} // namespace pitchnote::balls
