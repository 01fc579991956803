#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>
#include <span>

namespace pitchnote::models {

// The free drawing as a document holds it: a PNG picture of the whole free layer, as Base64.
class FreeDrawing
{
public:
    FreeDrawing() = delete;

    // A stored picture larger than this on either side is refused before it is decoded.
    static constexpr int MAX_PICTURE_SIDE = 8192;
    // Base64 text in documents is broken into lines of this many characters.
    static constexpr int BASE64_LINE = 76;

    // The picture's Base64 text as the board keeps it, without white space and in the standard
    // alphabet; nothing for text that is no whole PNG (a chunk cut short or damaged), an empty
    // one, or one that claims more than largest on a side. Only the chunks are walked: the
    // pixels wait until they are drawn, and a picture whose pixels do not decode shows nothing.
    static std::optional<QByteArray> accepted(QByteArrayView text, const QSize &largest);
    // The size the header of an accepted picture gives; an invalid size for text that begins
    // with no PNG header.
    static QSize sizeOf(const QByteArray &base64);
    // The pixels, premultiplied; a null picture for a PNG that does not decode.
    static QImage decode(const QByteArray &base64);
    // The text of a document's element: broken into lines.
    static QByteArray broken(const QByteArray &base64);
    // PNG with alpha as Base64; nothing for a null picture.
    static QByteArray encode(const QImage &picture);
    // The pictures drawn in order from the origin onto one transparent picture of that size, as
    // the free layer flattens its loaded pictures.
    static QByteArray compose(std::span<const QByteArray> pictures, const QSize &size);
};

} // namespace pitchnote::models
