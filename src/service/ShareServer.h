#pragma once

#include "service/ConnectionTally.h"
#include "service/DatabasePool.h"
#include "service/DecodeBudget.h"
#include "service/GalleryRoutes.h"
#include "service/HttpConnection.h"
#include "service/HttpListener.h"
#include "service/MetricsRoute.h"
#include "service/RateLimiter.h"
#include "service/RequestHandler.h"
#include "service/RequestLog.h"
#include "service/ServiceMetrics.h"
#include "service/ServiceOptions.h"
#include "service/ShareProtocol.h"

#include <boost/asio/io_context.hpp>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace pitchnote::service {

class BoardStore;

// The HTTP side: the app's requests posted to /books/, the gallery pages, a log line for each.
// A few threads drive every connection's events; the database work runs on a pool of its own.
class ShareServer : public RequestHandler
{
public:
    // Larger request bodies are refused (413) before they are read whole, unless the animations
    // allowed need more.
    static constexpr size_t MAX_BODY_BYTES = 8 * 1024 * 1024;
    static constexpr size_t PICTURE_ALLOWANCE_BYTES = 2 * 1024 * 1024;
    static size_t maxBodyBytes(qint64 animationBytes);

    ShareServer(const ServiceOptions &options, BoardStore &store);
    ~ShareServer() override;

    // The port now bound (the one chosen when 0 was asked for), or -1; the metrics' port
    // likewise when one was asked for.
    int bind();
    int bindMetrics();
    // False when the log file cannot be opened.
    bool openLog();
    // Serves until stop(); false when serving could not go on.
    bool run();
    // Lets the requests in progress finish, then run() returns. Safe from any thread.
    void stop();
    // After logrotate moved the file away.
    void reopenLog();

    void handle(HttpRequest request, Reply reply) override;

private:
    HttpAnswer share(const HttpRequest &request);
    static HttpAnswer protocolAnswer(ShareProtocol::Answer given);
    void submit(Reply reply, std::function<HttpAnswer()> work);
    static HttpAnswer withCommonHeaders(HttpAnswer answer);
    ServiceMetrics::Gauges gauges() const;
    std::vector<boost::asio::io_context *> loops() const;

    const ServiceOptions _options;
    HttpConnection::Limits _limits;
    RateLimiter _addLimit;
    DecodeBudget _decodeBudget;
    ShareProtocol _protocol;
    GalleryRoutes _gallery;
    RequestLog _log;
    ServiceMetrics _metrics;
    ConnectionTally _tally;
    ConnectionTally _metricsTally;
    std::atomic<int> _exchanges { 0 };
    DatabasePool _pool;
    // One event loop for each thread.
    std::vector<std::unique_ptr<boost::asio::io_context>> _loops;
    HttpListener _listener;
    MetricsRoute _metricsRoute;
    std::optional<HttpListener> _metricsListener;
};

} // namespace pitchnote::service
