/*
 * Keeps one rendering of an item for a given scale and orientation and blits it at the item's
 * current device position. Printers, recorded output, slanted turns and oversized drawings bypass
 * the picture and call the renderer directly. Neither the bounds nor the renderer is compared with
 * the kept picture, so the owner must call drop() when either changes.
 */
#include "pitchnote/graphics/DevicePicture.h"

#include "pitchnote/graphics/DevicePixels.h"

#include <QPainter>

#include <cmath>

namespace pitchnote::graphics {

namespace {

// Transforms closer than this draw the same pixels.
constexpr double TURN_TOLERANCE = 1e-9;

bool sameTurn(const QTransform &a, const QTransform &b)
{
    return std::abs(a.m11() - b.m11()) < TURN_TOLERANCE
        && std::abs(a.m12() - b.m12()) < TURN_TOLERANCE
        && std::abs(a.m21() - b.m21()) < TURN_TOLERANCE
        && std::abs(a.m22() - b.m22()) < TURN_TOLERANCE;
}

bool isQuarterTurned(const QTransform &transform)
{
    if (transform.type() == QTransform::TxProject)
        return false;
    // A plain scale has m12 and m21 at zero, a 90 degree turn has m11 and m22 at zero; a 45 degree
    // turn has neither pair and is drawn directly.
    const bool straight = qFuzzyIsNull(transform.m12()) && qFuzzyIsNull(transform.m21());
    const bool quarter = qFuzzyIsNull(transform.m11()) && qFuzzyIsNull(transform.m22());
    return straight || quarter;
}

void drawDirect(QPainter &painter, const DevicePicture::Renderer &render)
{
    painter.save();
    render(painter);
    painter.restore();
}

} // namespace

void DevicePicture::paint(QPainter &painter, const QRectF &bounds, const Renderer &render)
{
    if (bounds.isEmpty())
        return;
    const QTransform device = painter.deviceTransform();
    if (!DevicePixels::isPixelDevice(painter) || !isQuarterTurned(device)) {
        drawDirect(painter, render);
        return;
    }
    // Without the shift, moving the item leaves this transform equal and the picture reusable.
    const QTransform turn(device.m11(), device.m12(), device.m21(), device.m22(), 0, 0);
    if (_image.isNull() || !sameTurn(turn, _turn)) {
        // Judged before it becomes whole pixels: huge bounds would not fit a QRect.
        const QRectF mapped = turn.mapRect(bounds);
        // Written as a negated comparison so that a NaN area also takes the direct path.
        if (!(mapped.width() * mapped.height() <= double(MAX_PIXELS))) {
            _image = QImage();
            drawDirect(painter, render);
            return;
        }
        const QRect covered = mapped.toAlignedRect();
        _image = QImage(covered.size(), QImage::Format_ARGB32_Premultiplied);
        _image.fill(Qt::transparent);
        QPainter onPicture(&_image);
        onPicture.setRenderHints(painter.renderHints());
        // Turns and scales first, then moves the covered area's corner to pixel (0, 0).
        onPicture.setTransform(turn * QTransform::fromTranslate(-covered.x(), -covered.y()));
        render(onPicture);
        onPicture.end();
        _turn = turn;
        _covered = covered;
    }
    // The item's origin snapped to the nearest device pixel.
    const QPointF origin = device.map(QPointF(0, 0));
    // An origin at (10.6, 20.2) snaps to (11, 20); with the covered area starting at (-3, -4), the
    // picture lands at (8, 16).
    const QPoint corner(int(std::lround(origin.x())), int(std::lround(origin.y())));
    if (!DevicePixels::blit(painter, corner + _covered.topLeft(), { { _image, QPoint(0, 0) } }))
        drawDirect(painter, render);
}

} // namespace pitchnote::graphics
