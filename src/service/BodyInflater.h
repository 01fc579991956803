#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pitchnote::service {

// A request body sent compressed (Content-Encoding deflate or gzip), inflated no further than a
// cap: a few kilobytes on the wire may stand for gigabytes.
class BodyInflater
{
public:
    BodyInflater() = delete;

    enum class Outcome { Inflated, TooLarge, Broken };

    static Outcome inflate(std::string_view compressed, size_t cap, std::string &inflated);
};

} // namespace pitchnote::service
