#include "service/RequestLog.h"

#include <QDateTime>

#include <algorithm>

namespace pitchnote::service {

namespace {

constexpr size_t LONGEST_PATH = 160;
constexpr size_t LONGEST_ADDRESS = 64;
constexpr size_t LONGEST_METHOD = 16;

} // namespace

RequestLog::RequestLog(std::string file)
    : _file(std::move(file))
{
}

RequestLog::~RequestLog()
{
    if (_out != stderr)
        std::fclose(_out);
}

bool RequestLog::reopen()
{
    if (_file.empty())
        return true;
    std::FILE *opened = std::fopen(_file.c_str(), "a");
    if (!opened)
        return false;
    // Whole lines only: each goes out in one write.
    std::setvbuf(opened, nullptr, _IOLBF, 0);
    const std::lock_guard lock(_mutex);
    if (_out != stderr)
        std::fclose(_out);
    _out = opened;
    return true;
}

void RequestLog::write(const Line &line)
{
    char client[LONGEST_ADDRESS];
    char method[LONGEST_METHOD];
    char path[LONGEST_PATH];
    const std::string stamp
        = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    const std::string_view shownClient = printable(line.client, client, sizeof client);
    const std::string_view shownMethod = printable(line.method, method, sizeof method);
    const std::string_view shownPath = printable(line.path, path, sizeof path);
    char text[LONGEST_PATH + LONGEST_ADDRESS + 200];
    const int length = std::snprintf(
        text, sizeof text, "%s %.*s %.*s %.*s action=%s status=%d time=%.1fms size=%zu in=%zu\n",
        stamp.c_str(), int(shownClient.size()), shownClient.data(), int(shownMethod.size()),
        shownMethod.data(), int(shownPath.size()), shownPath.data(), line.action, line.status,
        line.milliseconds, line.bytesOut, line.bytesIn);
    if (length <= 0)
        return;
    const std::lock_guard lock(_mutex);
    std::fwrite(text, 1, std::min(size_t(length), sizeof text - 1), _out);
    std::fflush(_out);
}

std::string_view RequestLog::printable(std::string_view text, char *buffer, size_t capacity)
{
    const size_t length = std::min(text.size(), capacity);
    for (size_t index = 0; index < length; ++index) {
        const unsigned char character = static_cast<unsigned char>(text[index]);
        buffer[index] = character >= 0x21 && character < 0x7f ? char(character) : '?';
    }
    if (length == 0 && capacity > 0) {
        buffer[0] = '-';
        return std::string_view(buffer, 1);
    }
    return std::string_view(buffer, length);
}

} // namespace pitchnote::service
