#pragma once

#include <QByteArrayView>
#include <QSize>
#include <QtGlobal>

namespace pitchnote::service {

// What the service accepts as a play's animation: a whole GIF of at most 4096 x 4096 pixels and
// a number of bytes. It is only served, never shown here, so its blocks are walked but its
// pixels never decoded.
class GifAnimation
{
public:
    GifAnimation() = delete;

    static constexpr int MAX_SIDE = 4096;
    // A three-step play at the app's size is about a third of a megabyte.
    static constexpr qint64 DEFAULT_MAX_BYTES = 4 * 1024 * 1024;

    // The logical screen its header gives; an invalid size for bytes that do not begin as a GIF
    // does.
    static QSize screenSize(QByteArrayView bytes);

    enum class Verdict { Accepted, Refused, TooLarge };

    // The byte count first, then the header and its screen, then the blocks: each frame inside
    // the screen, every block whole, the trailer last.
    static Verdict check(QByteArrayView bytes, qint64 maxBytes);

private:
    static bool blocksEndAtTrailer(QByteArrayView bytes, QSize screen);
};

} // namespace pitchnote::service
