#include "pitchnote/graphics/PngEncoder.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace pitchnote::graphics {

namespace {

constexpr char SIGNATURE[] = "\x89PNG\r\n\x1a\n";
constexpr quint8 RGB = 2;
constexpr quint8 RGBA = 6;
constexpr quint8 SUB_FILTER = 1;
// A zlib stream header for a 32 KB window at the fastest level.
constexpr quint8 ZLIB_HEADER[] = { 0x78, 0x01 };

void appendBigEndian(QByteArray &bytes, quint32 value)
{
    char data[4];
    qToBigEndian(value, data);
    bytes.append(data, 4);
}

// The length counts the data alone, while the CRC covers type and data, so start is taken after
// the length is written. With empty data, as for IEND, the CRC runs over the four type bytes.
void appendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    appendBigEndian(png, quint32(data.size()));
    const qsizetype start = png.size();
    png.append(type, 4);
    png.append(data);
    const auto *checked = reinterpret_cast<const Bytef *>(png.constData() + start);
    appendBigEndian(png, quint32(crc32(0, checked, uInt(png.size() - start))));
}

// One band of rows, filtered and deflated on its own; the bands join into one zlib stream.
struct Band
{
    int firstRow = 0;
    int rows = 0;
    bool last = false;
    QByteArray deflated;
    uLong adler = 1;
    bool ok = false;
};

// Rows are filtered and handed to zlib a few at a time: a band holds no copy of its pixels, and
// premultiplied ones are made straight a few rows at a time too.
constexpr int CHUNK_ROWS = 16;
constexpr qsizetype FIRST_OUTPUT_BYTES = 64 * 1024;

void filterRows(const QImage &rows, bool opaque, quint8 *out)
{
    const int width = rows.width();
    const int channels = opaque ? 3 : 4;
    for (int row = 0; row < rows.height(); ++row) {
        const auto *pixels = reinterpret_cast<const QRgb *>(rows.constScanLine(row));
        *out++ = SUB_FILTER;
        quint8 previous[4] = { 0, 0, 0, 0 };
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = pixels[x];
            const quint8 value[4] = { quint8(qRed(pixel)), quint8(qGreen(pixel)),
                                      quint8(qBlue(pixel)), quint8(qAlpha(pixel)) };
            for (int channel = 0; channel < channels; ++channel) {
                *out++ = quint8(value[channel] - previous[channel]);
                previous[channel] = value[channel];
            }
        }
    }
}

// Deflates what zlib is given, the output growing as it fills; zlib's last answer.
int deflateInto(z_stream &stream, QByteArray &out, int flush)
{
    int result = Z_OK;
    do {
        if (stream.avail_out == 0) {
            const qsizetype used = qsizetype(stream.total_out);
            out.resize(std::max(out.size() * 2, FIRST_OUTPUT_BYTES));
            stream.next_out = reinterpret_cast<Bytef *>(out.data()) + used;
            stream.avail_out = uInt(out.size() - used);
        }
        result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR)
            return result;
    } while (stream.avail_out == 0);
    return result;
}

void deflateBand(const QImage &picture, bool opaque, bool straighten, Band &band)
{
    z_stream stream {};
    // Raw deflate: the bands share one zlib header and one checksum.
    if (deflateInit2(&stream, PngEncoder::LEVEL, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY)
        != Z_OK)
        return;
    const qsizetype rowBytes = 1 + qsizetype(picture.width()) * (opaque ? 3 : 4);
    QByteArray filtered(rowBytes * CHUNK_ROWS, Qt::Uninitialized);
    bool ok = true;
    const int end = band.firstRow + band.rows;
    for (int row = band.firstRow; ok && row < end; row += CHUNK_ROWS) {
        const int count = std::min(CHUNK_ROWS, end - row);
        // The rows where they lie, read only.
        const QImage rows(picture.constScanLine(row), picture.width(), count,
                          picture.bytesPerLine(), picture.format());
        filterRows(straighten ? rows.convertToFormat(QImage::Format_ARGB32) : rows, opaque,
                   reinterpret_cast<quint8 *>(filtered.data()));
        const auto length = uInt(rowBytes * count);
        band.adler
            = adler32(band.adler, reinterpret_cast<const Bytef *>(filtered.constData()), length);
        stream.next_in = reinterpret_cast<Bytef *>(filtered.data());
        stream.avail_in = length;
        // A band that is not the last ends on a byte boundary, so the next one can follow it.
        const bool final = row + count >= end;
        const int flush = !final ? Z_NO_FLUSH : band.last ? Z_FINISH : Z_SYNC_FLUSH;
        const int result = deflateInto(stream, band.deflated, flush);
        ok = stream.avail_in == 0 && (flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK);
    }
    band.ok = ok;
    band.deflated.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
}

} // namespace

QByteArray PngEncoder::encode(const QImage &source, bool opaque)
{
    if (source.isNull())
        return {};
    // Four bytes a pixel in straight colour. An opaque premultiplied pixel is its straight self,
    // so the board's pictures are read where they lie instead of being copied.
    const QImage::Format format = source.format();
    // A translucent premultiplied one (the free drawing) is made straight a few rows at a time.
    const bool readable = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
    const bool straighten = !opaque && format == QImage::Format_ARGB32_Premultiplied;
    const QImage picture = readable
        ? source
        : source.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    const int height = picture.height();
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int count = std::clamp(height / ROWS_PER_BAND, 1, std::min(cores, MAX_BANDS));
    std::vector<Band> bands(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index) {
        Band &band = bands[size_t(index)];
        band.firstRow = int(qint64(height) * index / count);
        band.rows = int(qint64(height) * (index + 1) / count) - band.firstRow;
        band.last = index == count - 1;
    }
    {
        std::vector<std::jthread> workers;
        for (size_t index = 1; index < bands.size(); ++index)
            workers.emplace_back([&picture, opaque, straighten, &band = bands[index]] {
                deflateBand(picture, opaque, straighten, band);
            });
        deflateBand(picture, opaque, straighten, bands.front());
    }

    QByteArray data(reinterpret_cast<const char *>(ZLIB_HEADER), sizeof ZLIB_HEADER);
    uLong adler = 1;
    for (const Band &band : bands) {
        if (!band.ok)
            return {};
        data.append(band.deflated);
        const qsizetype length = (1 + qsizetype(picture.width()) * (opaque ? 3 : 4)) * band.rows;
        adler = adler32_combine(adler, band.adler, z_off_t(length));
    }
    appendBigEndian(data, quint32(adler));

    QByteArray header;
    appendBigEndian(header, quint32(picture.width()));
    appendBigEndian(header, quint32(height));
    header.append(char(8));
    header.append(char(opaque ? RGB : RGBA));
    header.append(3, char(0));

    QByteArray png(SIGNATURE, sizeof SIGNATURE - 1);
    png.reserve(data.size() + 64);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", data);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

} // namespace pitchnote::graphics
