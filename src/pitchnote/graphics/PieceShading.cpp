#include "pitchnote/graphics/PieceShading.h"

#include "pitchnote/graphics/Blur.h"

#include <QCache>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>

namespace pitchnote::graphics {

namespace {

// Radii are rounded to a quarter pixel: finer steps would not show, coarser ones would.
constexpr double KEY_STEPS = 4.0;
constexpr qsizetype CACHE_BYTES = 16 * 1024 * 1024;

QCache<int, QImage> &shadowCache()
{
    static QCache<int, QImage> cache(CACHE_BYTES);
    return cache;
}

int keyOf(double deviceRadius)
{
    return int(std::lround(deviceRadius * KEY_STEPS));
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

} // namespace

QImage PieceShading::shadowImage(double deviceRadius)
{
    const int key = keyOf(deviceRadius);
    if (const QImage *cached = shadowCache().object(key))
        return *cached;
    const QImage image = makeShadow(key / KEY_STEPS);
    shadowCache().insert(key, new QImage(image), qsizetype(image.sizeInBytes()));
    return image;
}

void PieceShading::clearShadowCache()
{
    shadowCache().clear();
}

void PieceShading::paintShadow(QPainter &painter, double radius)
{
    const double scale = deviceScale(painter);
    if (radius <= 0 || scale <= 0)
        return;
    const double deviceRadius = keyOf(radius * scale) / KEY_STEPS;
    if (deviceRadius <= 0)
        return;
    const QImage image = shadowImage(deviceRadius);
    // The picture's own radius is the rounded one; map it back onto the requested radius.
    const double unitsPerPixel = radius / deviceRadius;
    const QPointF centre(SHADOW_OFFSET * radius, SHADOW_OFFSET * radius);
    const QSizeF size(image.width() * unitsPerPixel, image.height() * unitsPerPixel);
    painter.drawImage(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), image);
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

double PieceShading::deviceScale(const QPainter &painter)
{
    return std::sqrt(std::abs(painter.deviceTransform().determinant()));
}

} // namespace pitchnote::graphics
