#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace pitchnote::service {

// One line for each answer: client address, method, path, action, status, the time since the
// request's first byte (the accept, for a connection's first request), bytes in and out. Never a
// form value, so neither the access code nor a document's text is ever written. On stderr, or
// appended to a file that reopen() opens again after a rotation. Lines are written in batches,
// at the latest a tenth of a second after the one before, and all of them when the log ends.
class RequestLog
{
public:
    struct Line
    {
        std::string_view client;
        std::string_view method;
        std::string_view path;
        const char *action = "-";
        int status = 0;
        double milliseconds = 0;
        size_t bytesIn = 0;
        size_t bytesOut = 0;
    };

    // An empty file name logs to stderr.
    explicit RequestLog(std::string file);
    ~RequestLog();
    RequestLog(const RequestLog &) = delete;
    RequestLog &operator=(const RequestLog &) = delete;

    // False when the file cannot be opened; the old one, if any, stays in use.
    bool reopen();
    void write(const Line &line);

    // Control characters and anything outside printable ASCII become "?", so a crafted path
    // cannot forge a line of its own.
    static std::string_view printable(std::string_view text, char *buffer, size_t capacity);

private:
    // With the lock held.
    void flush();

    const std::string _file;
    std::mutex _mutex;
    std::FILE *_out = stderr;
    std::string _pending;
    std::chrono::steady_clock::time_point _flushed;
};

} // namespace pitchnote::service
