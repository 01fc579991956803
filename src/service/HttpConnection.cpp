/*
 * Serves one client's socket over HTTP/1.1, one request after another. The path runs from
 * readHeader() through onHeader(), onBody() when there is a body, dispatch() and the handler to
 * send() and onSent(), which either waits for the next request or drains and closes. Requests
 * turned down on the way go through refuse(), which uses the same send(). Each pending operation
 * holds a shared pointer to the connection, so it lives until the last callback is gone, and the
 * destructor then gives back what it held.
 */
#include "service/HttpConnection.h"

#include "service/BodyInflater.h"
#include "service/ConnectionTally.h"
#include "service/RequestHandler.h"
#include "service/RequestLog.h"
#include "service/ServiceMetrics.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>

namespace pitchnote::service {

namespace beast = boost::beast;
namespace http = beast::http;
namespace asio = boost::asio;

namespace {

constexpr int BAD_REQUEST = 400;
constexpr int TOO_LARGE = 413;
constexpr int UNSUPPORTED_ENCODING = 415;
constexpr int HEADERS_TOO_LARGE = 431;
// No read takes more than this from the socket: a refused body stays almost wholly unread.
constexpr size_t READ_BYTES = 16 * 1024;
// After a refusal the client may still be sending what it declared; it is read and dropped for
// a moment so that closing does not reset the connection before the client reads the answer.
constexpr std::chrono::seconds LINGER { 2 };
// The second bound on draining, beside the time: a fast sender is cut off after 16 MiB.
constexpr size_t LINGER_BYTES = 16 * 1024 * 1024;

// Coding names are compared without regard to case, so "GZIP" becomes "gzip". The lambda takes
// unsigned char because std::tolower is undefined for negative values.
std::string lowered(beast::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

// The client a trusted proxy names: the last address it appended to X-Forwarded-For.
std::string forwardedClient(beast::string_view forwarded)
{
    // From "a, b " this takes " b " and trims it to "b". Earlier entries may have been sent by the
    // client itself, so they are not used. An empty header gives an empty string.
    const size_t comma = forwarded.rfind(',');
    beast::string_view last
        = comma == beast::string_view::npos ? forwarded : forwarded.substr(comma + 1);
    while (!last.empty() && last.front() == ' ')
        last.remove_prefix(1);
    while (!last.empty() && last.back() == ' ')
        last.remove_suffix(1);
    return std::string(last);
}

} // namespace

// Takes no place in the tally itself, though the destructor releases one. With an idle limit of 30
// the hint sent to clients reads "timeout=30".
HttpConnection::HttpConnection(asio::ip::tcp::socket socket, std::string peer, Context context)
    : _stream(std::move(socket))
    , _peer(std::move(peer))
    , _context(context)
    , _buffer(READ_BYTES)
    , _client(_peer)
    , _started(std::chrono::steady_clock::now())
    , _idleHint("timeout=" + std::to_string(_context.limits.idle.count()))
    , _idle(_stream.get_executor())
{
}

// Covers an exchange whose answer was never sent, for instance when the handler drops its
// callback. The tally is released under _peer, not _client, which may hold a forwarded address.
HttpConnection::~HttpConnection()
{
    finishExchange();
    _context.tally.release(_peer);
}

// _answering makes this count down once for each dispatched request, whether onSent() or the
// destructor comes first. After a refusal it does nothing, as no exchange was counted.
void HttpConnection::finishExchange()
{
    if (!_answering)
        return;
    _answering = false;
    --_context.exchanges;
}

// Separate from the constructor because shared_from_this() needs a shared pointer to own the
// object already.
void HttpConnection::start()
{
    readHeader();
}

double HttpConnection::millisecondsSinceStart() const
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _started)
        .count();
}

// A parser reads one message only, so each request gets a new one. _buffer is kept, since it may
// already hold the start of this request. The "-" values are what the log shows if the request is
// refused before its header is understood.
void HttpConnection::readHeader()
{
    _parser.emplace();
    _parser->header_limit(MAX_HEADER_BYTES);
    _parser->body_limit(_context.limits.maxBody);
    _method = "-";
    _path = "-";
    _bytesIn = 0;
    _stream.expires_after(_context.limits.header);
    http::async_read_header(_stream, _buffer, *_parser,
                            [self = shared_from_this()](beast::error_code error, size_t bytes) {
                                self->onHeader(error, bytes);
                            });
}

