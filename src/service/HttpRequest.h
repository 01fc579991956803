#pragma once

#include <chrono>
#include <string>

namespace pitchnote::service {

// One request as the routes see it: whole, its body decoded, with no HTTP library behind it.
struct HttpRequest
{
    std::string method;
    // The path without its query, and the query without its "?".
    std::string path;
    std::string query;
    std::string body;
    // The peer's address, or the one a trusted proxy forwarded.
    std::string clientAddress;
    std::string acceptLanguage;
    std::string ifNoneMatch;
    std::chrono::steady_clock::time_point started;

    // A query parameter's raw value; empty when it is missing.
    std::string parameter(const std::string &name) const;
};

} // namespace pitchnote::service
