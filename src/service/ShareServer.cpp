/*
 * Answers HTTP requests either at once from what is held in memory or through a pool that does the
 * database work. handle() sorts them by method and path; what memory cannot answer goes to
 * submit(), whose job calls share() or the gallery and then sends the reply. The connections'
 * events run on loops with one thread each, for as long as run() blocks. Ports are bound before
 * run(), and stop() must come from elsewhere, since run() returns only when the loops have been
 * stopped.
 */
#include "service/ShareServer.h"

#include "service/BoardStore.h"
#include "service/GalleryPages.h"

#include <boost/asio/executor_work_guard.hpp>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace pitchnote::service {

namespace {

constexpr int OK = 200;
constexpr int NOT_FOUND = 404;
constexpr int NOT_ALLOWED = 405;
constexpr int UNAVAILABLE = 503;
// A stop waits this long at most for the answers still being made.
constexpr auto STOP_LIMIT = std::chrono::seconds(10);
constexpr auto STOP_POLL = std::chrono::milliseconds(5);

// A count below 1, such as the default of 0 in ServiceOptions, still gives one loop, so the
// constructor may take front().
std::vector<std::unique_ptr<boost::asio::io_context>> makeLoops(int count)
{
    std::vector<std::unique_ptr<boost::asio::io_context>> loops;
    for (int index = 0; index < std::max(count, 1); ++index)
        // Each loop is run by one thread only.
        loops.push_back(std::make_unique<boost::asio::io_context>(1));
    return loops;
}

bool isRead(const std::string &method)
{
    return method == "GET";
}

} // namespace

// Members are built in the order the header declares them: _addLimit and _decodeBudget must stay
// above _protocol, which keeps references to them, and _loops above _listener, which is given its
// pointers.
ShareServer::ShareServer(const ServiceOptions &options, BoardStore &store)
    : _options(options)
    , _addLimit(options.rateLimit)
    , _protocol(store, AccessCode(options.code), _addLimit, _decodeBudget, options.animationBytes)
    , _gallery(store)
    , _log(options.logFile.toStdString())
    , _tally(options.clientConnections, options.trustedProxy.toStdString())
    , _metricsTally(0, {})
    , _pool(options.databaseConnections, store)
    , _loops(makeLoops(options.threads))
    , _listener(loops(), { _limits, *this, _tally, _log, _metrics, _exchanges })
    , _metricsRoute(_metrics, [this] { return gauges(); })
{
    _limits.header = std::chrono::seconds(options.headerSeconds);
    _limits.body = std::chrono::seconds(options.bodySeconds);
    _limits.idle = std::chrono::seconds(options.idleSeconds);
    _limits.maxBody = maxBodyBytes(options.animationBytes);
    _limits.trustedProxy = options.trustedProxy.toStdString();
    // Metrics run on the first loop alone and count in _metricsTally, so reading them adds nothing
    // to the open connections that gauges() reports.
    if (options.metricsPort >= 0)
        _metricsListener.emplace(std::vector<boost::asio::io_context *> { _loops.front().get() },
                                 HttpConnection::Context { _limits, _metricsRoute, _metricsTally,
                                                           _log, _metrics, _exchanges });
}

ShareServer::~ShareServer()
{
    // Members go in reverse order, so the listeners and loops would be destroyed before the pool.
    // Shutting it down first keeps its jobs, which use this object, from outliving them.
    _pool.shutdown();
}

// With animations of 4 MiB the sum is 6 + 2 = 8 MiB, just MAX_BODY_BYTES; a larger allowance
// raises the limit, so 10 MiB gives 15 + 2 = 17 MiB.
size_t ShareServer::maxBodyBytes(qint64 animationBytes)
{
    // An animation travels as form-encoded Base64 (under 1.5 times its bytes) beside a picture.
    return std::max(MAX_BODY_BYTES, size_t(animationBytes) / 2 * 3 + PICTURE_ALLOWANCE_BYTES);
}

int ShareServer::bind()
{
    return _listener.bind(_options.host.toStdString(), _options.port);
}

int ShareServer::bindMetrics()
{
    if (!_metricsListener)
        return -1;
    return _metricsListener->bind(_options.metricsHost.toStdString(), _options.metricsPort);
}

bool ShareServer::openLog()
{
    return _log.reopen();
}

void ShareServer::reopenLog()
{
    if (!_log.reopen())
        std::fprintf(stderr, "pitchnote-service: cannot open the log file %s\n",
                     qPrintable(_options.logFile));
}

std::vector<boost::asio::io_context *> ShareServer::loops() const
{
    std::vector<boost::asio::io_context *> pointers;
    for (const auto &loop : _loops)
        pointers.push_back(loop.get());
    return pointers;
}

