#pragma once

#include "service/HttpConnection.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <string>
#include <vector>

namespace pitchnote::service {

// Accepts connections on one address and hands each to an HttpConnection, unless its client
// address has too many open already: then it is closed at once.
class HttpListener
{
public:
    // Connections are spread over the given event loops, one after the other; accepting runs on
    // the first.
    HttpListener(std::vector<boost::asio::io_context *> loops, HttpConnection::Context context);

    // The port now bound (the one chosen when 0 was asked for), or -1.
    int bind(const std::string &host, int port);
    void start();
    // Stops accepting; connections open go on until they end.
    void stop();

    unsigned long long refused() const { return _refused.load(); }

private:
    void accept();

    const std::vector<boost::asio::io_context *> _loops;
    size_t _next = 0;
    HttpConnection::Context _context;
    boost::asio::ip::tcp::acceptor _acceptor;
    boost::asio::steady_timer _pause;
    std::atomic<unsigned long long> _refused { 0 };
};

} // namespace pitchnote::service
