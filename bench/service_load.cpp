// Load client for the sharing service: N keep-alive connections, each sending M form posts of
// the app's protocol, timed one by one. Prints one RESULT line (throughput, p50, p99) that
// scripts/load.sh turns into its table. Loopback only: it refuses any other address.
//
//   service_load --url http://127.0.0.1:PORT/books/ --mode get|add|page|attach [--clients N]
//                [--requests M] [--document FILE | --document-bytes B] [--number K]
//                [--code CODE] [--label L] [--source ADDR]
//                [--picture FILE --expect-status S]   (attach: the picture, the answer wanted)
//                [--time-limit SECONDS]   (stops there and reports what it measured)
//   service_load --url ... --mode drip|idle --connections N [--sources K] --time-limit SECONDS
//                [--source-base 127.0.1.]
//                holds N connections open from K loopback addresses (127.0.1.1 ...): drip sends
//                an unending header a byte a second on each, idle sends nothing; closed ones are
//                opened again. Prints how many the service closed.
//   service_load --url ... --mode huge   declares a 2 GB body and sends it until the answer
//   service_load --write-document FILE [--document-bytes B]
//   service_load --write-bomb FILE    (a PNG of 4096 x 4096 pixels that compresses to little)
//   service_load --free-port          (prints a loopback port nobody listens on)

#include "pitchnote/controls/FormBody.h"

#include <QBuffer>
#include <QImage>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int DEFAULT_CLIENTS = 32;
constexpr int DEFAULT_REQUESTS = 10000;
constexpr int DEFAULT_TIME_LIMIT_SECONDS = 300;
constexpr std::size_t DEFAULT_DOCUMENT_BYTES = 20 * 1024;
// Goes out as the anthem field of get and add requests alike unless --code replaces it.
constexpr const char *DEFAULT_CODE = "pn-share-2026";
// A request that takes longer than this counts as failed; the run never hangs on one.
constexpr int SOCKET_TIMEOUT_SECONDS = 10;
// Connections the check after an add run reads the boards back with.
constexpr int CHECK_CLIENTS = 8;
// The most one recv takes in; a longer answer is gathered over several calls in the connection's
// buffer.
constexpr std::size_t READ_CHUNK = 64 * 1024;

struct Options
{
    std::string host = "127.0.0.1";
    int port = 0;
    std::string path = "/books/";
    std::string mode = "get";
    int clients = DEFAULT_CLIENTS;
    int requests = DEFAULT_REQUESTS;
    std::string documentFile;
    std::size_t documentBytes = DEFAULT_DOCUMENT_BYTES;
    std::string number;
    std::string code = DEFAULT_CODE;
    std::string label;
    int timeLimitSeconds = DEFAULT_TIME_LIMIT_SECONDS;
    std::string writeDocument;
    std::string writeBomb;
    std::string picture;
    int expectStatus = 200;
    std::string source;
    int connections = 0;
    int sources = 1;
    std::string sourceBase = "127.0.1.";
    bool freePort = false;
};

// Exits with status 2, which keeps a run that could not be carried out apart from one that ran and
// found errors, where main returns 1. Since it never returns, callers simply continue below it
// with their condition met.
[[noreturn]] void fail(const std::string &message)
{
    std::cerr << "service_load: " << message << "\n";
    std::exit(2);
}

// A board document of at least the given size: a futsal board full of players, with names in
// Japanese too so that the bytes are UTF-8 beyond ASCII.
std::string boardDocument(std::size_t bytes)
{
    static const char *const names[] = { "Ann", "Bob", "山田 太郎", "Ōno", "Léa", "佐藤" };
    std::string document = "<data layout=\"vertical\" size=\"full\" field=\"futsal\">\n";
    const std::string end = "</data>\n";
    // The closing tag is counted in advance, so the loop stops at the first marker that brings the
    // whole text to the requested size, overshooting by less than one marker. A size smaller than
    // the two root tags gives a board without markers.
    for (int index = 0; document.size() + end.size() < bytes; ++index) {
        std::ostringstream marker;
        // The index alone decides every value, so equal sizes give equal documents. The remainders
        // keep x within 20 to 579, y within 20 to 1079 and the number within 1 to 99. Marker 30,
        // for example, gets x 50, y 70 (30 * 37 = 1110, less 1060, plus 20) and number 31.
        marker << "  <object type=\"marker\" x=\"" << 20 + index % 560 << "\" y=\""
               << 20 + (index * 37) % 1060 << "\">\n"
               << "    <number>" << index % 99 + 1 << "</number>\n"
               << "    <name>" << names[index % std::size(names)] << "</name>\n"
               << "    <color>" << (index % 2 ? 255 : 16711680) << "</color>\n"
               << "    <pieceType>piece</pieceType>\n"
               << "    <position>0</position>\n"
               << "    <transparent>false</transparent>\n"
               << "    <team>" << (index % 2 ? "away" : "home") << "</team>\n"
               << "    <visible>true</visible>\n"
               << "  </object>\n";
        document += marker.str();
    }
    return document + end;
}

