#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pitchnote::service {

// What a route answers; the HTTP layer adds the headers every answer carries.
struct HttpAnswer
{
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // For the log and the metrics: a known action's name or the route's, never client text.
    const char *action = "-";
    const char *route = "other";
};

} // namespace pitchnote::service
