#include "service/ShareServer.h"

#include "service/BoardStore.h"
#include "service/GalleryPages.h"
#include "service/RequestLog.h"
#include "service/WorkerPool.h"

namespace pitchnote::service {

namespace {

constexpr int BAD_REQUEST = 400;
constexpr int TOO_LARGE = 413;
// A client keeps its connection for this many requests, which spares a handshake per request.
constexpr size_t KEEP_ALIVE_REQUESTS = 100;
// An idle kept connection holds its worker this long, and a stop waits for it: keep it short.
constexpr time_t KEEP_ALIVE_SECONDS = 1;

} // namespace

ShareServer::ShareServer(const ServiceOptions &options, BoardStore &store)
    : _options(options)
    , _addLimit(options.rateLimit)
    , _protocol(store, AccessCode(options.code), _addLimit)
    , _gallery(store)
{
    _server.new_task_queue
        = [threads = options.threads, &store] { return new WorkerPool(threads, store); };
    _server.set_payload_max_length(MAX_BODY_BYTES);
    _server.set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    _server.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    // An answer goes out as headers and body: without this the second part waits for the
    // client's delayed acknowledgement, some 40 ms a request.
    _server.set_tcp_nodelay(true);
    _server.set_default_headers(
        { { "X-Content-Type-Options", "nosniff" },
          { "Content-Security-Policy", GalleryPages::contentSecurityPolicy() } });
    _server.set_pre_routing_handler([](const httplib::Request &, httplib::Response &) {
        RequestLog::begin();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    _server.set_logger(&RequestLog::write);
    _server.Post(
        R"(/books/?)",
        [this](const httplib::Request &request, httplib::Response &response,
               const httplib::ContentReader &reader) { share(request, response, reader); });
    _gallery.install(_server);
}

int ShareServer::bind()
{
    const std::string host = _options.host.toStdString();
    if (_options.port == 0)
        return _server.bind_to_any_port(host);
    return _server.bind_to_port(host, _options.port) ? _options.port : -1;
}

bool ShareServer::run()
{
    return _server.listen_after_bind();
}

void ShareServer::stop()
{
    _server.stop();
}

void ShareServer::share(const httplib::Request &request, httplib::Response &response,
                        const httplib::ContentReader &reader)
{
    // A chunked or compressed body carries no length to check first: count as it comes.
    std::string body;
    bool tooLarge = false;
    const bool whole = reader([&](const char *data, size_t length) {
        if (length > MAX_BODY_BYTES - body.size()) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (!whole || tooLarge) {
        response.status = tooLarge || response.status == TOO_LARGE ? TOO_LARGE : BAD_REQUEST;
        return;
    }
    ShareProtocol::Answer answer = _protocol.answer(body, request.remote_addr);
    RequestLog::noteAction(answer.action);
    response.status = answer.status;
    if (!answer.body.empty())
        response.set_content(std::move(answer.body), answer.contentType);
}

} // namespace pitchnote::service
