#include "service/ServiceMetrics.h"

#include <cstdio>

namespace pitchnote::service {

void ServiceMetrics::countRequest(const char *route, int status, double seconds)
{
    const std::lock_guard lock(_mutex);
    ++_requests[{ route, status }];
    size_t bucket = 0;
    while (bucket < BUCKETS.size() && seconds > BUCKETS[bucket])
        ++bucket;
    ++_buckets[bucket];
    _secondsSum += seconds;
    ++_count;
}

std::string ServiceMetrics::text(const Gauges &gauges) const
{
    std::string out;
    char line[256];
    const auto add = [&](const char *format, auto... values) {
        std::snprintf(line, sizeof line, format, values...);
        out += line;
    };
    const std::lock_guard lock(_mutex);
    out += "# HELP pitchnote_requests_total Requests answered, by route and status.\n"
           "# TYPE pitchnote_requests_total counter\n";
    for (const auto &[key, count] : _requests)
        add("pitchnote_requests_total{route=\"%.*s\",status=\"%d\"} %llu\n", int(key.first.size()),
            key.first.data(), key.second, count);
    out += "# HELP pitchnote_request_seconds Time from a request's first byte to its answer.\n"
           "# TYPE pitchnote_request_seconds histogram\n";
    unsigned long long cumulative = 0;
    for (size_t bucket = 0; bucket < BUCKETS.size(); ++bucket) {
        cumulative += _buckets[bucket];
        add("pitchnote_request_seconds_bucket{le=\"%g\"} %llu\n", BUCKETS[bucket], cumulative);
    }
    add("pitchnote_request_seconds_bucket{le=\"+Inf\"} %llu\n", _count);
    add("pitchnote_request_seconds_sum %.6f\n", _secondsSum);
    add("pitchnote_request_seconds_count %llu\n", _count);
    add("# HELP pitchnote_open_connections Client connections open now.\n"
        "# TYPE pitchnote_open_connections gauge\npitchnote_open_connections %d\n",
        gauges.openConnections);
    add("# HELP pitchnote_refused_connections_total Connections closed at once: their address "
        "had too many open.\n# TYPE pitchnote_refused_connections_total counter\n"
        "pitchnote_refused_connections_total %llu\n",
        gauges.refusedConnections);
    add("# HELP pitchnote_pool_queued Database tasks waiting for a connection now.\n"
        "# TYPE pitchnote_pool_queued gauge\npitchnote_pool_queued %d\n",
        gauges.poolQueued);
    add("# HELP pitchnote_pool_waits_total Database tasks that found every connection busy.\n"
        "# TYPE pitchnote_pool_waits_total counter\npitchnote_pool_waits_total %llu\n",
        gauges.poolWaits);
    add("# HELP pitchnote_database_errors_total Database statements that failed.\n"
        "# TYPE pitchnote_database_errors_total counter\npitchnote_database_errors_total %llu\n",
        gauges.databaseErrors);
    return out;
}

} // namespace pitchnote::service