bool ShareServer::run()
{
    _listener.start();
    if (_metricsListener)
        _metricsListener->start();
    std::vector<std::thread> threads;
    for (const auto &loop : _loops)
        threads.emplace_back([&loop] {
            // Without the guard, run() would return as soon as its loop had nothing pending, and
            // that thread would be gone for later connections.
            const auto work = boost::asio::make_work_guard(*loop);
            loop->run();
        });
    for (std::thread &thread : threads)
        thread.join();
    return true;
}

void ShareServer::stop()
{
    _listener.stop();
    if (_metricsListener)
        _metricsListener->stop();
    // What was read is answered: the pool finishes its queue, then the answers go out.
    _pool.shutdown();
    const auto giveUp = std::chrono::steady_clock::now() + STOP_LIMIT;
    // The loops must still be running here, because they send the answers the pool has just made.
    // Stopping them earlier would cut those off.
    while (_exchanges.load() > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(STOP_POLL);
    for (const auto &loop : _loops)
        loop->stop();
}

ServiceMetrics::Gauges ShareServer::gauges() const
{
    ServiceMetrics::Gauges gauges;
    gauges.openConnections = _tally.open();
    gauges.refusedConnections = _listener.refused();
    gauges.poolQueued = _pool.queued();
    gauges.poolWaits = _pool.waits();
    gauges.databaseErrors = BoardStore::errorCount();
    return gauges;
}

HttpAnswer ShareServer::withCommonHeaders(HttpAnswer answer)
{
    answer.headers.emplace_back("X-Content-Type-Options", "nosniff");
    answer.headers.emplace_back("Content-Security-Policy", GalleryPages::contentSecurityPolicy());
    return answer;
}

void ShareServer::handle(HttpRequest request, Reply reply)
{
    if (request.method == "POST") {
        if (!GalleryRoutes::isGalleryPath(request.path)) {
            HttpAnswer answer;
            answer.status = NOT_FOUND;
            return reply(withCommonHeaders(std::move(answer)));
        }
        // Answered on the calling thread, without waiting for the pool. A wrong code also yields
        // nothing here, so the refusal comes from share().
        if (std::optional<ShareProtocol::Answer> kept = _protocol.keptAnswer(request.body))
            return reply(withCommonHeaders(protocolAnswer(std::move(*kept))));
        // std::function needs a callable that can be copied; through the shared pointer, copying
        // the job never copies the body.
        auto shared = std::make_shared<HttpRequest>(std::move(request));
        return submit(std::move(reply), [this, shared] { return share(*shared); });
    }
    if (!isRead(request.method)) {
        HttpAnswer answer;
        answer.status = NOT_ALLOWED;
        answer.headers.emplace_back("Allow", "GET, POST");
        return reply(withCommonHeaders(std::move(answer)));
    }
    if (std::optional<HttpAnswer> kept = _gallery.kept(request))
        return reply(withCommonHeaders(std::move(*kept)));
    auto shared = std::make_shared<HttpRequest>(std::move(request));
    submit(std::move(reply), [this, shared] { return _gallery.answer(*shared); });
}

void ShareServer::submit(Reply reply, std::function<HttpAnswer()> work)
{
    // Both the job and the busy answer below need the reply. Had it been moved into the job,
    // nothing would be left to answer with when the pool does not take it.
    auto shared = std::make_shared<Reply>(std::move(reply));
    const bool queued
        = _pool.submit([shared, work = std::move(work)] { (*shared)(withCommonHeaders(work())); });
    if (queued)
        return;
    HttpAnswer busy;
    busy.status = UNAVAILABLE;
    busy.headers.emplace_back("Retry-After", "1");
    (*shared)(withCommonHeaders(std::move(busy)));
}

HttpAnswer ShareServer::share(const HttpRequest &request)
{
    ShareProtocol::Answer given = _protocol.answer(request.body, request.clientAddress);
    // A refused add carries the same action as a stored one, but only a stored one has a body, the
    // board's number. An attach has an empty body either way, so its status is looked at instead.
    if (ShareProtocol::isAdd(given) && !given.body.empty())
        _gallery.boardAdded();
    else if (ShareProtocol::isAttach(given) && given.status == OK)
        _gallery.boardChanged();
    return protocolAnswer(std::move(given));
}

HttpAnswer ShareServer::protocolAnswer(ShareProtocol::Answer given)
{
    HttpAnswer answer;
    answer.status = given.status;
    answer.contentType = std::move(given.contentType);
    answer.body = std::move(given.body);
    answer.action = given.action;
    answer.route = given.action;
    return answer;
}

} // namespace pitchnote::service
