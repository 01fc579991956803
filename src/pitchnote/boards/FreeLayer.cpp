#include "pitchnote/boards/FreeLayer.h"

#include "pitchnote/frames/FreeFrame.h"
#include "pitchnote/graphics/DevicePixels.h"

#include <QGraphicsScene>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

namespace pitchnote::boards {

namespace {

// Transforms closer than this draw the same pixels.
constexpr double KEY_TOLERANCE = 1e-6;

bool near(double a, double b)
{
    // The tolerance grows with the values but never falls below that for 1: offsets near 2000 may
    // differ by about 0.002, values near 0 by 0.000001.
    return std::abs(a - b) <= KEY_TOLERANCE * std::max({ 1.0, std::abs(a), std::abs(b) });
}

bool sameKey(const QTransform &a, const QTransform &b)
{
    return near(a.m11(), b.m11()) && near(a.m12(), b.m12()) && near(a.m21(), b.m21())
        && near(a.m22(), b.m22()) && near(a.dx(), b.dx()) && near(a.dy(), b.dy());
}

// A picture kept in device pixels only fits a device that the layer reaches unsheared and
// turned by quarter turns at most.
bool isAxisAligned(const QTransform &transform)
{
    if (transform.type() == QTransform::TxProject)
        return false;
    const bool straight = qFuzzyIsNull(transform.m12()) && qFuzzyIsNull(transform.m21());
    const bool quarterTurn = qFuzzyIsNull(transform.m11()) && qFuzzyIsNull(transform.m22());
    return straight || quarterTurn;
}

frames::FreeFrame *strokeOf(frames::FrameBase *frame)
{
    return dynamic_cast<frames::FreeFrame *>(frame);
}

void drawStrokeList(const QList<frames::FrameBase *> &strokes, QPainter &painter,
                    const QTransform &layerToDevice, const QRectF &area)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (frames::FrameBase *frame : strokes) {
        const frames::FreeFrame *stroke = strokeOf(frame);
        if (stroke && (area.isNull() || stroke->drawingRect().intersects(area)))
            stroke->drawStroke(painter, layerToDevice);
    }
}

// A band of rows of a picture, drawn into in place.
QImage band(QImage &picture, int top, int rows)
{
    return QImage(picture.bits() + qsizetype(top) * picture.bytesPerLine(), picture.width(), rows,
                  picture.bytesPerLine(), picture.format());
}

} // namespace

FreeLayer::FreeLayer(QString name, QGraphicsItem *parent)
    : FrameLayer(std::move(name), parent)
{
    // Unlike the other containers, this one paints: the strokes' group picture.
    setFlag(ItemHasNoContents, false);
    setFlag(ItemUsesExtendedStyleOption);
}

QImage FreeLayer::flatten(const QSize &size) const
{
    return flatten(frames(), size);
}

QImage FreeLayer::flatten(const QList<frames::FrameBase *> &strokes, const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    if (picture.isNull())
        return picture;
    QPainter painter(&picture);
    drawStrokeList(strokes, painter, QTransform(), QRectF());
    return picture;
}

void FreeLayer::drawStrokes(QPainter &painter, const QTransform &layerToDevice,
                            const QRectF &area) const
{
    drawStrokeList(frames(), painter, layerToDevice, area);
}

QTransform FreeLayer::layerToPicture() const
{
    // The key applies first, then the corner of the covered part is subtracted. If covered starts
    // at (10, 20), a point that the key maps to (15, 25) lands on picture pixel (5, 5).
    return _picture.key * QTransform::fromTranslate(-_picture.covered.x(), -_picture.covered.y());
}

void FreeLayer::redraw(const QTransform &key, const QRect &cover)
{
    if (_picture.image.size() != cover.size()) {
        // The old picture goes first: two screenfuls never live at once.
        _picture.image = QImage();
        _picture.image = QImage(cover.size(), QImage::Format_ARGB32_Premultiplied);
    }
    _picture.key = key;
    _picture.covered = cover;
    _stale = QRectF();
    // Every stroke, a stored picture's decoding done, draws from any thread after this.
    for (frames::FrameBase *frame : frames()) {
        if (const frames::FreeFrame *stroke = strokeOf(frame))
            stroke->finishDecoding();
    }
    // Bands of rows drawn side by side on the processor's cores: a whole screen of it is the
    // larger part of a load's first paint. A band is the picture moved by whole rows, so each
    // pixel comes out as it would in one piece.
    const int height = _picture.image.height();
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int count = std::clamp(height / ROWS_PER_BAND, 1, std::min(cores, MAX_BANDS));
    const auto drawBand = [this, height, count](int index) {
        const int top = height * index / count;
        QImage rows = band(_picture.image, top, height * (index + 1) / count - top);
        rows.fill(Qt::transparent);
        QPainter painter(&rows);
        drawStrokes(painter, layerToPicture() * QTransform::fromTranslate(0, -top));
    };
    {
        std::vector<std::jthread> workers;
        for (int index = 1; index < count; ++index)
            workers.emplace_back(drawBand, index);
        drawBand(0);
    }
    ++_redrawCount;
}

