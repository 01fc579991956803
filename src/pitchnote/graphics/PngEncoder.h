#pragma once

#include <QByteArray>
#include <QImage>

namespace pitchnote::graphics {

// Writes PNG files fast: one cheap filter per row and deflate at its quickest level, with bands
// of rows compressed side by side on the processor's cores. The board's pictures are mostly
// grass noise or empty space, where stronger settings cost many times the time for a few percent
// of bytes; Qt's own writer also tries every filter on every row.
class PngEncoder
{
public:
    PngEncoder() = delete;

    // The zlib level: 1 is its fastest compression.
    static constexpr int LEVEL = 1;
    // Rows below this are not worth a thread of their own.
    static constexpr int ROWS_PER_BAND = 64;
    static constexpr int MAX_BANDS = 8;

    // Opaque pictures are written as RGB, the alpha ignored (premultiplied ones must then be
    // opaque indeed); others as RGBA with straight alpha.
    // A null picture gives no bytes.
    static QByteArray encode(const QImage &picture, bool opaque);
};

} // namespace pitchnote::graphics
