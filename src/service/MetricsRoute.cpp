#include "service/MetricsRoute.h"

namespace pitchnote::service {

namespace {

constexpr int NOT_FOUND = 404;

} // namespace

MetricsRoute::MetricsRoute(ServiceMetrics &metrics, std::function<ServiceMetrics::Gauges()> gauges)
    : _metrics(metrics)
    , _gauges(std::move(gauges))
{
}

void MetricsRoute::handle(HttpRequest request, Reply reply)
{
    HttpAnswer answer;
    answer.route = "metrics";
    if (request.method != "GET" || request.path != "/metrics") {
        answer.status = NOT_FOUND;
        return reply(std::move(answer));
    }
    answer.contentType = "text/plain; version=0.0.4; charset=utf-8";
    answer.body = _metrics.text(_gauges());
    reply(std::move(answer));
}

} // namespace pitchnote::service
