#include "service/RequestLog.h"

#include <QDateTime>

#include <algorithm>

namespace pitchnote::service {

namespace {

constexpr size_t LONGEST_PATH = 160;
constexpr size_t LONGEST_ADDRESS = 64;
constexpr size_t LONGEST_METHOD = 16;
constexpr size_t BATCH_BYTES = 64 * 1024;
constexpr auto FLUSH_EVERY = std::chrono::milliseconds(100);

} // namespace

RequestLog::RequestLog(std::string file)
    : _file(std::move(file))
{
    _pending.reserve(BATCH_BYTES);
}

RequestLog::~RequestLog()
{
    const std::lock_guard lock(_mutex);
    flush();
    if (_out != stderr)
        std::fclose(_out);
}

void RequestLog::flush()
{
    if (!_pending.empty())
        std::fwrite(_pending.data(), 1, _pending.size(), _out);
    std::fflush(_out);
    _pending.clear();
    _flushed = std::chrono::steady_clock::now();
}

bool RequestLog::reopen()
{
    if (_file.empty())
        return true;
    std::FILE *opened = std::fopen(_file.c_str(), "a");
    if (!opened)
        return false;
    const std::lock_guard lock(_mutex);
    flush();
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
    _pending.append(text, std::min(size_t(length), sizeof text - 1));
    if (_pending.size() >= BATCH_BYTES
        || std::chrono::steady_clock::now() - _flushed >= FLUSH_EVERY)
        flush();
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
