#pragma once

#include <string_view>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace pitchnote::service {

// One line on stderr for each request: method, path, action, status, time and answer size.
// Never a form value, so neither the access code nor a document's text is ever written.
class RequestLog
{
public:
    RequestLog() = delete;

    // Each worker serves one request at a time, so what is noted belongs to that request.
    static void begin();
    static void noteAction(const char *action);
    static void write(const httplib::Request &request, const httplib::Response &response);

    // Control characters and anything outside printable ASCII become "?", so a crafted path
    // cannot forge a line of its own.
    static std::string_view printable(std::string_view text, char *buffer, size_t capacity);
};

} // namespace pitchnote::service