void FreeLayer::redrawStale()
{
    // The stale area is rounded outwards to whole pixels and mapped back to layer units below.
    // Strokes that touch just the rounded edge are then drawn again too; otherwise their pixels
    // would be cleared and stay missing.
    const QRect pixels = layerToPicture().mapRect(_stale).toAlignedRect()
        & QRect(QPoint(0, 0), _picture.image.size());
    // Only the strokes that reach into the stale area are drawn again, within it.
    const QRectF area = layerToPicture().inverted().mapRect(QRectF(pixels));
    _stale = QRectF();
    if (pixels.isEmpty())
        return;
    QPainter painter(&_picture.image);
    painter.setClipRect(pixels);
    // Source mode replaces pixels with transparency; in the default mode a transparent fill would
    // change nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(pixels, Qt::transparent);
    drawStrokes(painter, layerToPicture(), area);
    ++_redrawCount;
}

void FreeLayer::markStale(const QRectF &area)
{
    // Without a kept picture the next paint that needs one draws it whole, so there is nothing to
    // mark.
    if (!_picture.image.isNull())
        _stale |= area;
}

bool FreeLayer::drawsOnTop(const frames::FreeFrame &stroke) const
{
    return !_picture.image.isNull() && !isEmpty() && frames().last() == &stroke;
}

