#include "pitchnote/graphics/PieceShading.h"

#include "pitchnote/graphics/Blur.h"
#include "pitchnote/graphics/DevicePixels.h"

#include <QCache>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <tuple>

namespace pitchnote::graphics {

namespace {

// Radii are rounded to a quarter pixel: finer steps would not show, coarser ones would.
constexpr double KEY_STEPS = 4.0;
constexpr qsizetype CACHE_BYTES = 16 * 1024 * 1024;

enum class Kind { Shadow, Highlight };

// The highlight's gradient box is cut to whole units, so its picture also depends on the radius
// in units; the shadow's does not.
struct Key
{
    Kind kind;
    int deviceRadius;
    int radius;
    friend bool operator==(const Key &a, const Key &b)
    {
        return std::tie(a.kind, a.deviceRadius, a.radius)
            == std::tie(b.kind, b.deviceRadius, b.radius);
    }
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, int(key.kind), key.deviceRadius, key.radius);
}

QCache<Key, QImage> &cache()
{
    static QCache<Key, QImage> pictures(CACHE_BYTES);
    return pictures;
}

int quarters(double value)
{
    return int(std::lround(value * KEY_STEPS));
}

QImage makeShadow(double deviceRadius)
{
    const double blur = PieceShading::SHADOW_BLUR * deviceRadius;
    const int half = int(std::ceil(deviceRadius)) + Blur::padding(blur);
    QImage image(2 * half, 2 * half, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(0, 0, 0, PieceShading::SHADOW_ALPHA));
        painter.drawEllipse(QPointF(half, half), deviceRadius, deviceRadius);
    }
    Blur::apply(image, blur, blur);
    return image;
}

QImage makeHighlight(double radius, double scale)
{
    const int half = int(std::ceil(PieceShading::HIGHLIGHT_RADIUS * radius * scale)) + 1;
    QImage image(2 * half, 2 * half, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(half, half);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PieceShading::highlightBrush(radius));
    painter.drawPath(PieceShading::highlightPath(radius));
    return image;
}

// Draws the kept picture of the kind, centred on `centre` (item units), making it if needed.
void paintKept(QPainter &painter, Kind kind, double radius, const QPointF &centre)
{
    const double scale = DevicePixels::scale(painter);
    const Key key { kind, quarters(radius * scale), quarters(radius) };
    if (radius <= 0 || key.deviceRadius <= 0)
        return;
    // The picture is made at the rounded radius; map it back onto the requested one.
    const double deviceRadius = key.deviceRadius / KEY_STEPS;
    QImage image;
    if (const QImage *kept = cache().object(key)) {
        image = *kept;
    } else {
        image = kind == Kind::Shadow ? makeShadow(deviceRadius)
                                     : makeHighlight(radius, deviceRadius / radius);
        // Pictures shared, not copied; one too large for the cache is drawn all the same.
        cache().insert(key, new QImage(image), image.sizeInBytes());
    }
    const double unitsPerPixel = radius / deviceRadius;
    const QSizeF size(image.width() * unitsPerPixel, image.height() * unitsPerPixel);
    DevicePixels::drawImage(
        painter, QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), image);
}

} // namespace

void PieceShading::paintShadow(QPainter &painter, double radius)
{
    paintKept(painter, Kind::Shadow, radius,
              QPointF(SHADOW_OFFSET * radius, SHADOW_OFFSET * radius));
}

void PieceShading::paintHighlight(QPainter &painter, double radius)
{
    paintKept(painter, Kind::Highlight, radius, QPointF(0, 0));
}

void PieceShading::clearCache()
{
    cache().clear();
}

QPainterPath PieceShading::highlightPath(double radius)
{
    QPainterPath path;
    const double r = HIGHLIGHT_RADIUS * radius;
    path.addEllipse(QPointF(0, 0), r, r);
    return path;
}

QBrush PieceShading::highlightBrush(double radius)
{
    // The gradient box is a square of whole units whose top-left corner sits on the disc's box.
    const double r = HIGHLIGHT_RADIUS * radius;
    const double side = std::floor(2 * r);
    const QPointF centre(-r + side / 2, -r + side / 2);
    const double turn = qDegreesToRadians(HIGHLIGHT_TURN);
    const QPointF axis(std::cos(turn), std::sin(turn));
    const QPointF focus = centre + HIGHLIGHT_FOCUS * (side / 2) * axis;
    QRadialGradient gradient(centre, side / 2, focus);
    gradient.setSpread(QGradient::PadSpread);
    gradient.setColorAt(HIGHLIGHT_INNER_RATIO / 255.0,
                        QColor::fromRgbF(1, 1, 1, HIGHLIGHT_INNER_ALPHA));
    gradient.setColorAt(1.0, QColor::fromRgbF(1, 1, 1, HIGHLIGHT_OUTER_ALPHA));
    return QBrush(gradient);
}

double PieceShading::extent(double radius)
{
    return radius * (1 + SHADOW_OFFSET + SHADOW_BLUR + 0.1) + 4;
}

} // namespace pitchnote::graphics
