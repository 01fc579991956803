#include "pitchnote/fields/FieldCache.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pitchnote::fields {

namespace {

// Transforms closer than this draw the same pixels.
constexpr double KEY_TOLERANCE = 1e-6;

bool isAxisAligned(const QTransform &transform)
{
    if (transform.type() == QTransform::TxProject)
        return false;
    const bool straight = qFuzzyIsNull(transform.m12()) && qFuzzyIsNull(transform.m21());
    const bool quarterTurn = qFuzzyIsNull(transform.m11()) && qFuzzyIsNull(transform.m22());
    return straight || quarterTurn;
}

bool near(double a, double b)
{
    return std::abs(a - b) <= KEY_TOLERANCE * std::max({ 1.0, std::abs(a), std::abs(b) });
}

bool sameKey(const QTransform &a, const QTransform &b)
{
    return near(a.m11(), b.m11()) && near(a.m12(), b.m12()) && near(a.m21(), b.m21())
        && near(a.m22(), b.m22()) && near(a.dx(), b.dx()) && near(a.dy(), b.dy());
}

// Only pixel devices gain from a picture; vector devices get the drawing itself.
bool isPixelDevice(const QPaintDevice &device)
{
    switch (device.devType()) {
    case QInternal::Image:
    case QInternal::Pixmap:
    case QInternal::Widget:
        return true;
    default:
        return false;
    }
}

// The device's area in the pixels the painter reaches. A widget painted into its window's backing
// store sits at an offset there, which the painter's device transform includes.
QRect pixelRect(const QPaintDevice &device, const QTransform &baseToPixels)
{
    return baseToPixels.mapRect(QRectF(0, 0, device.width(), device.height())).toAlignedRect();
}

// A transparent picture whose memory comes cleared: a screenful is mapped fresh from the system,
// already zero, so it is not written twice (cleared, then covered by the field).
QImage clearedImage(QSize size)
{
    const qsizetype bytesPerLine = qsizetype(size.width()) * int(sizeof(QRgb));
    void *bits = std::calloc(size_t(bytesPerLine) * size_t(size.height()), 1);
    if (!bits)
        return {};
    return QImage(
        static_cast<uchar *>(bits), size.width(), size.height(), bytesPerLine,
        QImage::Format_ARGB32_Premultiplied, [](void *data) { std::free(data); }, bits);
}

void drawDirect(QPainter &painter, const FieldCache::Renderer &render)
{
    painter.save();
    render(painter);
    painter.restore();
}

// Copies part of a picture made at device resolution onto the device pixel for pixel, its
// top-left corner at `at` (device pixels). The world transform undoes exactly what lies between
// it and the pixels (pixel ratio, backing-store offset), so the copy is an unscaled, whole-pixel
// blit; with smooth pixmap transforms left on, Qt would send it down its resampling path, which
// draws the same pixels at several times the cost.
void copyToDevice(QPainter &painter, QPoint at, const QImage &image, const QRect &source)
{
    painter.save();
    painter.resetTransform();
    painter.setWorldTransform(painter.deviceTransform().inverted());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(at, image, source);
    painter.restore();
}

} // namespace

