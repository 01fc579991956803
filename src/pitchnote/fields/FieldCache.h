#pragma once

#include <QImage>
#include <QRect>
#include <QTransform>

#include <array>
#include <functional>
#include <optional>

class QPainter;

namespace pitchnote::fields {

// A drawing kept as pictures at device resolution. A picture is keyed on the painter's device
// transform without its whole-pixel shift, so moving by whole pixels or exposing another part of
// an already drawn area is a blit. Two pictures are kept, the least recently used one is
// replaced: drawing the board into a picture at another scale keeps the screen's picture. The
// owner drops pictures it no longer shows (dropAll, dropOffScreen): each one is a screenful.
// The screen's first sight of the drawing at a scale is drawn straight onto it, and its picture
// is made when the owner calls prepare, in the next idle moment, or at the next paint at that
// scale: the first frame waits for no picture and the screen still pays for one screenful only.
class FieldCache
{
public:
    // Draws the content in item coordinates.
    using Renderer = std::function<void(QPainter &painter)>;

    static constexpr int SLOT_COUNT = 2;
    // Larger pictures than this are not kept; the content is drawn straight to the device.
    static constexpr qint64 MAX_PIXELS = qint64(4096) * 4096;

    // Paints the part of `bounds` (item coordinates) that the painter can show.
    void paint(QPainter &painter, const QRectF &bounds, const QRectF &exposed,
               const Renderer &render);

    // Forgets every picture; the next paint draws again.
    void dropAll();
    // Keeps only the picture that a widget showed last: the screen's. Pictures drawn for an
    // export, or for an earlier scale of the screen, go.
    void dropOffScreen();
    bool hasOffScreen() const;
    // Makes the screen's picture that the last paint went without.
    bool hasPending() const { return _pending.has_value(); }
    void prepare(const Renderer &render);

    // How many pictures have been drawn so far, and how many are kept now.
    int renderCount() const { return _renderCount; }
    int pictureCount() const;

private:
    struct Slot
    {
        QTransform key;
        QRect covered; // device pixels, relative to the whole-pixel shift
        QImage image;
        quint64 lastUse = 0;
        quint64 lastScreenUse = 0; // 0: never shown by a widget
    };

    struct Pending
    {
        QTransform key;
        QRect cover;
    };

    Slot &slotFor(const QTransform &key);
    const Slot *screenSlot() const;
    void dropScreenPictures();
    void renderInto(Slot &slot, const QTransform &key, const QRect &cover, const Renderer &render);

    std::array<Slot, SLOT_COUNT> _slots;
    std::optional<Pending> _pending;
    quint64 _useClock = 0;
    int _renderCount = 0;
};

} // namespace pitchnote::fields