std::string readFile(const std::string &name)
{
    // Binary mode leaves line ends untouched; answers are later compared with this text byte for
    // byte.
    std::ifstream file(name, std::ios::binary);
    if (!file)
        fail("cannot read " + name);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

void parseUrl(const std::string &url, Options &options)
{
    const std::string scheme = "http://";
    if (url.rfind(scheme, 0) != 0)
        fail("the address must start with http://");
    const std::string rest = url.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    // Without a slash the position is npos, so substr takes the whole rest as the authority and
    // the path falls back to a single slash.
    const std::string authority = rest.substr(0, slash);
    options.path = slash == std::string::npos ? "/" : rest.substr(slash);
    const std::size_t colon = authority.rfind(':');
    if (colon == std::string::npos)
        fail("the address needs a port");
    options.host = authority.substr(0, colon);
    // atoi gives 0 for text that is no number, which the port range check below rejects.
    options.port = std::atoi(authority.substr(colon + 1).c_str());
    // inet_pton accepts only dotted addresses and resolves no names, so this one name is
    // translated by hand.
    if (options.host == "localhost")
        options.host = "127.0.0.1";
    in_addr address {};
    if (inet_pton(AF_INET, options.host.c_str(), &address) != 1
        || (ntohl(address.s_addr) >> 24) != 127 || options.port <= 0 || options.port > 65535)
        fail("only loopback addresses (127.0.0.0/8) with a port are allowed: " + url);
}

Options parseOptions(int argc, char **argv)
{
    Options options;
    std::string url;
    for (int index = 1; index < argc; ++index) {
        const std::string name = argv[index];
        if (name == "--free-port") {
            options.freePort = true;
            return options;
        }
        if (index + 1 >= argc)
            fail("missing value for " + name);
        const std::string value = argv[++index];
        if (name == "--url")
            url = value;
        else if (name == "--mode")
            options.mode = value;
        else if (name == "--clients")
            options.clients = std::atoi(value.c_str());
        else if (name == "--requests")
            options.requests = std::atoi(value.c_str());
        else if (name == "--document")
            options.documentFile = value;
        else if (name == "--document-bytes")
            options.documentBytes = std::strtoul(value.c_str(), nullptr, 10);
        else if (name == "--number")
            options.number = value;
        else if (name == "--code")
            options.code = value;
        else if (name == "--time-limit")
            options.timeLimitSeconds = std::atoi(value.c_str());
        else if (name == "--label")
            options.label = value;
        else if (name == "--write-document")
            options.writeDocument = value;
        else if (name == "--write-bomb")
            options.writeBomb = value;
        else if (name == "--picture")
            options.picture = value;
        else if (name == "--expect-status")
            options.expectStatus = std::atoi(value.c_str());
        else if (name == "--source")
            options.source = value;
        else if (name == "--connections")
            options.connections = std::atoi(value.c_str());
        else if (name == "--source-base")
            options.sourceBase = value;
        else if (name == "--sources")
            options.sources = std::max(1, std::atoi(value.c_str()));
        else
            fail("unknown option " + name);
    }
    if (!options.writeDocument.empty() || !options.writeBomb.empty())
        return options;
    parseUrl(url, options);
    const std::set<std::string> modes = { "get", "add", "page", "attach", "drip", "idle", "huge" };
    if (!modes.count(options.mode))
        fail("--mode is get, add, page, attach, drip, idle or huge");
    if (options.clients <= 0 || options.requests <= 0 || options.timeLimitSeconds <= 0)
        fail("--clients, --requests and --time-limit must be positive");
    return options;
}

bool bindSource(int socket, const std::string &source)
{
    sockaddr_in local {};
    local.sin_family = AF_INET;
    return inet_pton(AF_INET, source.c_str(), &local.sin_addr) == 1
        && ::bind(socket, reinterpret_cast<sockaddr *>(&local), sizeof local) == 0;
}

struct Response
{
    int status = 0;
    std::string body;
    // True when the server will not serve another request on this connection; exchange then drops
    // the socket.
    bool close = false;
};

// One keep-alive HTTP/1.1 connection. It reconnects when the server closed the last one.
class Connection
{
public:
    // Opens nothing yet: the first exchange connects, so the first latency of each client includes
    // the TCP connect.
    explicit Connection(const Options &options)
        : _options(options)
    {
    }
    ~Connection() { disconnect(); }
    // The destructor closes the descriptor, so a copy would close the same one a second time.
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Successful connects after the first one; a connection that lasted the whole run reports 0.
    int reconnects() const { return _reconnects; }

    // Sends the whole request and reads the whole answer; nothing on a broken connection.
    std::optional<Response> exchange(const std::string &request)
    {
        // At most two attempts. Every failed one drops the socket, so the second starts on a fresh
        // connection with an empty buffer.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (_socket < 0 && !connectSocket())
                return std::nullopt;
            bool answered = false;
            std::optional<Response> response = trySend(request, answered);
            if (response) {
                if (response->close)
                    disconnect();
                return response;
            }
            disconnect();
            // Retried only when the server had closed an idle connection before answering.
            if (answered)
                return std::nullopt;
        }
        return std::nullopt;
    }

private:
    bool connectSocket()
    {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_socket < 0)
            return false;
        const int one = 1;
        ::setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        timeval timeout { SOCKET_TIMEOUT_SECONDS, 0 };
        ::setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::setsockopt(_socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        if (!_options.source.empty() && !bindSource(_socket, _options.source)) {
            disconnect();
            return false;
        }
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(_options.port));
        inet_pton(AF_INET, _options.host.c_str(), &address.sin_addr);
        if (::connect(_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            disconnect();
            return false;
        }
        if (_connected)
            ++_reconnects;
        _connected = true;
        return true;
    }

    // May be called repeatedly, also without an open socket. The buffer has to go with the socket,
    // or leftover bytes of the old connection would be read as the start of the next answer.
    void disconnect()
    {
        if (_socket >= 0)
            ::close(_socket);
        _socket = -1;
        _buffer.clear();
    }

    // Makes one attempt on the open socket. answered turns true as soon as bytes of the answer are
    // in, and exchange decides by it whether to try again. After an empty result the stream may
    // stand in the middle of an answer, so the caller must disconnect before the next request.
    std::optional<Response> trySend(const std::string &request, bool &answered)
    {
        // send may take only part of the request, so the loop continues from the first unsent
        // byte. MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would end the process.
        for (std::size_t sent = 0; sent < request.size();) {
            const ssize_t count
                = ::send(_socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                return std::nullopt;
            sent += std::size_t(count);
        }
        std::size_t headerEnd;
        // Reads up to the blank line that ends the headers. The same recv may bring some or all of
        // the body, which stays in _buffer for the body readers.
        while ((headerEnd = _buffer.find("\r\n\r\n")) == std::string::npos) {
            if (!readMore())
                return std::nullopt;
            answered = true;
        }
        answered = true;
        Response response;
        const std::string head = _buffer.substr(0, headerEnd);
        // The four bytes of the blank line go as well, leaving the buffer at the first byte of the
        // body.
        _buffer.erase(0, headerEnd + 4);
        // The shortest usable status line is like "HTTP/1.1 200", 12 characters with the status at
        // offset 9.
        if (head.rfind("HTTP/1.", 0) != 0 || head.size() < 12)
            return std::nullopt;
        response.status = std::atoi(head.c_str() + 9);
        // HTTP/1.0 closes after each answer by default and 1.1 keeps the connection; a Connection
        // header further down overrides either.
        response.close = head.rfind("HTTP/1.0", 0) == 0;
        std::optional<std::size_t> length;
        bool chunked = false;
        std::istringstream lines(head);
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            // Header names are case-insensitive, so the whole line is lowered before its prefix is
            // compared.
            std::string lower = line;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            if (lower.rfind("content-length:", 0) == 0)
                length = std::strtoul(lower.c_str() + 15, nullptr, 10);
            else if (lower.rfind("transfer-encoding:", 0) == 0)
                chunked = lower.find("chunked") != std::string::npos;
            else if (lower.rfind("connection:", 0) == 0)
                response.close = lower.find("close") != std::string::npos;
        }
        // Chunked encoding wins over a Content-Length, as HTTP/1.1 requires. With neither header
        // the body counts as empty.
        if (chunked ? !readChunked(response.body) : !readBody(length.value_or(0), response.body))
            return std::nullopt;
        return response;
    }

    bool readMore()
    {
        char chunk[READ_CHUNK];
        const ssize_t count = ::recv(_socket, chunk, sizeof chunk, 0);
        // 0 means the server closed the connection, a negative count an error or the timeout;
        // callers treat both as the end of the attempt.
        if (count <= 0)
            return false;
        _buffer.append(chunk, std::size_t(count));
        return true;
    }

    bool readBody(std::size_t length, std::string &body)
    {
        while (_buffer.size() < length)
            if (!readMore())
                return false;
        // Takes exactly the announced length and leaves bytes beyond it in the buffer for the next
        // read.
        body = _buffer.substr(0, length);
        _buffer.erase(0, length);
        return true;
    }

    bool readChunked(std::string &body)
    {
        for (;;) {
            std::size_t lineEnd;
            while ((lineEnd = _buffer.find("\r\n")) == std::string::npos)
                if (!readMore())
                    return false;
            // The size is hexadecimal, and strtoul stops at the line end or at a semicolon before
            // a chunk extension. A line "1a" announces 26 bytes.
            const std::size_t size = std::strtoul(_buffer.c_str(), nullptr, 16);
            _buffer.erase(0, lineEnd + 2);
            std::string part;
            // The two extra bytes are the line break after the chunk data. It is read for the
            // closing chunk of size 0 too, which leaves the buffer empty of this answer, and it is
            // cut off again before the part joins the body.
            if (!readBody(size + 2, part))
                return false;
            if (size == 0)
                return true;
            body += part.substr(0, size);
        }
    }

    // A reference, not a copy: the options must live longer than the connection.
    const Options &_options;
    int _socket = -1;
    bool _connected = false;
    int _reconnects = 0;
    // Bytes received but not yet consumed.
    std::string _buffer;
};