void HttpConnection::onHeader(beast::error_code error, size_t bytes)
{
    _bytesIn += bytes;
    if (error == http::error::header_limit)
        return refuse(HEADERS_TOO_LARGE);
    // The parser itself can report a declared length over the limit once the header is complete;
    // the method and path are then known and can be logged.
    if (error && _parser->is_header_done() && error == http::error::body_limit) {
        _method = std::string(_parser->get().method_string());
        _path = std::string(_parser->get().target().substr(0, _parser->get().target().find('?')));
        return refuse(TOO_LARGE);
    }
    if (error == http::error::body_limit)
        return refuse(TOO_LARGE);
    // The client has gone, fell silent or the operation was cancelled, so the connection ends
    // without an answer. The end of the stream here is also how a client normally finishes.
    if (error == http::error::end_of_stream || error == beast::error::timeout
        || error == asio::error::connection_reset || error == asio::error::operation_aborted)
        return close();
    if (error)
        return refuse(BAD_REQUEST);
    const auto &message = _parser->get();
    _method = std::string(message.method_string());
    // Only the part before '?' is logged: "/books?page=2" becomes "/books". Without a '?' find()
    // gives npos and the whole target is taken.
    _path = std::string(message.target().substr(0, message.target().find('?')));
    // Refused from the header alone: nothing of a body too large is read.
    const auto declared = _parser->content_length();
    // A chunked body declares no length, so its size is caught by the parser's limit in onBody()
    // instead.
    if (declared && *declared > _context.limits.maxBody)
        return refuse(TOO_LARGE);
    // A request without a body is complete with its header, so there is nothing more to read.
    if (_parser->is_done())
        return dispatch();
    _stream.expires_after(_context.limits.body);
    http::async_read(_stream, _buffer, *_parser,
                     [self = shared_from_this()](beast::error_code read, size_t count) {
                         self->onBody(read, count);
                     });
}

void HttpConnection::onBody(beast::error_code error, size_t bytes)
{
    _bytesIn += bytes;
    if (error == http::error::body_limit)
        return refuse(TOO_LARGE);
    // Broken chunks still get an answer; with other errors the rest of the body is not coming, so
    // the connection just closes.
    if (error == http::error::bad_chunk || error == http::error::bad_chunk_extension)
        return refuse(BAD_REQUEST);
    if (error)
        return close();
    dispatch();
}

void HttpConnection::dispatch()
{
    auto &message = _parser->get();
    // Kept in a member because the parser is gone by the time the answer arrives.
    _keepAlive = message.keep_alive();
    HttpRequest request;
    request.method = _method;
    const beast::string_view target = message.target();
    const size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != beast::string_view::npos)
        request.query = std::string(target.substr(question + 1));
    request.acceptLanguage = std::string(message[http::field::accept_language]);
    request.ifNoneMatch = std::string(message[http::field::if_none_match]);
    request.started = _started;
    // Set anew for each request, since a proxy may carry several clients over one connection. The
    // header counts only when the peer is the configured proxy; from others it could name anyone.
    _client = _peer;
    if (!_context.limits.trustedProxy.empty() && _peer == _context.limits.trustedProxy) {
        const std::string forwarded = forwardedClient(message["X-Forwarded-For"]);
        if (!forwarded.empty())
            _client = forwarded;
    }
    request.clientAddress = _client;
    const std::string encoding = lowered(message[http::field::content_encoding]);
    if (encoding.empty() || encoding == "identity") {
        request.body = std::move(message.body());
    } else if (encoding == "deflate" || encoding == "gzip") {
        // A small compressed body can unpack to far more than was sent, so the limit the parser
        // applied is applied to the unpacked size too.
        switch (BodyInflater::inflate(message.body(), _context.limits.maxBody, request.body)) {
        case BodyInflater::Outcome::Inflated:
            break;
        case BodyInflater::Outcome::TooLarge:
            return refuse(TOO_LARGE);
        case BodyInflater::Outcome::Broken:
            return refuse(BAD_REQUEST);
        }
    } else {
        return refuse(UNSUPPORTED_ENCODING);
    }
    // Frees the message before the wait. message and target refer into the parser and must not be
    // used from here on.
    _parser.reset();
    // The answer may take the database's time; the connection waits for it without a deadline.
    _stream.expires_never();
    // Counted before the handler is called, because the answer may come back at once.
    ++_context.exchanges;
    _answering = true;
    auto self = shared_from_this();
    // The handler may answer from another thread; posting to the stream's executor brings the rest
    // back to where the connection's other steps run.
    _context.handler.handle(std::move(request), [self](HttpAnswer answer) {
        asio::post(self->_stream.get_executor(), [self, answer = std::move(answer)]() mutable {
            self->send(std::move(answer), !self->_keepAlive);
        });
    });
}

