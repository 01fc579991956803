#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace pitchnote::service {

// At most a number of events a minute for each client address, counted over the last sixty
// seconds (a sliding window). One short lock per call, so a busy client never holds up another.
class RateLimiter
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int DEFAULT_PER_MINUTE = 30;
    static constexpr std::chrono::seconds WINDOW { 60 };

    // 0 lets everything through.
    explicit RateLimiter(int perMinute);

    // True, and the event counted, while the client is under its limit; a refused event is not
    // counted, so a client that waits gets its turn back.
    bool allow(const std::string &client, Clock::time_point now = Clock::now());

private:
    void forgetQuietClients(Clock::time_point now);

    const int _perMinute;
    std::mutex _mutex;
    std::unordered_map<std::string, std::deque<Clock::time_point>> _recent;
    int _callsSinceSweep = 0;
};

} // namespace pitchnote::service