std::string formRequest(const Options &options, const pitchnote::controls::FormBody &form)
{
    // Content-Length counts the encoded bytes of the form, so it is taken from the finished body
    // and not from the texts that went into it.
    const QByteArray body = form.bytes();
    std::string request = "POST " + options.path + " HTTP/1.1\r\nHost: " + options.host + ":"
        + std::to_string(options.port)
        + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\n\r\n";
    request.append(body.constData(), std::size_t(body.size()));
    return request;
}

std::string getRequest(const Options &options, const std::string &number)
{
    pitchnote::controls::FormBody form;
    form.add("action", QStringLiteral("get_football"));
    form.add("anthem", QString::fromStdString(options.code));
    form.add("post_id", QString::fromStdString(number));
    return formRequest(options, form);
}

std::string addRequest(const Options &options, const std::string &document)
{
    pitchnote::controls::FormBody form;
    form.add("action", QStringLiteral("add_football"));
    form.add("anthem", QString::fromStdString(options.code));
    form.add("post_title", QStringLiteral("Load run"));
    form.add("post_content", QStringLiteral("Shared by the load client\nsecond line"));
    form.add("board_name", QStringLiteral("Load"));
    form.add("board_website", QString());
    form.add("board_data", QByteArray::fromStdString(document));
    return formRequest(options, form);
}