void HttpConnection::send(HttpAnswer answer, bool close)
{
    // A member, since the write goes on using it after send() returns. Clearing it drops the
    // headers of the previous answer.
    _response = {};
    _response.version(11);
    _response.result(unsigned(answer.status));
    if (!answer.contentType.empty())
        _response.set(http::field::content_type, answer.contentType);
    for (const auto &[name, value] : answer.headers)
        _response.set(name, value);
    _response.body() = std::move(answer.body);
    _response.keep_alive(!close);
    // Clients that read it give up an idle connection before the service does.
    if (!close)
        _response.set(http::field::keep_alive, _idleHint);
    // Sets the Content-Length from the body, so it has to follow the move of the body above.
    _response.prepare_payload();
    const double milliseconds = millisecondsSinceStart();
    // Logged before the write, so the time leaves out the sending, and the line is there even if
    // the client has gone.
    _context.log.write({ _client, _method, _path, answer.action, answer.status, milliseconds,
                         _bytesIn, _response.body().size() });
    _context.metrics.countRequest(answer.route, answer.status, milliseconds / 1000.0);
    // A client that does not read its answer loses the connection like one that does not send.
    _stream.expires_after(_context.limits.body);
    http::async_write(_stream, _response,
                      [self = shared_from_this(), close](beast::error_code error, size_t) {
                          self->onSent(error, close);
                      });
}

void HttpConnection::onSent(beast::error_code error, bool close)
{
    finishExchange();
    if (error)
        return this->close();
    if (close)
        return drainThenClose();
    waitForNextRequest();
}

void HttpConnection::waitForNextRequest()
{
    // The client may have sent its next request early, and those bytes are already here. Waiting
    // on the socket could then last until the idle limit with a request at hand. The clock
    // restarts so that the log times this request alone.
    if (_buffer.size() > 0) {
        _started = std::chrono::steady_clock::now();
        return readHeader();
    }
    // The idle end is an orderly one (our side shut, then what still comes is read and dropped),
    // never a reset: a request sent just as the service gives the connection up stays unread,
    // and the client, seeing the end before any answer, may safely send it again.
    _stream.expires_never();
    _idle.expires_after(_context.limits.idle);
    _idle.async_wait([self = shared_from_this()](beast::error_code error) {
        // Cancelled, because the read below finished first.
        if (error)
            return;
        self->_givenUp = true;
        beast::error_code ignored;
        self->_stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
        self->_stream.expires_after(LINGER);
    });
    _stream.async_read_some(_buffer.prepare(READ_BYTES),
                            [self = shared_from_this()](beast::error_code error, size_t bytes) {
                                self->_idle.cancel();
                                if (error)
                                    return self->close();
                                // These bytes begin the next request; the commit makes them
                                // visible to the parser, which reads the buffer before the socket.
                                self->_buffer.commit(bytes);
                                if (self->_givenUp) {
                                    self->_buffer.consume(self->_buffer.size());
                                    return self->drainSome();
                                }
                                self->_started = std::chrono::steady_clock::now();
                                self->readHeader();
                            });
}

// The body may be unread, and its bytes would pass for the next request, so the connection is
// never reused after a refusal.
void HttpConnection::refuse(int status)
{
    HttpAnswer answer;
    answer.status = status;
    _parser.reset();
    _keepAlive = false;
    send(std::move(answer), true);
}

void HttpConnection::drainThenClose()
{
    beast::error_code ignored;
    _stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    // Set once for the whole drain: drainSome() does not renew it, so a client that keeps sending
    // cannot extend it.
    _stream.expires_after(LINGER);
    drainSome();
}

// Each read overwrites _discard and only the byte count is kept. The client's own end, the
// deadline and other errors all finish the loop.
void HttpConnection::drainSome()
{
    _stream.async_read_some(asio::buffer(_discard),
                            [self = shared_from_this()](beast::error_code error, size_t bytes) {
                                self->_drained += bytes;
                                if (error || self->_drained > LINGER_BYTES)
                                    return self->close();
                                self->drainSome();
                            });
}

// Errors are ignored because the socket may already be shut or closed.
void HttpConnection::close()
{
    beast::error_code ignored;
    _stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    _stream.close();
}

} // namespace pitchnote::service
