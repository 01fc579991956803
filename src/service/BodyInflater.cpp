#include "service/BodyInflater.h"

#include <zlib.h>

#include <array>

namespace pitchnote::service {

namespace {

// zlib's largest window, plus 32: a zlib or a gzip header, whichever the stream starts with.
constexpr int ANY_HEADER_WINDOW = 15 + 32;
constexpr size_t PIECE = 64 * 1024;

} // namespace

BodyInflater::Outcome BodyInflater::inflate(std::string_view compressed, size_t cap,
                                            std::string &inflated)
{
    z_stream stream {};
    if (inflateInit2(&stream, ANY_HEADER_WINDOW) != Z_OK)
        return Outcome::Broken;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.data()));
    stream.avail_in = uInt(compressed.size());
    std::array<char, PIECE> piece;
    Outcome outcome = Outcome::Broken;
    inflated.clear();
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef *>(piece.data());
        stream.avail_out = uInt(piece.size());
        const int result = ::inflate(&stream, Z_NO_FLUSH);
        const size_t produced = piece.size() - stream.avail_out;
        if (produced > cap - inflated.size()) {
            outcome = Outcome::TooLarge;
            break;
        }
        inflated.append(piece.data(), produced);
        if (result == Z_STREAM_END) {
            outcome = stream.avail_in == 0 ? Outcome::Inflated : Outcome::Broken;
            break;
        }
        if (result != Z_OK || (produced == 0 && stream.avail_in == 0))
            break;
    }
    inflateEnd(&stream);
    return outcome;
}

} // namespace pitchnote::service