std::string pageRequest(const Options &options)
{
    return "GET " + options.path + " HTTP/1.1\r\nHost: " + options.host + ":"
        + std::to_string(options.port) + "\r\n\r\n";
}

std::string attachRequest(const Options &options, const std::string &png)
{
    pitchnote::controls::FormBody form;
    form.add("action", QStringLiteral("attach_football"));
    form.add("anthem", QString::fromStdString(options.code));
    form.add("post_id", QString::fromStdString(options.number));
    form.add("board_base64", QByteArray::fromStdString(png).toBase64());
    return formRequest(options, form);
}

// Uniform pixels: a few kilobytes of PNG that decode to 64 MB.
std::string bombPicture()
{
    QImage image(4096, 4096, QImage::Format_RGB32);
    image.fill(0x2e8b57);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// An add request counts as answered well only if the body is nothing but digits; an empty body or
// a trailing line break fails.
bool isNumber(const std::string &text)
{
    return !text.empty()
        && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The results of one client, and in the end the sum over all of them. latenciesMs has an entry for
// every request, failed ones included, while numbers holds just the good answers of an add run.
struct Tally
{
    std::vector<double> latenciesMs;
    std::vector<std::string> numbers;
    long errors = 0;
    long reconnects = 0;
};

// Every client sends its requests back to back on its own connection.
Tally run(const Options &options, const std::string &request, const std::string &expected,
          double &seconds)
{
    std::vector<Tally> tallies(std::size_t(options.clients));
    std::vector<std::thread> threads;
    std::atomic<int> ready { 0 };
    std::atomic<bool> go { false };
    Clock::time_point start;
    Clock::time_point deadline;
    for (int client = 0; client < options.clients; ++client) {
        threads.emplace_back([&, client] {
            Tally &tally = tallies[std::size_t(client)];
            tally.latenciesMs.reserve(std::size_t(options.requests));
            Connection connection(options);
            ++ready;
            while (!go.load())
                std::this_thread::yield();
            for (int index = 0; index < options.requests && Clock::now() < deadline; ++index) {
                const Clock::time_point before = Clock::now();
                const std::optional<Response> response = connection.exchange(request);
                tally.latenciesMs.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - before).count());
                const bool good = options.mode == "attach"
                    ? response && response->status == options.expectStatus
                    : response && response->status == 200
                        && (options.mode == "add" ? isNumber(response->body)
                                                  : response->body == expected);
                if (!good) {
                    ++tally.errors;
                    continue;
                }
                if (options.mode == "add")
                    tally.numbers.push_back(response->body);
            }
            tally.reconnects = connection.reconnects();
        });
    }
    while (ready.load() < options.clients)
        std::this_thread::yield();
    start = Clock::now();
    deadline = start + std::chrono::seconds(options.timeLimitSeconds);
    go = true;
    for (std::thread &thread : threads)
        thread.join();
    seconds = std::chrono::duration<double>(Clock::now() - start).count();

    Tally total;
    for (Tally &tally : tallies) {
        total.latenciesMs.insert(total.latenciesMs.end(), tally.latenciesMs.begin(),
                                 tally.latenciesMs.end());
        total.numbers.insert(total.numbers.end(), tally.numbers.begin(), tally.numbers.end());
        total.errors += tally.errors;
        total.reconnects += tally.reconnects;
    }
    return total;
}

