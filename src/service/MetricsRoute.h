#pragma once

#include "service/RequestHandler.h"
#include "service/ServiceMetrics.h"

#include <functional>

namespace pitchnote::service {

// GET /metrics, on a listen address of its own so that only the club's monitoring reaches it.
class MetricsRoute : public RequestHandler
{
public:
    MetricsRoute(ServiceMetrics &metrics, std::function<ServiceMetrics::Gauges()> gauges);

    void handle(HttpRequest request, Reply reply) override;

private:
    ServiceMetrics &_metrics;
    const std::function<ServiceMetrics::Gauges()> _gauges;
};

} // namespace pitchnote::service
