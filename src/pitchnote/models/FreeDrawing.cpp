#include "pitchnote/models/FreeDrawing.h"

#include "pitchnote/graphics/PngEncoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cctype>

#include <zlib.h>

namespace pitchnote::models {

namespace {

std::optional<QByteArray> decoded(QByteArrayView text)
{
    QByteArray base64 = text.toByteArray();
    base64.removeIf([](char character) { return std::isspace(uchar(character)) != 0; });
    QByteArray::FromBase64Result result = QByteArray::fromBase64Encoding(
        base64, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.isEmpty())
        return std::nullopt;
    return std::move(result.decoded);
}

quint32 bigEndian(const char *bytes)
{
    const auto *at = reinterpret_cast<const uchar *>(bytes);
    return (quint32(at[0]) << 24) | (quint32(at[1]) << 16) | (quint32(at[2]) << 8) | quint32(at[3]);
}

// The size a PNG's header gives, when the file is whole: the signature, then chunks that each
// fit and match their checksum, the header first, at least one block of pixels, and the end.
// Walking the chunks costs a checksum, not a decode.
QSize wholePngSize(const QByteArray &png)
{
    static const QByteArray SIGNATURE("\x89PNG\r\n\x1a\n", 8);
    constexpr qsizetype CHUNK_FRAME = 12; // length, type, checksum
    constexpr quint32 HEADER_LENGTH = 13;
    if (!png.startsWith(SIGNATURE))
        return {};
    QSize size;
    bool pixels = false;
    qsizetype at = SIGNATURE.size();
    while (png.size() - at >= CHUNK_FRAME) {
        const quint32 length = bigEndian(png.constData() + at);
        if (length > quint32(png.size() - at - CHUNK_FRAME))
            return {};
        const char *type = png.constData() + at + 4;
        const quint32 expected = bigEndian(type + 4 + length);
        if (crc32(0, reinterpret_cast<const Bytef *>(type), uInt(length + 4)) != expected)
            return {};
        const QByteArrayView name(type, 4);
        if (size.isEmpty() != (name == "IHDR"))
            return {};
        if (name == "IHDR") {
            if (length != HEADER_LENGTH)
                return {};
            const quint32 width = bigEndian(type + 4);
            const quint32 height = bigEndian(type + 8);
            if (width == 0 || height == 0 || width > quint32(FreeDrawing::MAX_PICTURE_SIDE)
                || height > quint32(FreeDrawing::MAX_PICTURE_SIDE))
                return {};
            size = QSize(int(width), int(height));
        } else if (name == "IDAT") {
            pixels = true;
        } else if (name == "IEND") {
            return pixels ? size : QSize();
        }
        at += CHUNK_FRAME + qsizetype(length);
    }
    return {};
}

} // namespace

std::optional<QByteArray> FreeDrawing::accepted(QByteArrayView text, const QSize &largest)
{
    const std::optional<QByteArray> png = decoded(text);
    if (!png)
        return std::nullopt;
    const QSize size = wholePngSize(*png);
    if (!size.isValid() || size.isEmpty() || size.width() > largest.width()
        || size.height() > largest.height())
        return std::nullopt;
    return png->toBase64();
}

QSize FreeDrawing::sizeOf(const QByteArray &base64)
{
    const std::optional<QByteArray> png = decoded(base64);
    return png ? wholePngSize(*png) : QSize();
}

QImage FreeDrawing::decode(const QByteArray &base64)
{
    const std::optional<QByteArray> png = decoded(base64);
    if (!png)
        return {};
    QBuffer buffer;
    buffer.setData(*png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    QImage picture;
    if (!reader.read(&picture))
        return {};
    // In place: a second field-sized copy would only be thrown away.
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    return picture;
}

QByteArray FreeDrawing::broken(const QByteArray &base64)
{
    QByteArray lines;
    lines.reserve(base64.size() + base64.size() / BASE64_LINE + 1);
    for (qsizetype at = 0; at < base64.size(); at += BASE64_LINE) {
        lines += QByteArrayView(base64).sliced(
            at, std::min<qsizetype>(BASE64_LINE, base64.size() - at));
        if (at + BASE64_LINE < base64.size())
            lines += '\n';
    }
    return lines;
}

QByteArray FreeDrawing::encode(const QImage &picture)
{
    return graphics::PngEncoder::encode(picture, false).toBase64();
}

QByteArray FreeDrawing::compose(std::span<const QByteArray> pictures, const QSize &size)
{
    QImage flat(size, QImage::Format_ARGB32_Premultiplied);
    if (flat.isNull())
        return {};
    flat.fill(Qt::transparent);
    {
        QPainter painter(&flat);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        for (const QByteArray &picture : pictures) {
            const QImage pixels = decode(picture);
            if (!pixels.isNull())
                painter.drawImage(QPointF(0, 0), pixels);
        }
    }
    return encode(flat);
}

} // namespace pitchnote::models
