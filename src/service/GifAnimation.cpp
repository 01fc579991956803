#include "service/GifAnimation.h"

#include <cstring>

namespace pitchnote::service {

namespace {

constexpr qsizetype SIGNATURE_BYTES = 6;
// The signature, then the logical screen descriptor.
constexpr qsizetype HEADER_BYTES = SIGNATURE_BYTES + 7;
constexpr qsizetype IMAGE_DESCRIPTOR_BYTES = 10;
constexpr unsigned char EXTENSION = 0x21;
constexpr unsigned char IMAGE = 0x2c;
constexpr unsigned char TRAILER = 0x3b;
constexpr unsigned char COLOUR_TABLE_FLAG = 0x80;
// LZW codes are at most 12 bits wide, so their first width is at most 11.
constexpr unsigned char LARGEST_CODE_SIZE = 11;

unsigned byteAt(QByteArrayView bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes[at]);
}

unsigned littleEndian16(QByteArrayView bytes, qsizetype at)
{
    return byteAt(bytes, at) | (byteAt(bytes, at + 1) << 8);
}

// A colour table's bytes from the flags byte that announces it.
qsizetype colourTableBytes(unsigned flags)
{
    return (flags & COLOUR_TABLE_FLAG) ? 3 * (qsizetype(2) << (flags & 0x07)) : 0;
}

// Past a run of data sub-blocks and its terminator; -1 when it runs off the end.
qsizetype skipSubBlocks(QByteArrayView bytes, qsizetype at)
{
    while (at < bytes.size()) {
        const unsigned length = byteAt(bytes, at);
        ++at;
        if (length == 0)
            return at;
        at += length;
    }
    return -1;
}

} // namespace

QSize GifAnimation::screenSize(QByteArrayView bytes)
{
    if (bytes.size() < HEADER_BYTES
        || (std::memcmp(bytes.data(), "GIF87a", SIGNATURE_BYTES) != 0
            && std::memcmp(bytes.data(), "GIF89a", SIGNATURE_BYTES) != 0))
        return {};
    const int width = int(littleEndian16(bytes, SIGNATURE_BYTES));
    const int height = int(littleEndian16(bytes, SIGNATURE_BYTES + 2));
    if (width == 0 || height == 0)
        return {};
    return QSize(width, height);
}

GifAnimation::Verdict GifAnimation::check(QByteArrayView bytes, qint64 maxBytes)
{
    if (bytes.size() > maxBytes)
        return Verdict::TooLarge;
    const QSize screen = screenSize(bytes);
    if (!screen.isValid() || screen.width() > MAX_SIDE || screen.height() > MAX_SIDE)
        return Verdict::Refused;
    return blocksEndAtTrailer(bytes, screen) ? Verdict::Accepted : Verdict::Refused;
}

bool GifAnimation::blocksEndAtTrailer(QByteArrayView bytes, QSize screen)
{
    qsizetype at = HEADER_BYTES + colourTableBytes(byteAt(bytes, SIGNATURE_BYTES + 4));
    int frames = 0;
    while (at >= 0 && at < bytes.size()) {
        const unsigned introducer = byteAt(bytes, at);
        if (introducer == TRAILER)
            return frames > 0 && at + 1 == bytes.size();
        if (introducer == EXTENSION) {
            // The introducer, the label, then the extension's sub-blocks.
            at = at + 2 <= bytes.size() ? skipSubBlocks(bytes, at + 2) : -1;
            continue;
        }
        if (introducer != IMAGE || bytes.size() - at < IMAGE_DESCRIPTOR_BYTES + 1)
            return false;
        const unsigned left = littleEndian16(bytes, at + 1);
        const unsigned top = littleEndian16(bytes, at + 3);
        const unsigned width = littleEndian16(bytes, at + 5);
        const unsigned height = littleEndian16(bytes, at + 7);
        // A frame beyond the screen would make a browser hold more than the screen's pixels.
        if (width == 0 || height == 0 || left + width > unsigned(screen.width())
            || top + height > unsigned(screen.height()))
            return false;
        at += IMAGE_DESCRIPTOR_BYTES + colourTableBytes(byteAt(bytes, at + 9));
        if (at >= bytes.size() || byteAt(bytes, at) > LARGEST_CODE_SIZE)
            return false;
        at = skipSubBlocks(bytes, at + 1);
        ++frames;
    }
    return false;
}

} // namespace pitchnote::service