// Picks the value at the rounded-down position without a full sort: for 100 values and 0.99 that
// is 98.01, so index 98. nth_element reorders the caller's list, which does no harm to a later
// call with another fraction.
double percentile(std::vector<double> &values, double fraction)
{
    if (values.empty())
        return 0;
    const auto at = values.begin() + std::ptrdiff_t(fraction * double(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// Every number answered must be new and must give the document back: nothing lost.
long lostBoards(const Options &options, const std::vector<std::string> &numbers,
                const std::string &document, long &duplicates)
{
    // The set drops repeated numbers, and the difference in size is the duplicate count: 10
    // answers with 9 distinct numbers give 1. Each distinct number is then fetched once.
    const std::set<std::string> unique(numbers.begin(), numbers.end());
    duplicates = long(numbers.size() - unique.size());
    const std::vector<std::string> list(unique.begin(), unique.end());
    std::atomic<long> lost { 0 };
    std::vector<std::thread> threads;
    for (int client = 0; client < CHECK_CLIENTS; ++client) {
        threads.emplace_back([&, client] {
            Connection connection(options);
            // The clients share the list by stride and need no common counter: with 8 of them,
            // client 3 takes the entries 3, 11, 19 and so on.
            for (std::size_t index = std::size_t(client); index < list.size();
                 index += CHECK_CLIENTS) {
                const std::optional<Response> response
                    = connection.exchange(getRequest(options, list[index]));
                // No answer, another status and a changed document all count as lost.
                if (!response || response->status != 200 || response->body != document)
                    ++lost;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    return lost.load();
}

// The port the system hands out for port 0, released again at once for a server to take.
int freeLoopbackPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname reads this as the room available and writes back the length used. The port in
    // the zeroed address stays 0 for bind, which makes the system choose one.
    socklen_t size = sizeof address;
    if (probe < 0 || ::bind(probe, reinterpret_cast<sockaddr *>(&address), size) != 0
        || ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        fail("no free loopback port");
    ::close(probe);
    return ntohs(address.sin_port);
}

int openRaw(const Options &options, const std::string &source)
{
    const int raw = ::socket(AF_INET, SOCK_STREAM, 0);
    if (raw < 0)
        return -1;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(options.port));
    inet_pton(AF_INET, options.host.c_str(), &address.sin_addr);
    if ((!source.empty() && !bindSource(raw, source))
        || ::connect(raw, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(raw);
        return -1;
    }
    ::fcntl(raw, F_SETFL, ::fcntl(raw, F_GETFL) | O_NONBLOCK);
    return raw;
}

// Connections held open as an attacker holds them, a whole run long; those the service closes
// are opened again at once.
int holdConnections(const Options &options)
{
    const bool drip = options.mode == "drip";
    const std::string start = "GET " + options.path + " HTTP/1.1\r\nX-Slow: ";
    std::vector<pollfd> held(std::size_t(options.connections));
    std::vector<std::string> sources;
    for (int index = 0; index < options.connections; ++index)
        sources.push_back(options.sourceBase + std::to_string(index % options.sources + 1));
    long closed = 0;
    long failed = 0;
    const auto open = [&](std::size_t index) {
        held[index].fd = openRaw(options, sources[index]);
        held[index].events = POLLIN;
        if (held[index].fd < 0) {
            ++failed;
            return;
        }
        if (drip)
            ::send(held[index].fd, start.data(), start.size(), MSG_NOSIGNAL);
    };
    for (std::size_t index = 0; index < held.size(); ++index)
        open(index);
    const Clock::time_point end = Clock::now() + std::chrono::seconds(options.timeLimitSeconds);
    Clock::time_point nextByte = Clock::now();
    while (Clock::now() < end) {
        if (drip && Clock::now() >= nextByte) {
            for (const pollfd &entry : held)
                if (entry.fd >= 0)
                    ::send(entry.fd, "a", 1, MSG_NOSIGNAL);
            nextByte += std::chrono::seconds(1);
        }
        ::poll(held.data(), held.size(), 100);
        for (std::size_t index = 0; index < held.size(); ++index) {
            if (held[index].fd < 0) {
                open(index);
                continue;
            }
            if (!(held[index].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char discard[4096];
            if (::recv(held[index].fd, discard, sizeof discard, 0) > 0)
                continue;
            ::close(held[index].fd);
            ++closed;
            open(index);
        }
    }
    for (const pollfd &entry : held)
        if (entry.fd >= 0)
            ::close(entry.fd);
    std::printf("RESULT label=%s mode=%s connections=%d sources=%d seconds=%d "
                "closed_by_service=%ld failed_opens=%ld\n",
                options.label.empty() ? options.mode.c_str() : options.label.c_str(),
                options.mode.c_str(), options.connections, options.sources,
                options.timeLimitSeconds, closed, failed);
    return 0;
}

// A body declared as 2 GB, sent as fast as the service takes it, until its answer comes.
int declareHugeBody(const Options &options)
{
    const int raw = openRaw(options, options.source);
    if (raw < 0)
        fail("cannot connect");
    const std::string head = "POST " + options.path + " HTTP/1.1\r\nHost: " + options.host
        + "\r\nContent-Type: application/x-www-form-urlencoded\r\n"
          "Content-Length: 2147483648\r\n\r\n";
    const Clock::time_point start = Clock::now();
    ::send(raw, head.data(), head.size(), MSG_NOSIGNAL);
    const std::string piece(READ_CHUNK, 'x');
    std::size_t sent = 0;
    std::string answer;
    double answerMs = -1;
    const Clock::time_point end = start + std::chrono::seconds(options.timeLimitSeconds);
    while (Clock::now() < end) {
        pollfd entry { raw, POLLIN | POLLOUT, 0 };
        ::poll(&entry, 1, 100);
        if (entry.revents & POLLIN) {
            char chunk[4096];
            const ssize_t count = ::recv(raw, chunk, sizeof chunk, 0);
            if (count <= 0)
                break;
            if (answer.empty())
                answerMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            answer.append(chunk, std::size_t(count));
            if (answer.find("\r\n\r\n") != std::string::npos)
                break;
        } else if (entry.revents & POLLOUT) {
            const ssize_t count = ::send(raw, piece.data(), piece.size(), MSG_NOSIGNAL);
            if (count > 0)
                sent += std::size_t(count);
        } else if (entry.revents) {
            break;
        }
    }
    ::close(raw);
    const int status = answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
    std::printf("RESULT label=%s mode=huge status=%d answer_ms=%.1f body_bytes_sent=%zu\n",
                options.label.empty() ? "huge" : options.label.c_str(), status, answerMs, sent);
    return status == 413 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parseOptions(argc, argv);
    if (options.freePort) {
        std::printf("%d\n", freeLoopbackPort());
        return 0;
    }
    if (!options.writeBomb.empty()) {
        std::ofstream(options.writeBomb, std::ios::binary) << bombPicture();
        return 0;
    }
    if (options.mode == "drip" || options.mode == "idle")
        return holdConnections(options);
    if (options.mode == "huge")
        return declareHugeBody(options);
    const std::string document = options.documentFile.empty() ? boardDocument(options.documentBytes)
                                                              : readFile(options.documentFile);
    if (!options.writeDocument.empty()) {
        std::ofstream(options.writeDocument, std::ios::binary) << document;
        return 0;
    }

    std::string request;
    std::string pageBody;
    if (options.mode == "get") {
        std::string number = options.number;
        if (number.empty()) {
            Connection connection(options);
            const std::optional<Response> added
                = connection.exchange(addRequest(options, document));
            if (!added || !isNumber(added->body))
                fail("the service stored nothing for the document to fetch");
            number = added->body;
        }
        request = getRequest(options, number);
    } else if (options.mode == "page") {
        Connection connection(options);
        const std::optional<Response> page = connection.exchange(pageRequest(options));
        if (!page || page->status != 200)
            fail("the page did not load");
        request = pageRequest(options);
        pageBody = page->body;
    } else if (options.mode == "attach") {
        request = attachRequest(options, readFile(options.picture));
    } else {
        request = addRequest(options, document);
    }

    double seconds = 0;
    Tally tally = run(options, request, options.mode == "page" ? pageBody : document, seconds);
    long duplicates = 0;
    const long lost
        = options.mode == "add" ? lostBoards(options, tally.numbers, document, duplicates) : 0;
    const long total = long(tally.latenciesMs.size());
    const double p50 = percentile(tally.latenciesMs, 0.50);
    const double p99 = percentile(tally.latenciesMs, 0.99);
    const long planned = long(options.clients) * options.requests;
    std::printf("RESULT label=%s mode=%s clients=%d planned=%ld requests=%ld errors=%ld "
                "reconnects=%ld seconds=%.2f rps=%.0f p50_ms=%.3f p99_ms=%.3f "
                "document_bytes=%zu duplicates=%ld lost=%ld\n",
                options.label.empty() ? options.mode.c_str() : options.label.c_str(),
                options.mode.c_str(), options.clients, planned, total, tally.errors,
                tally.reconnects, seconds, double(total) / seconds, p50, p99, document.size(),
                duplicates, lost);
    return tally.errors == 0 && duplicates == 0 && lost == 0 ? 0 : 1;
}
