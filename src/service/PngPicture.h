#pragma once

#include <QByteArrayView>
#include <QSize>

namespace pitchnote::service {

class DecodeBudget;

// What the service accepts as a board's picture: a whole PNG of at most 4096 x 4096 pixels.
class PngPicture
{
public:
    PngPicture() = delete;

    static constexpr int MAX_SIDE = 4096;

    // The size its header gives; an invalid size for bytes that do not begin as a PNG does.
    static QSize headerSize(QByteArrayView bytes);

    enum class Verdict { Accepted, Refused, Busy };

    // The header is read first, so an oversized picture is refused before anything is decoded;
    // then the chunks must run to the end marker and the pixels decode, within the memory their
    // size needs, taken from the budget (Busy when it has too little left).
    static Verdict check(QByteArrayView bytes, DecodeBudget &budget);

private:
    static bool chunksEndAtMarker(QByteArrayView bytes);
};

} // namespace pitchnote::service
