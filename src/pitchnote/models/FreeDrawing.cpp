#include "pitchnote/models/FreeDrawing.h"

#include "pitchnote/graphics/PngEncoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>

#include <zlib.h>

namespace pitchnote::models {

namespace {

const QByteArray SIGNATURE("\x89PNG\r\n\x1a\n", 8);

bool isBlank(char character)
{
    return character == '\n' || character == ' ' || character == '\r' || character == '\t'
        || character == '\v' || character == '\f';
}

// The text without white space; documents break it into lines.
QByteArray withoutBlanks(QByteArrayView text)
{
    QByteArray kept;
    kept.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !isBlank(text[at]))
            continue;
        kept.append(text.sliced(from, at - from));
        from = at + 1;
    }
    return kept;
}

std::optional<QByteArray> decoded(const QByteArray &base64)
{
    QByteArray::FromBase64Result result = QByteArray::fromBase64Encoding(
        base64, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.isEmpty())
        return std::nullopt;
    return std::move(result.decoded);
}

// Each character's value in the standard alphabet, or what else it is.
constexpr uchar BLANK = 64;
constexpr uchar PAD = 65;
constexpr uchar OTHER = 66;
constexpr std::array<uchar, 256> ALPHABET = [] {
    std::array<uchar, 256> table {};
    table.fill(OTHER);
    const char *letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (uchar value = 0; value < 64; ++value)
        table[uchar(letters[value])] = value;
    for (const char blank : { '\n', ' ', '\r', '\t', '\v', '\f' })
        table[uchar(blank)] = BLANK;
    table[uchar('=')] = PAD;
    return table;
}();

// The text without white space and its bytes, in one pass, when it is whole groups of the
// standard alphabet with at most two "=" at the end: the documents' own form. Any other text is
// left to Qt's decoder (false), whose answer on it is the rule; on these both agree.
bool decodePlain(QByteArrayView text, QByteArray &base64, QByteArray &bytes)
{
    base64.resize(text.size());
    bytes.resize(text.size() / 4 * 3 + 3);
    const auto *at = reinterpret_cast<const uchar *>(text.data());
    const uchar *end = at + text.size();
    char *kept = base64.data();
    auto *out = reinterpret_cast<uchar *>(bytes.data());
    quint32 group = 0;
    int count = 0;
    int pads = 0;
    while (at < end) {
        if (count == 0 && pads == 0) {
            // Lines of the documents hold whole groups: most of the text goes four at a time.
            while (end - at >= 4) {
                const quint32 a = ALPHABET[at[0]];
                const quint32 b = ALPHABET[at[1]];
                const quint32 c = ALPHABET[at[2]];
                const quint32 d = ALPHABET[at[3]];
                if ((a | b | c | d) >= 64)
                    break;
                std::memcpy(kept, at, 4);
                kept += 4;
                at += 4;
                const quint32 whole = (a << 18) | (b << 12) | (c << 6) | d;
                out[0] = uchar(whole >> 16);
                out[1] = uchar(whole >> 8);
                out[2] = uchar(whole);
                out += 3;
            }
            if (at == end)
                break;
        }
        const uchar character = *at++;
        const uchar value = ALPHABET[character];
        if (value == BLANK)
            continue;
        if (value == OTHER || (pads > 0 && value != PAD))
            return false;
        *kept++ = char(character);
        if (value == PAD) {
            ++pads;
            continue;
        }
        group = (group << 6) | value;
        if (++count == 4) {
            out[0] = uchar(group >> 16);
            out[1] = uchar(group >> 8);
            out[2] = uchar(group);
            out += 3;
            group = 0;
            count = 0;
        }
    }
    if (pads > 2 || (pads > 0 && count + pads != 4) || (pads == 0 && count != 0))
        return false;
    if (count == 2) {
        *out++ = uchar(group >> 4);
    } else if (count == 3) {
        *out++ = uchar(group >> 10);
        *out++ = uchar(group >> 2);
    }
    base64.truncate(kept - base64.constData());
    bytes.truncate(reinterpret_cast<char *>(out) - bytes.constData());
    return true;
}

// Whether the text is what encoding its bytes again gives: padded to whole groups of four, the
// unused bits of the last group clear.
bool isCanonical(const QByteArray &base64)
{
    if (base64.size() % 4 != 0 || base64.isEmpty())
        return false;
    const QByteArray last = base64.right(4);
    return QByteArray::fromBase64(last).toBase64() == last;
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
    QByteArray base64;
    QByteArray bytes;
    std::optional<QByteArray> png;
    if (decodePlain(text, base64, bytes)) {
        if (!bytes.isEmpty())
            png = std::move(bytes);
    } else {
        base64 = withoutBlanks(text);
        png = decoded(base64);
    }
    if (!png)
        return std::nullopt;
    const QSize size = wholePngSize(*png);
    if (!size.isValid() || size.isEmpty() || size.width() > largest.width()
        || size.height() > largest.height())
        return std::nullopt;
    if (!isCanonical(base64))
        base64 = png->toBase64();
    return base64;
}

QSize FreeDrawing::sizeOf(const QByteArray &base64)
{
    // The signature and the header chunk: 33 bytes, 44 characters.
    constexpr qsizetype HEADER_TEXT = 44;
    constexpr qsizetype HEADER_BYTES = 33;
    const QByteArray header = QByteArray::fromBase64(base64.left(HEADER_TEXT));
    if (header.size() < HEADER_BYTES || !header.startsWith(SIGNATURE)
        || header.mid(12, 4) != "IHDR")
        return {};
    const quint32 width = bigEndian(header.constData() + 16);
    const quint32 height = bigEndian(header.constData() + 20);
    if (width == 0 || height == 0 || width > quint32(MAX_PICTURE_SIDE)
        || height > quint32(MAX_PICTURE_SIDE))
        return {};
    return QSize(int(width), int(height));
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
    if (base64.isEmpty())
        return {};
    QByteArray lines(base64.size() + (base64.size() - 1) / BASE64_LINE, Qt::Uninitialized);
    char *out = lines.data();
    for (qsizetype at = 0; at < base64.size(); at += BASE64_LINE) {
        const qsizetype length = std::min<qsizetype>(BASE64_LINE, base64.size() - at);
        std::memcpy(out, base64.constData() + at, size_t(length));
        out += length;
        if (at + BASE64_LINE < base64.size())
            *out++ = '\n';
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