void FreeLayer::strokeAdded(frames::FreeFrame &stroke)
{
    ++_revision;
    if (!stroke.hasDrawing())
        return;
    // The reach is set first because the layer has an empty bounding rectangle until it holds
    // drawing.
    setReach(true);
    // Back on top (redo, an undone clear): drawing it over the others is their whole group.
    if (drawsOnTop(stroke)) {
        QPainter painter(&_picture.image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        stroke.drawStroke(painter, layerToPicture());
    } else {
        markStale(stroke.drawingRect());
    }
    update(stroke.drawingRect());
}

void FreeLayer::strokeRemoved(frames::FreeFrame &stroke)
{
    ++_revision;
    if (!stroke.hasDrawing())
        return;
    markStale(stroke.drawingRect());
    update(stroke.drawingRect());
    // anyDrawing scans the layer's list, so the stroke must have left it by now. takeAt removes
    // the item from the list before calling notifyRemoved.
    if (!anyDrawing()) {
        forget();
        setReach(false);
    }
}

void FreeLayer::strokeGrew(frames::FreeFrame &stroke)
{
    ++_revision;
    setReach(true);
    // On top, the new piece can be added without touching the rest. Below other strokes, those
    // have to be blended over it again, so the piece's area goes stale instead.
    if (drawsOnTop(stroke)) {
        QPainter painter(&_picture.image);
        painter.setRenderHint(QPainter::Antialiasing);
        stroke.drawLastPiece(painter, layerToPicture());
    } else {
        markStale(stroke.lastPieceRect());
    }
    update(stroke.lastPieceRect());
}

void FreeLayer::strokeChanged(frames::FreeFrame &stroke)
{
    ++_revision;
    setReach(anyDrawing());
    markStale(stroke.drawingRect());
    update(stroke.drawingRect());
}

void FreeLayer::boardLaidOut()
{
    // A reach that is not empty already tells that there is drawing, so the strokes need no scan;
    // the call just maps the scene's new rectangle.
    setReach(!_reach.isEmpty());
}

bool FreeLayer::anyDrawing() const
{
    return std::any_of(frames().begin(), frames().end(), [](frames::FrameBase *frame) {
        const frames::FreeFrame *stroke = strokeOf(frame);
        return stroke && stroke->hasDrawing();
    });
}

void FreeLayer::forget()
{
    _picture = Picture();
    _stale = QRectF();
}

void FreeLayer::setReach(bool drawing)
{
    QRectF reach;
    if (drawing && scene())
        reach = mapRectFromScene(scene()->sceneRect());
    if (reach == _reach)
        return;
    // Qt requires this call before the bounding rectangle changes, or the scene's index would keep
    // the old one.
    prepareGeometryChange();
    _reach = reach;
}

QRectF FreeLayer::boundingRect() const
{
    return _reach;
}

void FreeLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (_reach.isEmpty())
        return;
    const QRectF exposed = option ? option->exposedRect : _reach;
    const QTransform toDevice = painter->deviceTransform();
    bool invertible = false;
    const QTransform worldInverse = painter->worldTransform().inverted(&invertible);
    if (!graphics::DevicePixels::isPixelDevice(*painter) || !isAxisAligned(toDevice)
        || !invertible) {
        paintDirect(*painter, exposed);
        return;
    }
    // The device's own area in pixels: between the world and the pixels may lie the pixel
    // ratio and a widget's place in its window's backing store.
    const QPaintDevice *device = painter->device();
    const QRect devicePixels = (worldInverse * toDevice)
                                   .mapRect(QRectF(0, 0, device->width(), device->height()))
                                   .toAlignedRect();
    // Moving by whole pixels, or painting a part of the screen into a picture of its own
    // (the drag's still pictures), blits from the same picture.
    const QPoint shift(int(std::floor(toDevice.dx() + KEY_TOLERANCE)),
                       int(std::floor(toDevice.dy() + KEY_TOLERANCE)));
    // The key keeps just the fraction of the offset: at 120.25 the shift is 120 and the key holds
    // 0.25, and after scrolling to 135.25 the key is the same, so the picture is reused. The
    // tolerance makes 119.9999999 count as 120, not 119, which would otherwise change the key by
    // almost a whole pixel.
    const QTransform key = toDevice * QTransform::fromTranslate(-shift.x(), -shift.y());
    const QRect cover = key.mapRect(_reach).toAlignedRect() & devicePixels.translated(-shift);
    QRect needed = cover & key.mapRect(exposed).toAlignedRect();
    if (painter->hasClipping())
        needed &= key.mapRect(painter->clipBoundingRect()).toAlignedRect();
    if (needed.isEmpty())
        return;
    // The product is taken in 64 bits so that a huge cover cannot overflow before it is compared.
    if (qint64(cover.width()) * cover.height() > MAX_PIXELS) {
        paintDirect(*painter, exposed);
        return;
    }
    // The kept picture need not match the new cover, just contain the needed part. A full redraw
    // also clears the stale area, so one of the two branches is enough.
    if (_picture.image.isNull() || !sameKey(_picture.key, key)
        || !_picture.covered.contains(needed))
        redraw(key, cover);
    else if (!_stale.isEmpty())
        redrawStale();

    // The needed part of the picture, read in place.
    const QRect source = needed.translated(-_picture.covered.topLeft());
    const QImage &image = _picture.image;
    // This image wraps the picture's memory without copying it, so the picture must not change
    // while it is in use. At 4 bytes a pixel and 400 bytes a line, a source at (10, 2) starts at
    // byte 2 * 400 + 10 * 4 = 840.
    const QImage part(image.constBits() + qsizetype(source.y()) * image.bytesPerLine()
                          + qsizetype(source.x()) * (image.depth() / 8),
                      source.width(), source.height(), image.bytesPerLine(), image.format());
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    // Pixels are to be copied one to one, so smoothing is off for the blit and the caller's
    // setting is put back afterwards.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    const bool blitted
        = graphics::DevicePixels::blit(*painter, needed.topLeft() + shift, { { part, QPoint() } });
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    if (!blitted)
        paintDirect(*painter, exposed);
}

void FreeLayer::paintDirect(QPainter &painter, const QRectF &exposed) const
{
    const QRectF area = exposed & _reach;
    if (area.isEmpty())
        return;
    // The group needs a picture of its own to blend in; at the device's resolution, within
    // the limit.
    double scale = std::max(graphics::DevicePixels::scale(painter), KEY_TOLERANCE);
    const double pixels = area.width() * area.height() * scale * scale;
    // The root spreads the reduction over both sides: 8192 by 8192 pixels is four times the limit,
    // so the scale is halved and the picture becomes 4096 by 4096.
    if (pixels > double(MAX_PIXELS))
        scale *= std::sqrt(double(MAX_PIXELS) / pixels);
    const QSize size(std::max(1, int(std::ceil(area.width() * scale))),
                     std::max(1, int(std::ceil(area.height() * scale))));
    QImage group(size, QImage::Format_ARGB32_Premultiplied);
    group.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the group is drawn as an image.
        QPainter onto(&group);
        drawStrokes(onto,
                    QTransform::fromTranslate(-area.x(), -area.y())
                        * QTransform::fromScale(scale, scale));
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, group);
    painter.restore();
}

QVariant FreeLayer::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // A hidden layer keeps no picture: it is a screenful of memory.
    if (change == ItemVisibleHasChanged && !value.toBool())
        forget();
    // The reach is mapped from the scene's rectangle, so it must be worked out again on entering
    // or leaving a scene.
    if (change == ItemSceneHasChanged)
        setReach(anyDrawing());
    return FrameLayer::itemChange(change, value);
}

} // namespace pitchnote::boards
