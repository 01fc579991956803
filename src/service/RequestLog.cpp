#include "service/RequestLog.h"

#include <httplib.h>

#include <QDateTime>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace pitchnote::service {

namespace {

constexpr size_t LONGEST_PATH = 160;

struct Current
{
    std::chrono::steady_clock::time_point start;
    bool started = false;
    const char *action = "-";
};

thread_local Current current;
std::mutex writing;

} // namespace

void RequestLog::begin()
{
    current.start = std::chrono::steady_clock::now();
    current.started = true;
    current.action = "-";
}

void RequestLog::noteAction(const char *action)
{
    current.action = action;
}

void RequestLog::write(const httplib::Request &request, const httplib::Response &response)
{
    const double milliseconds = current.started
        ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now()
                                                    - current.start)
              .count()
        : 0.0;
    char method[16];
    char path[LONGEST_PATH];
    const std::string stamp
        = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    char line[LONGEST_PATH + 160];
    const int length = std::snprintf(
        line, sizeof line, "%s %.*s %.*s action=%s status=%d time=%.1fms size=%zu\n", stamp.c_str(),
        int(printable(request.method, method, sizeof method).size()), method,
        int(printable(request.path, path, sizeof path).size()), path, current.action,
        response.status, milliseconds, response.body.size());
    current = Current();
    if (length <= 0)
        return;
    const std::lock_guard lock(writing);
    std::fwrite(line, 1, std::min(size_t(length), sizeof line - 1), stderr);
}

std::string_view RequestLog::printable(std::string_view text, char *buffer, size_t capacity)
{
    const size_t length = std::min(text.size(), capacity);
    for (size_t index = 0; index < length; ++index) {
        const unsigned char character = static_cast<unsigned char>(text[index]);
        buffer[index] = character >= 0x21 && character < 0x7f ? char(character) : '?';
    }
    return std::string_view(buffer, length);
}

} // namespace pitchnote::service
