#pragma once

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace pitchnote::service {

// Counters for GET /metrics, in the Prometheus text form: requests by route and status, a
// latency histogram, and what the caller reads at the time (open connections, pool, database).
class ServiceMetrics
{
public:
    struct Gauges
    {
        int openConnections = 0;
        int poolQueued = 0;
        unsigned long long poolWaits = 0;
        unsigned long long databaseErrors = 0;
        unsigned long long refusedConnections = 0;
    };

    void countRequest(const char *route, int status, double seconds);
    std::string text(const Gauges &gauges) const;

private:
    static constexpr std::array<double, 12> BUCKETS
        = { 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1.0, 2.5, 10.0 };

    mutable std::mutex _mutex;
    // Routes are the names of constants, never client text: views of them stay valid.
    std::map<std::pair<std::string_view, int>, unsigned long long> _requests;
    std::array<unsigned long long, BUCKETS.size() + 1> _buckets {};
    double _secondsSum = 0;
    unsigned long long _count = 0;
};

} // namespace pitchnote::service
