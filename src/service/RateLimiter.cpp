#include "service/RateLimiter.h"

namespace pitchnote::service {

namespace {

// Clients silent for a whole window are dropped now and then, so the table stays the size of
// the last minute's clients.
constexpr int SWEEP_EVERY = 1024;

void dropExpired(std::deque<RateLimiter::Clock::time_point> &times,
                 RateLimiter::Clock::time_point now)
{
    while (!times.empty() && now - times.front() >= RateLimiter::WINDOW)
        times.pop_front();
}

} // namespace

RateLimiter::RateLimiter(int perMinute)
    : _perMinute(perMinute)
{
}

bool RateLimiter::allow(const std::string &client, Clock::time_point now)
{
    if (_perMinute <= 0)
        return true;
    const std::lock_guard lock(_mutex);
    if (++_callsSinceSweep >= SWEEP_EVERY)
        forgetQuietClients(now);
    std::deque<Clock::time_point> &times = _recent[client];
    dropExpired(times, now);
    if (times.size() >= size_t(_perMinute))
        return false;
    times.push_back(now);
    return true;
}

void RateLimiter::forgetQuietClients(Clock::time_point now)
{
    _callsSinceSweep = 0;
    for (auto entry = _recent.begin(); entry != _recent.end();) {
        dropExpired(entry->second, now);
        entry = entry->second.empty() ? _recent.erase(entry) : std::next(entry);
    }
}

} // namespace pitchnote::service