void FieldCache::paint(QPainter &painter, const QRectF &bounds, const QRectF &exposed,
                       const Renderer &render)
{
    const QPaintDevice *device = painter.device();
    const QTransform toDevice = painter.deviceTransform();
    if (!device || !isPixelDevice(*device) || !isAxisAligned(toDevice)) {
        drawDirect(painter, render);
        return;
    }
    // What lies between the world transform and the pixels (device pixel ratio, redirection).
    bool invertible = false;
    const QTransform worldInverse = painter.worldTransform().inverted(&invertible);
    if (!invertible) {
        drawDirect(painter, render);
        return;
    }
    const QTransform baseToPixels = worldInverse * toDevice;
    if (!baseToPixels.isInvertible()) {
        drawDirect(painter, render);
        return;
    }

    const QPoint shift(int(std::floor(toDevice.dx() + KEY_TOLERANCE)),
                       int(std::floor(toDevice.dy() + KEY_TOLERANCE)));
    const QTransform key = toDevice * QTransform::fromTranslate(-shift.x(), -shift.y());

    const QRect cover
        = key.mapRect(bounds).toAlignedRect() & pixelRect(*device, baseToPixels).translated(-shift);
    QRect needed = cover;
    if (!exposed.isEmpty())
        needed &= key.mapRect(exposed).toAlignedRect();
    if (painter.hasClipping())
        needed &= key.mapRect(painter.clipBoundingRect()).toAlignedRect();
    if (needed.isEmpty())
        return;
    if (qint64(cover.width()) * cover.height() > MAX_PIXELS) {
        drawDirect(painter, render);
        return;
    }

    const bool onScreen = device->devType() == QInternal::Widget;
    // A second frame, or a picture at the screen's scale (a still picture of the board during
    // a drag), copies the screen's own picture, which waited for no longer.
    if (_pending && sameKey(_pending->key, key))
        prepare(render);
    Slot &slot = slotFor(key);
    if (slot.image.isNull() || !sameKey(slot.key, key) || !slot.covered.contains(needed)) {
        // The screen shows one scale at a time: its earlier picture goes before the new one is
        // made, so that two screenfuls never live at once.
        if (onScreen) {
            dropScreenPictures();
            _pending = Pending { key, cover };
            drawDirect(painter, render);
            return;
        }
        renderInto(slot, key, cover, render);
    }
    if (slot.image.isNull()) {
        drawDirect(painter, render);
        return;
    }
    slot.lastUse = ++_useClock;
    if (onScreen)
        slot.lastScreenUse = slot.lastUse;

    copyToDevice(painter, needed.topLeft() + shift, slot.image,
                 needed.translated(-slot.covered.topLeft()));
}

void FieldCache::prepare(const Renderer &render)
{
    if (!_pending)
        return;
    const Pending pending = *_pending;
    _pending.reset();
    Slot &slot = slotFor(pending.key);
    if (slot.image.isNull() || !sameKey(slot.key, pending.key)
        || !slot.covered.contains(pending.cover))
        renderInto(slot, pending.key, pending.cover, render);
    if (slot.image.isNull())
        return;
    slot.lastUse = ++_useClock;
    slot.lastScreenUse = slot.lastUse;
}

void FieldCache::dropAll()
{
    for (Slot &slot : _slots)
        slot = Slot();
    _pending.reset();
}

void FieldCache::dropOffScreen()
{
    const Slot *screen = screenSlot();
    for (Slot &slot : _slots) {
        if (&slot != screen)
            slot = Slot();
    }
}

void FieldCache::dropScreenPictures()
{
    for (Slot &slot : _slots) {
        if (slot.lastScreenUse != 0)
            slot = Slot();
    }
}

bool FieldCache::hasOffScreen() const
{
    const Slot *screen = screenSlot();
    return std::any_of(_slots.begin(), _slots.end(), [screen](const Slot &slot) {
        return &slot != screen && !slot.image.isNull();
    });
}

int FieldCache::pictureCount() const
{
    return int(std::count_if(_slots.begin(), _slots.end(),
                             [](const Slot &slot) { return !slot.image.isNull(); }));
}

FieldCache::Slot &FieldCache::slotFor(const QTransform &key)
{
    for (Slot &slot : _slots) {
        if (!slot.image.isNull() && sameKey(slot.key, key))
            return slot;
    }
    return *std::min_element(_slots.begin(), _slots.end(),
                             [](const Slot &a, const Slot &b) { return a.lastUse < b.lastUse; });
}

const FieldCache::Slot *FieldCache::screenSlot() const
{
    const Slot *screen = nullptr;
    for (const Slot &slot : _slots) {
        if (slot.image.isNull() || slot.lastScreenUse == 0)
            continue;
        if (!screen || slot.lastScreenUse > screen->lastScreenUse)
            screen = &slot;
    }
    return screen;
}

void FieldCache::renderInto(Slot &slot, const QTransform &key, const QRect &cover,
                            const Renderer &render)
{
    // The old picture goes first: the new one is made in its place, not beside it.
    slot.image = QImage();
    slot.image = clearedImage(cover.size());
    if (slot.image.isNull())
        return;
    slot.key = key;
    slot.covered = cover;
    QPainter painter(&slot.image);
    painter.setTransform(key * QTransform::fromTranslate(-cover.x(), -cover.y()));
    render(painter);
    ++_renderCount;
}

} // namespace pitchnote::fields
