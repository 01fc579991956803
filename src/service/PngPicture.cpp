#include "service/PngPicture.h"

#include "service/DecodeBudget.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cstring>

namespace pitchnote::service {

namespace {

constexpr char SIGNATURE[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype SIGNATURE_BYTES = 8;
constexpr quint32 HEADER_DATA_BYTES = 13;
// Length and type before a chunk's data, its checksum after it.
constexpr qsizetype CHUNK_FRAME_BYTES = 12;
constexpr quint32 LARGEST_CHUNK = 0x7fffffff;
// Whatever the PNG holds, it is decoded to at most four bytes a pixel.
constexpr qint64 BYTES_PER_PIXEL = 4;

quint32 bigEndian32(QByteArrayView bytes, qsizetype at)
{
    quint32 value = 0;
    for (qsizetype index = at; index < at + 4; ++index)
        value = (value << 8) | static_cast<unsigned char>(bytes[index]);
    return value;
}

bool hasType(QByteArrayView bytes, qsizetype chunk, const char *type)
{
    return std::memcmp(bytes.data() + chunk + 4, type, 4) == 0;
}

} // namespace

QSize PngPicture::headerSize(QByteArrayView bytes)
{
    if (bytes.size() < SIGNATURE_BYTES + CHUNK_FRAME_BYTES + qsizetype(HEADER_DATA_BYTES)
        || std::memcmp(bytes.data(), SIGNATURE, SIGNATURE_BYTES) != 0
        || bigEndian32(bytes, SIGNATURE_BYTES) != HEADER_DATA_BYTES
        || !hasType(bytes, SIGNATURE_BYTES, "IHDR"))
        return {};
    const quint32 width = bigEndian32(bytes, SIGNATURE_BYTES + 8);
    const quint32 height = bigEndian32(bytes, SIGNATURE_BYTES + 12);
    if (width == 0 || height == 0 || width > LARGEST_CHUNK || height > LARGEST_CHUNK)
        return {};
    return QSize(int(width), int(height));
}

PngPicture::Verdict PngPicture::check(QByteArrayView bytes, DecodeBudget &budget)
{
    const QSize size = headerSize(bytes);
    if (!size.isValid() || size.width() > MAX_SIDE || size.height() > MAX_SIDE)
        return Verdict::Refused;
    if (!chunksEndAtMarker(bytes))
        return Verdict::Refused;
    const qint64 pixelBytes = qint64(size.width()) * size.height() * BYTES_PER_PIXEL;
    const DecodeBudget::Share share(budget, pixelBytes);
    if (!share)
        return Verdict::Busy;
    QByteArray copy = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // What the header promised and no more: the decoder may not allocate beyond it.
    reader.setAllocationLimit(int(pixelBytes / (1024 * 1024)) + 1);
    QImage image;
    return reader.read(&image) && image.size() == size ? Verdict::Accepted : Verdict::Refused;
}

bool PngPicture::chunksEndAtMarker(QByteArrayView bytes)
{
    qsizetype chunk = SIGNATURE_BYTES;
    while (bytes.size() - chunk >= CHUNK_FRAME_BYTES) {
        const quint32 length = bigEndian32(bytes, chunk);
        if (length > LARGEST_CHUNK || qsizetype(length) > bytes.size() - chunk - CHUNK_FRAME_BYTES)
            return false;
        const qsizetype next = chunk + CHUNK_FRAME_BYTES + qsizetype(length);
        if (hasType(bytes, chunk, "IEND"))
            return next == bytes.size();
        chunk = next;
    }
    return false;
}

} // namespace pitchnote::service
