#include "service/HttpListener.h"

#include "service/ConnectionTally.h"

#include <boost/asio/post.hpp>

#include <memory>

namespace pitchnote::service {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Out of file descriptors: accepting again at once would only spin.
constexpr std::chrono::milliseconds ACCEPT_PAUSE { 100 };

} // namespace

HttpListener::HttpListener(std::vector<asio::io_context *> loops, HttpConnection::Context context)
    : _loops(std::move(loops))
    , _context(context)
    , _acceptor(*_loops.front())
    , _pause(*_loops.front())
{
}

int HttpListener::bind(const std::string &host, int port)
{
    boost::system::error_code error;
    const asio::ip::address address = asio::ip::make_address(host, error);
    if (error)
        return -1;
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    _acceptor.open(endpoint.protocol(), error);
    if (!error)
        _acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error)
        _acceptor.bind(endpoint, error);
    if (!error)
        _acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error)
        return -1;
    return _acceptor.local_endpoint().port();
}

void HttpListener::start()
{
    accept();
}

void HttpListener::stop()
{
    asio::post(_acceptor.get_executor(), [this] {
        boost::system::error_code ignored;
        _acceptor.close(ignored);
        _pause.cancel();
    });
}

void HttpListener::accept()
{
    // Each connection lives on one loop, run by one thread: its handlers never meet in parallel.
    asio::io_context &loop = *_loops[_next++ % _loops.size()];
    _acceptor.async_accept(loop, [this](boost::system::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted || !_acceptor.is_open())
            return;
        if (error) {
            _pause.expires_after(ACCEPT_PAUSE);
            _pause.async_wait([this](boost::system::error_code waited) {
                if (!waited)
                    accept();
            });
            return;
        }
        boost::system::error_code ignored;
        const tcp::endpoint peer = socket.remote_endpoint(ignored);
        std::string address = peer.address().is_v6() && peer.address().to_v6().is_v4_mapped()
            ? asio::ip::make_address_v4(asio::ip::v4_mapped, peer.address().to_v6()).to_string()
            : peer.address().to_string();
        if (!_context.tally.admit(address)) {
            ++_refused;
            socket.close(ignored);
        } else {
            // Answers go out whole as soon as written, never held for the client's ack.
            socket.set_option(tcp::no_delay(true), ignored);
            std::make_shared<HttpConnection>(std::move(socket), std::move(address), _context)
                ->start();
        }
        accept();
    });
}

} // namespace pitchnote::service
