#pragma once

#include "service/HttpAnswer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace pitchnote::service {

class ConnectionTally;
class RequestHandler;
class RequestLog;
class ServiceMetrics;

// One client connection, driven by events: nothing holds a thread while it waits. Its request's
// headers must come within a deadline of the accept (or of the first byte of a later request),
// its body within another, and a kept-alive connection that stays idle is closed. Headers too
// large are refused with 431; a declared body too large with 413 before any of it is read.
class HttpConnection : public std::enable_shared_from_this<HttpConnection>
{
public:
    struct Limits
    {
        std::chrono::seconds header { 10 };
        std::chrono::seconds body { 30 };
        std::chrono::seconds idle { 5 };
        size_t maxBody = 0;
        // Only a connection from this address may name the client in X-Forwarded-For.
        std::string trustedProxy;
    };

    struct Context
    {
        const Limits &limits;
        RequestHandler &handler;
        ConnectionTally &tally;
        RequestLog &log;
        ServiceMetrics &metrics;
        // Requests read and not yet answered, so that a stop can wait for them.
        std::atomic<int> &exchanges;
    };

    static constexpr size_t MAX_HEADER_BYTES = 8 * 1024;

    HttpConnection(boost::asio::ip::tcp::socket socket, std::string peer, Context context);
    ~HttpConnection();
    HttpConnection(const HttpConnection &) = delete;
    HttpConnection &operator=(const HttpConnection &) = delete;

    void start();

private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    void readHeader();
    void onHeader(boost::beast::error_code error, size_t bytes);
    void onBody(boost::beast::error_code error, size_t bytes);
    void waitForNextRequest();
    void dispatch();
    void send(HttpAnswer answer, bool close);
    void onSent(boost::beast::error_code error, bool close);
    // Answers and closes; the rest of what the client sends is never read as a request.
    void refuse(int status);
    void drainThenClose();
    void drainSome();
    void close();
    void finishExchange();
    double millisecondsSinceStart() const;

    boost::beast::tcp_stream _stream;
    const std::string _peer;
    Context _context;
    boost::beast::flat_buffer _buffer;
    std::optional<Parser> _parser;
    boost::beast::http::response<boost::beast::http::string_body> _response;
    std::array<char, 16 * 1024> _discard {};
    std::string _client;
    std::string _method;
    std::string _path;
    bool _keepAlive = false;
    bool _answering = false;
    size_t _bytesIn = 0;
    size_t _drained = 0;
    std::chrono::steady_clock::time_point _started;
    const std::string _idleHint;
    boost::asio::steady_timer _idle;
    bool _givenUp = false;
};

} // namespace pitchnote::service
