// The sharing service facing the open internet: the real process on a loopback port, met by
// clients that stall, drip, flood or lie about their bodies, and by the club that runs it.

#include "support/ServiceProcess.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <csignal>

#include <memory>
#include <sys/types.h>
#include <vector>

using pitchnote::testing::ServiceProcess;

namespace {

const QByteArray CODE = "pn-share-2026";
// Fetched boards are compared with this byte for byte, so the service has to hand back exactly
// what was added.
const QByteArray DOCUMENT = "<data><n>kept</n></data>";
// An upper limit for waits that normally end much sooner. It leaves wide room above the deadlines
// of one second that some tests set, so a slow machine does not fail them.
constexpr int WAIT_MS = 20000;

// Percent-encoding the values keeps '&', '=' and '+' in documents and base64 from being read as
// form syntax. The first field gets no separator because the body is still empty then.
QByteArray form(const QList<std::pair<QByteArray, QByteArray>> &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += name + '=' + value.toPercentEncoding();
    }
    return body;
}

// The smallest board these tests add: the optional texts are present but empty, and the document
// holds no steps. The body of a successful answer is the new board's number, counted from 1 in a
// fresh data folder.
QByteArray addBody(const QByteArray &title = "Drill")
{
    return form({ { "action", "add_football" },
                  { "anthem", CODE },
                  { "post_title", title },
                  { "post_content", "" },
                  { "board_name", "" },
                  { "board_website", "" },
                  { "board_data", DOCUMENT } });
}

QByteArray getBody(const QByteArray &number)
{
    return form({ { "action", "get_football" }, { "anthem", CODE }, { "post_id", number } });
}

QByteArray attachBody(const QByteArray &number, const QByteArray &png)
{
    return form({ { "action", "attach_football" },
                  { "anthem", CODE },
                  { "post_id", number },
                  { "board_base64", png.toBase64() } });
}

// A play of two steps: the only kind that takes an animation.
const QByteArray PLAY = "<data><object type=\"marker\" x=\"1\" y=\"2\" key=\"1\"/>"
                        "<play><step/><step/></play></data>";

// Differs from addBody in its document, whose two steps make the board one that takes an
// animation.
QByteArray addPlayBody()
{
    return form({ { "action", "add_football" },
                  { "anthem", CODE },
                  { "post_title", "Play" },
                  { "post_content", "" },
                  { "board_name", "" },
                  { "board_website", "" },
                  { "board_data", PLAY } });
}

// Carries picture and animation in a single request, which is why the rate limit test can expect
// the two to count once.
QByteArray attachPlayBody(const QByteArray &number, const QByteArray &png, const QByteArray &gif)
{
    return form({ { "action", "attach_football" },
                  { "anthem", CODE },
                  { "post_id", number },
                  { "board_base64", png.toBase64() },
                  { "animation_base64", gif.toBase64() } });
}

// A GIF of one frame of one pixel on a screen of the size given, a comment making it up to at
// least the bytes asked for.
QByteArray gif(int width, int height, qsizetype atLeast = 0)
{
    QByteArray bytes("GIF89a");
    // Width, then height, each with the low byte first: 600 is written as 0x58 0x02.
    for (const int side : { width, height }) {
        bytes += char(side & 0xff);
        bytes += char(side >> 8);
    }
    bytes += QByteArray::fromHex("800000ffffff000000");
    bytes += QByteArray::fromHex("2c000000000100010000"
                                 "0202440100");
    // Without padding the file is 35 bytes long, 34 so far and the closing byte. Padding goes into
    // a comment extension, which decoders skip, so the picture itself stays the same at any
    // length.
    if (bytes.size() + 4 < atLeast) {
        bytes += QByteArray::fromHex("21fe");
        while (bytes.size() + 2 < atLeast) {
            // Reserves three bytes: this block's length, the empty block that ends the comment and
            // the closing byte. For 100 bytes wanted, 36 are there, so one block of 61 is added
            // and the total is exactly 100. The lower bound of 1 matters when nothing is left to
            // fill, since a block of length 0 would end the comment early; 39 bytes wanted then
            // become 40.
            const int block = int(std::clamp<qsizetype>(atLeast - bytes.size() - 3, 1, 255));
            bytes += char(block) + QByteArray(block, 'c');
        }
        bytes += char(0);
    }
    return bytes + char(0x3b);
}

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The status stays 0 unless a complete answer was read. The head may be filled even so, when the
// connection ended in the middle of the body.
struct Answer
{
    int status = 0;
    QByteArray body;
    QByteArray head;
};

// One connection spoken to byte by byte, from a source address of the test's choice.
class RawClient
{
public:
    // Binding before connecting sets the address the service sees as the peer, with a port picked
    // by the system. It lets one test process appear as several clients.
    bool open(const QUrl &url, const QString &source = QStringLiteral("127.0.0.1"))
    {
        _host = url.host().toLatin1();
        if (!_socket.bind(QHostAddress(source), 0))
            return false;
        _socket.connectToHost(url.host(), quint16(url.port()));
        return _socket.waitForConnected(WAIT_MS);
    }

    // Does not wait for the bytes to leave. What the flush could not write goes out during later
    // waits on the socket, so a large request can be sent while its answer is already expected.
    void send(const QByteArray &bytes)
    {
        _socket.write(bytes);
        _socket.flush();
    }

    // The extra headers must each end in CRLF, because the blank line that closes the head follows
    // them directly. The declared length always fits the body here; tests that need a false one
    // compose the request themselves and use send.
    void post(const QByteArray &path, const QByteArray &body, const QByteArray &headers = {})
    {
        send("POST " + path + " HTTP/1.1\r\nHost: " + _host
             + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
             + QByteArray::number(body.size()) + "\r\n" + headers + "\r\n" + body);
    }

    void get(const QByteArray &path, const QByteArray &headers = {})
    {
        send("GET " + path + " HTTP/1.1\r\nHost: " + _host + "\r\n" + headers + "\r\n");
    }

    // The next whole answer; status 0 when the connection ended or the wait ran out first.
    Answer answer()
    {
        // One deadline covers the head and the body together, so an answer that trickles in cannot
        // stretch the wait.
        QDeadlineTimer deadline(WAIT_MS);
        qsizetype headEnd = -1;
        while ((headEnd = _received.indexOf("\r\n\r\n")) < 0 && readMore(deadline)) { }
        Answer answer;
        if (headEnd < 0)
            return answer;
        answer.head = _received.left(headEnd);
        // Looks for the header at the start of a line in any case. Without one the body counts as
        // empty, which suits the answers these tests read but would leave the bytes of a chunked
        // body in the buffer.
        const QRegularExpression length(QStringLiteral("(?i)\r\ncontent-length: *(\\d+)"));
        const auto match = length.match(QString::fromLatin1(answer.head));
        const qsizetype bodyBytes = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        while (_received.size() < headEnd + 4 + bodyBytes && readMore(deadline)) { }
        // A body cut short is reported as no answer, although its status line was received.
        if (_received.size() < headEnd + 4 + bodyBytes)
            return answer;
        // Skips the nine characters of "HTTP/1.1 " and reads the three digits after them.
        answer.status = answer.head.mid(9, 3).toInt();
        answer.body = _received.mid(headEnd + 4, bodyBytes);
        // Removes only this answer, so bytes that already arrived for the next one on the same
        // connection are kept.
        _received.remove(0, headEnd + 4 + bodyBytes);
        return answer;
    }

    // Shows what the socket knows so far. A close by the service is noticed only when the socket
    // is read or waited on, so call poll first.
    bool connected() const { return _socket.state() == QAbstractSocket::ConnectedState; }
    // Reads what comes, so that the server's close is seen.
    void poll() { _received += _socket.readAll(); }

private:
    // Returns false when the time ran out or the connection ended, which is what stops the loops
    // in answer. Bytes that are already waiting are taken without a wait.
    bool readMore(const QDeadlineTimer &deadline)
    {
        if (_socket.bytesAvailable() == 0
            && !_socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        _received += _socket.readAll();
        return true;
    }

    QTcpSocket _socket;
    QByteArray _host;
    // Bytes read and not yet handed out. poll and readMore append here, and answer takes from the
    // front.
    QByteArray _received;
};

// A connection opened for one exchange, as a client that does not keep connections.
Answer exchangeOnce(const QUrl &url, const QByteArray &body, const QByteArray &headers = {})
{
    RawClient client;
    if (!client.open(url))
        return {};
    client.post(url.path().toLatin1(), body, headers);
    return client.answer();
}

Answer getOnce(const QUrl &url, const QByteArray &path, const QByteArray &headers = {})
{
    RawClient client;
    if (!client.open(url))
        return {};
    client.get(path, headers);
    return client.answer();
}

// The service started directly, for what the usual fixture does not reach: the signals it is
// sent and the lines it prints after its first.
class Launched
{
public:
    // A failed check returns from the test early, before it calls stop. This keeps the service
    // from outliving the test.
    ~Launched()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(WAIT_MS);
        }
    }

    // Asks for port 0 and learns the real one from the line the service prints. The output is
    // collected until that line is complete enough to match, since a read may deliver just a part
    // of it, and what was read stays in printed for tests that look for later lines.
    bool start(const QStringList &arguments)
    {
        process.start(QStringLiteral(PITCHNOTE_SERVICE_EXECUTABLE),
                      QStringList { QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0") }
                          + arguments);
        const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
        while (!listening.match(QString::fromLatin1(printed)).hasMatch()) {
            if (!process.waitForReadyRead(WAIT_MS))
                return false;
            printed += process.readAllStandardOutput();
        }
        url = QUrl(listening.match(QString::fromLatin1(printed)).captured(1));
        return true;
    }

    void signal(int number) { ::kill(pid_t(process.processId()), number); }

    // Gives the exit code after a polite termination, and -1 if the process crashed or did not end
    // in time, so that comparing with 0 covers all three.
    int stop()
    {
        signal(SIGTERM);
        if (!process.waitForFinished(WAIT_MS))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QProcess process;
    QByteArray printed;
    QUrl url;
};

} // namespace

// Tests of limits and deadlines start their own service, most of them with options that make the
// limit small enough to reach. With a fresh data folder the numbers begin at 1 again, which is why
// the expected bodies can be written as fixed numbers.
class TestServiceLimits : public QObject
{
    Q_OBJECT

private slots:
    void stalledClientsHoldNobodyBack();
    void deadlinesCloseSlowAndIdleConnections_data();
    void deadlinesCloseSlowAndIdleConnections();
    void oversizedRequestsRefusedFromTheirHeaders_data();
    void oversizedRequestsRefusedFromTheirHeaders();
    void oneAddressCannotHoldEveryConnection();
    void picturesCheckedCheapestFirst_data();
    void picturesCheckedCheapestFirst();
    void picturesCountAgainstTheAddLimit();
    void animationsCheckedCheapestFirst_data();
    void animationsCheckedCheapestFirst();
    void animationsCountAgainstTheAddLimit();
    void largerAnimationsWidenTheBodyCap();
    void galleryPagesFollowTheirLinks();
    void logNamesTheClient_data();
    void logNamesTheClient();
    void logOpensAgainOnHangUp();
    void metricsServedApart();
    void postgresRestartCostsNoAnswer();
    void badOptionsStopTheStart_data();
    void badOptionsStopTheStart();

private:
    std::unique_ptr<ServiceProcess> startService(const QStringList &extra = {});

    // Holds the data folders until the test object is destroyed, so a folder is still there when
    // the service using it, a local of the test, goes away.
    std::vector<std::unique_ptr<QTemporaryDir>> _folders;
};

// Returns null after logging the reason when the service does not start. Each caller verifies the
// pointer before using it. Extra options follow the data folder on the command line.
std::unique_ptr<ServiceProcess> TestServiceLimits::startService(const QStringList &extra)
{
    _folders.push_back(std::make_unique<QTemporaryDir>());
    auto service = std::make_unique<ServiceProcess>(QStringLiteral(PITCHNOTE_SERVICE_EXECUTABLE));
    if (!service->start(QStringList { QStringLiteral("--data"), _folders.back()->path() }
                        + extra)) {
        qWarning("the service did not start: %s", service->log().constData());
        return nullptr;
    }
    return service;
}

void TestServiceLimits::stalledClientsHoldNobodyBack()
{
    // The header deadline of 120 seconds is longer than any wait in this test, so an unfinished
    // request is not closed meanwhile. All 48 connections come from one address, so the cap per
    // address must not get in the way either.
    const auto service = startService({ "--header-timeout", "120", "--client-connections", "0" });
    QVERIFY(service);
    QCOMPARE(exchangeOnce(service->url, addBody()).body, "1");
    // More stalled connections than a thread per connection would have threads for.
    constexpr int STALLED = 48;
    std::vector<std::unique_ptr<RawClient>> stalled;
    for (int index = 0; index < STALLED; ++index) {
        stalled.push_back(std::make_unique<RawClient>());
        QVERIFY(stalled.back()->open(service->url));
        // Half never write; half start headers they never finish.
        if (index % 2)
            stalled.back()->send("POST /books/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le");
    }
    const Answer fetched = exchangeOnce(service->url, getBody("1"));
    QCOMPARE(fetched.status, 200);
    QCOMPARE(fetched.body, DOCUMENT);
    // Answered while every stalled connection still stands: nobody had to be dropped first.
    for (const auto &client : stalled) {
        client->poll();
        QVERIFY(client->connected());
    }
}

void TestServiceLimits::deadlinesCloseSlowAndIdleConnections_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<bool>("drip");
    QTest::addColumn<bool>("answered");
    // A byte arrives every 200 ms, five in each second. A deadline that started again with each
    // byte would never pass, so the row succeeds only if the second counts for the headers as a
    // whole.
    QTest::newRow("headers dripped a byte at a time")
        << QStringList { "--header-timeout", "1" } << QByteArray("GET /books/ HTTP/1.1\r\nX-A: ")
        << true << false;
    // Seven of the 100 promised bytes arrive and then nothing more. The headers are complete, so
    // it is the body deadline that has to act.
    QTest::newRow("body never finished")
        << QStringList { "--body-timeout", "1" }
        << QByteArray("POST /books/ HTTP/1.1\r\nHost: h\r\nContent-Length: 100\r\n\r\naction=")
        << false << false;
    // Here the request is complete and answered first; the deadline applies to the connection that
    // was kept open afterwards.
    QTest::newRow("idle after an answer")
        << QStringList { "--idle-timeout", "1" }
        << QByteArray("GET /books/ HTTP/1.1\r\nHost: h\r\n\r\n") << false << true;
}

void TestServiceLimits::deadlinesCloseSlowAndIdleConnections()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, start);
    QFETCH(bool, drip);
    QFETCH(bool, answered);
    const auto service = startService(options);
    QVERIFY(service);
    RawClient client;
    QVERIFY(client.open(service->url));
    client.send(start);
    if (answered)
        QCOMPARE(client.answer().status, 200);
    // Fires while the retrying check below runs the event loop. Each try polls the socket before
    // it looks at the state, and the timer stops sending once the close has been seen.
    QTimer dripping;
    QObject::connect(&dripping, &QTimer::timeout, [&] {
        if (client.connected())
            client.send("a");
    });
    if (drip)
        dripping.start(200);
    // Still sending or not, the client loses the connection; the service goes on serving.
    QTRY_VERIFY_WITH_TIMEOUT((client.poll(), !client.connected()), WAIT_MS);
    // A new connection must get a normal answer, so only the slow client paid for the deadline.
    QCOMPARE(getOnce(service->url, "/books/").status, 200);
}

void TestServiceLimits::oversizedRequestsRefusedFromTheirHeaders_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    // Left open after the length header, so each row can append its own number and finish the
    // head.
    const QByteArray post = "POST /books/ HTTP/1.1\r\nHost: h\r\nContent-Length: ";
    // The answer must come from the headers alone, with the body still coming.
    QTest::newRow("body declared as 2 GB")
        << post + "2147483648\r\n\r\n" + QByteArray(256 * 1024, 'x') << 413;
    // 8 * 1024 * 1024 + 1 is 8388609, the first length above the cap. No body byte follows, so a
    // service that waited for the body would not answer in time.
    QTest::newRow("body declared one byte over 8 MB") << post + "8388609\r\n\r\n" << 413;
    QTest::newRow("headers over 8 KB")
        << "GET /books/ HTTP/1.1\r\nHost: h\r\nX-Pad: " + QByteArray(9000, 'p') + "\r\n\r\n"
        << 431;
    // With request line, Host header and line ends the whole head is 7942 bytes, under 8192. It
    // pairs with the row above to show that the limit sits between the two sizes.
    QTest::newRow("headers just under 8 KB")
        << "GET /books/ HTTP/1.1\r\nHost: h\r\nX-Pad: " + QByteArray(7900, 'p') + "\r\n\r\n"
        << 200;
}

void TestServiceLimits::oversizedRequestsRefusedFromTheirHeaders()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    const auto service = startService();
    QVERIFY(service);
    RawClient client;
    QVERIFY(client.open(service->url));
    client.send(request);
    QCOMPARE(client.answer().status, status);
    // After a refusal the service must also close, since the rest of the announced body could
    // otherwise be read as a new request. The accepted row may keep its connection.
    if (status != 200)
        QTRY_VERIFY_WITH_TIMEOUT((client.poll(), !client.connected()), WAIT_MS);
    // The service still works, and the number 1 shows that the refused request stored no board.
    QCOMPARE(exchangeOnce(service->url, addBody()).body, "1");
}

void TestServiceLimits::oneAddressCannotHoldEveryConnection()
{
    const auto service = startService({ "--client-connections", "3" });
    QVERIFY(service);
    const QString crowd = QStringLiteral("127.0.0.2");
    // The three clients only connect and send nothing: open connections count against the cap even
    // without a request.
    std::vector<std::unique_ptr<RawClient>> held;
    for (int index = 0; index < 3; ++index) {
        held.push_back(std::make_unique<RawClient>());
        QVERIFY(held.back()->open(service->url, crowd));
    }
    RawClient oneTooMany;
    // Connecting still succeeds, as the system completes it before the service decides. The
    // refusal shows as a connection without an answer, hence the expected status 0.
    QVERIFY(oneTooMany.open(service->url, crowd));
    oneTooMany.get("/books/");
    QCOMPARE(oneTooMany.answer().status, 0);
    // Another address is served, and the crowd again once one of its connections ends.
    QCOMPARE(getOnce(service->url, "/books/").status, 200);
    // Destroying the client closes its socket. The service learns of that a moment later, so the
    // check below tries again until a place is free.
    held.pop_back();
    const auto served = [&] {
        RawClient again;
        if (!again.open(service->url, crowd))
            return false;
        again.get("/books/");
        return again.answer().status == 200;
    };
    // Each try is a new connection: once one is served, the check holds.
    bool servedOnce = false;
    QTRY_VERIFY_WITH_TIMEOUT(servedOnce || (servedOnce = served()), WAIT_MS);
}

void TestServiceLimits::picturesCheckedCheapestFirst_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<int>("status");
    // A header that promises the largest picture, then bytes that never decode.
    QByteArray bomb = png(8, 8).left(33);
    bomb.replace(16, 8, QByteArray::fromHex("0000100000001000"));
    bomb += QByteArray(4096, 'z');
    // The statuses show the order of the checks. The same bytes give 409 or 404 when the board
    // already rules the request out, and 422 only when the picture itself has to be examined.
    QTest::newRow("undecodable to the board with a picture") << QByteArray("1") << bomb << 409;
    QTest::newRow("undecodable to an unknown board") << QByteArray("9") << bomb << 404;
    QTest::newRow("not even a PNG to the board with a picture")
        << QByteArray("1") << QByteArray("GIF89a") << 409;
    QTest::newRow("undecodable to a board without one") << QByteArray("2") << bomb << 422;
    QTest::newRow("a picture to a board without one") << QByteArray("2") << png(30, 20) << 200;
}

void TestServiceLimits::picturesCheckedCheapestFirst()
{
    QFETCH(QByteArray, number);
    QFETCH(QByteArray, picture);
    QFETCH(int, status);
    // A new service for each row, with board 1 holding a picture and board 2 without one, so an
    // attach in one row cannot change the outcome of another.
    const auto service = startService();
    QVERIFY(service);
    QCOMPARE(exchangeOnce(service->url, addBody()).body, "1");
    QCOMPARE(exchangeOnce(service->url, attachBody("1", png(60, 40))).status, 200);
    QCOMPARE(exchangeOnce(service->url, addBody()).body, "2");
    QCOMPARE(exchangeOnce(service->url, attachBody(number, picture)).status, status);
}

void TestServiceLimits::picturesCountAgainstTheAddLimit()
{
    // Add, attach and add use up the three; the fourth request is refused whether it attaches or
    // adds. If attaching were free, the attach to board 2 would answer 200.
    const auto service = startService({ "--rate-limit", "3" });
    QVERIFY(service);
    QCOMPARE(exchangeOnce(service->url, addBody()).body, "1");
    QCOMPARE(exchangeOnce(service->url, attachBody("1", png(60, 40))).status, 200);
    QCOMPARE(exchangeOnce(service->url, addBody()).body, "2");
    QCOMPARE(exchangeOnce(service->url, attachBody("2", png(60, 40))).status, 429);
    QCOMPARE(exchangeOnce(service->url, addBody()).status, 429);
    // Fetching stays free.
    QCOMPARE(exchangeOnce(service->url, getBody("2")).body, DOCUMENT);
}

void TestServiceLimits::animationsCheckedCheapestFirst_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QByteArray>("animation");
    QTest::addColumn<int>("status");
    // The one board that should have gained an animation in this row. The test compares it with 2
    // alone, because board 1 has to keep its first animation and board 3 has to stay without one
    // in every row.
    QTest::addColumn<int>("stored");
    // A header that promises the largest screen, then bytes that are no blocks.
    const QByteArray bomb = gif(4096, 4096).left(13) + QByteArray(1000, 'z');
    // Well over the test's cap of 2048 bytes but a proper GIF, so size alone can be the reason for
    // a refusal.
    const QByteArray large = gif(60, 40, 100000);
    QTest::newRow("no blocks, to the play with one") << QByteArray("1") << bomb << 409 << 1;
    QTest::newRow("no blocks, to an unknown board") << QByteArray("9") << bomb << 404 << 0;
    QTest::newRow("over the cap, to the play with one") << QByteArray("1") << large << 409 << 1;
    QTest::newRow("over the cap, to a play without") << QByteArray("2") << large << 413 << 0;
    QTest::newRow("no blocks, to a play without") << QByteArray("2") << bomb << 422 << 0;
    QTest::newRow("to a board of one step") << QByteArray("3") << gif(60, 40) << 422 << 0;
    QTest::newRow("to a play without") << QByteArray("2") << gif(60, 40) << 200 << 2;
}

void TestServiceLimits::animationsCheckedCheapestFirst()
{
    QFETCH(QByteArray, number);
    QFETCH(QByteArray, animation);
    QFETCH(int, status);
    QFETCH(int, stored);
    // Low enough for a small test file to exceed it. The valid animations here are 35 bytes long.
    const auto service = startService({ "--animation-bytes", "2048" });
    QVERIFY(service);
    QCOMPARE(exchangeOnce(service->url, addPlayBody()).body, "1");
    QCOMPARE(exchangeOnce(service->url, attachPlayBody("1", png(60, 40), gif(8, 8))).status, 200);
    QCOMPARE(exchangeOnce(service->url, addPlayBody()).body, "2");
    QCOMPARE(exchangeOnce(service->url, addBody()).body, "3");
    QCOMPARE(exchangeOnce(service->url, attachPlayBody(number, png(30, 20), animation)).status,
             status);
    // Which boards now have an animation: the first's is never replaced.
    QCOMPARE(getOnce(service->url, "/books/1.gif").body, gif(8, 8));
    QCOMPARE(getOnce(service->url, "/books/2.gif").status, stored == 2 ? 200 : 404);
    QCOMPARE(getOnce(service->url, "/books/3.gif").status, 404);
}

void TestServiceLimits::animationsCountAgainstTheAddLimit()
{
    const auto service = startService({ "--rate-limit", "3" });
    QVERIFY(service);
    QCOMPARE(exchangeOnce(service->url, addPlayBody()).body, "1");
    // A picture and an animation in one attach count once.
    QCOMPARE(exchangeOnce(service->url, attachPlayBody("1", png(60, 40), gif(8, 8))).status, 200);
    QCOMPARE(exchangeOnce(service->url, addPlayBody()).body, "2");
    QCOMPARE(exchangeOnce(service->url, attachPlayBody("2", png(60, 40), gif(8, 8))).status, 429);
    // The refused attach left nothing behind, and the earlier animation is still served.
    QCOMPARE(getOnce(service->url, "/books/2.gif").status, 404);
    QCOMPARE(getOnce(service->url, "/books/1.gif").body, gif(8, 8));
}

void TestServiceLimits::largerAnimationsWidenTheBodyCap()
{
    // 7 MiB is 7340032 bytes, and base64 turns them into 9786712 characters. The animation alone
    // would fit under 8 MiB, but the request that carries it does not.
    const QByteArray animation = gif(600, 400, 7 * 1024 * 1024);
    const QByteArray body = attachPlayBody("1", png(60, 40), animation);
    QVERIFY(body.size() > 8 * 1024 * 1024);
    for (const bool widened : { false, true }) {
        // The same body meets both services. Raising the allowed animation size must raise the cap
        // on the body too, or the larger animation could never arrive: 413 without the option, 200
        // with it.
        const auto service = startService(
            widened ? QStringList { "--animation-bytes", QString::number(8 * 1024 * 1024) }
                    : QStringList());
        QVERIFY(service);
        QCOMPARE(exchangeOnce(service->url, addPlayBody()).body, "1");
        QCOMPARE(exchangeOnce(service->url, body).status, widened ? 200 : 413);
        const Answer kept = getOnce(service->url, "/books/1.gif");
        QCOMPARE(kept.status, widened ? 200 : 404);
        if (widened)
            QVERIFY(kept.body == animation);
    }
}

void TestServiceLimits::galleryPagesFollowTheirLinks()
{
    // Thirty adds from one address follow at once, and a rate limit of 0 lets them all through.
    const auto service = startService({ "--rate-limit", "0" });
    QVERIFY(service);
    constexpr int BOARDS = 30;
    for (int number = 1; number <= BOARDS; ++number)
        QCOMPARE(exchangeOnce(service->url, addBody("Board " + QByteArray::number(number))).body,
                 QByteArray::number(number));
    // Takes the address from the page's own link and puts it behind the gallery's path, so the
    // links are expected to be relative. In HTML the '&' is written as &amp; and has to be turned
    // back before it is used in a request.
    const auto link = [](const QByteArray &page, const char *rel) {
        const QRegularExpression pattern(
            QStringLiteral("rel=\"%1\" href=\"([^\"]+)\"").arg(QLatin1String(rel)));
        return "/books/"
            + pattern.match(QString::fromUtf8(page)).captured(1).replace("&amp;", "&").toLatin1();
    };
    // Lists the board numbers in the order of the page. A board can be linked more than once, so
    // only its first place counts. The pattern wants the quote right after the digits, which
    // leaves out files such as the picture.
    const auto cards = [](const QByteArray &page) {
        QList<int> numbers;
        const QRegularExpression card(QStringLiteral("href=\"/books/(\\d+)\""));
        for (const auto &match : card.globalMatch(QString::fromUtf8(page)))
            if (!numbers.contains(match.captured(1).toInt()))
                numbers.append(match.captured(1).toInt());
        return numbers;
    };
    const Answer first = getOnce(service->url, "/books/");
    QCOMPARE(first.status, 200);
    // Newest first, from 30 down to 7, makes 24 boards on the first page and leaves six for the
    // second.
    QCOMPARE(cards(first.body).first(), 30);
    QCOMPARE(cards(first.body).last(), 7);

    const Answer second = getOnce(service->url, link(first.body, "next"));
    QCOMPARE(second.status, 200);
    QCOMPARE(cards(second.body), QList<int>({ 6, 5, 4, 3, 2, 1 }));
    const Answer back = getOnce(service->url, link(second.body, "prev"));
    QCOMPARE(cards(back.body), cards(first.body));

    // A page far past the end is answered, not searched for.
    QCOMPARE(getOnce(service->url, "/books/?page=1000000").status, 200);
    // The first page, kept between adds, shows a new board at once.
    QCOMPARE(exchangeOnce(service->url, addBody()).body, "31");
    QCOMPARE(cards(getOnce(service->url, "/books/").body).first(), 31);
}

void TestServiceLimits::logNamesTheClient_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("forwarded");
    QTest::addColumn<QByteArray>("client");
    QTest::newRow("the peer") << QStringList() << QByteArray() << QByteArray(" 127.0.0.1 GET ");
    // The header names two addresses and the log must show the last one, which the trusted proxy
    // itself added. Anything before it came in with the request and may have been made up by the
    // client.
    QTest::newRow("a trusted proxy's client")
        << QStringList { "--trusted-proxy", "127.0.0.1" }
        << QByteArray("X-Forwarded-For: 198.51.100.7, 203.0.113.9\r\n")
        << QByteArray(" 203.0.113.9 GET ");
    // The trusted address is not the one the client connects from, so the header has no effect and
    // the log shows the peer.
    QTest::newRow("a forwarded address from anyone else")
        << QStringList { "--trusted-proxy", "127.0.0.9" }
        << QByteArray("X-Forwarded-For: 203.0.113.9\r\n") << QByteArray(" 127.0.0.1 GET ");
}

void TestServiceLimits::logNamesTheClient()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, forwarded);
    QFETCH(QByteArray, client);
    const auto service = startService(options);
    QVERIFY(service);
    QCOMPARE(getOnce(service->url, "/books/", forwarded).status, 200);
    // Stopping first makes sure the request's line has been written before the log is read, and
    // checks a regular exit along the way.
    QCOMPARE(service->stop(), 0);
    const QByteArray line = service->log().trimmed();
    QVERIFY2(line.contains(client + "/books/ action=- status=200"), line.constData());
    QVERIFY2(line.contains(" in="), line.constData());
}

void TestServiceLimits::logOpensAgainOnHangUp()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("requests.log"));
    // Needs the process itself, because the test sends it a signal.
    Launched service;
    QVERIFY(service.start({ "--data", folder.path(), "--log", file }));
    QCOMPARE(exchangeOnce(service.url, addBody()).body, "1");
    // As logrotate does: move the file away, then ask for a new one.
    QVERIFY(QFile::rename(file, file + ".1"));
    QCOMPARE(exchangeOnce(service.url, getBody("1")).status, 200);
    service.signal(SIGHUP);
    // The signal is handled at some later moment. Only when the new file exists is the next
    // request sent, or its line could still land in the old one.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), WAIT_MS);
    QCOMPARE(getOnce(service.url, "/books/1").status, 200);
    QCOMPARE(service.stop(), 0);

    // A file that cannot be opened gives an empty list, so the size comparisons fail before any
    // element is touched.
    const auto lines = [](const QString &name) {
        QFile log(name);
        return log.open(QIODevice::ReadOnly) ? log.readAll().trimmed().split('\n')
                                             : QList<QByteArray>();
    };
    const QList<QByteArray> rotated = lines(file + ".1");
    QCOMPARE(rotated.size(), 2);
    QVERIFY(rotated[0].contains("action=add_football status=200"));
    QVERIFY(rotated[1].contains("action=get_football status=200"));
    const QList<QByteArray> fresh = lines(file);
    QCOMPARE(fresh.size(), 1);
    QVERIFY(fresh[0].contains("GET /books/1 action=- status=200"));
    // Opening the log again must not have produced a complaint on standard error.
    QCOMPARE(service.process.readAllStandardError(), QByteArray());
}

void TestServiceLimits::metricsServedApart()
{
    QTemporaryDir folder;
    Launched launched;
    QVERIFY(launched.start({ "--data", folder.path(), "--metrics-listen", "127.0.0.1:0" }));
    const Launched *service = &launched;
    // The capture leaves out the path, so the address can be used as the base for getOnce. The
    // line comes after the one start waits for, so each try below appends new output to what is
    // already in printed.
    const QRegularExpression address(QStringLiteral("metrics on (http://\\S+)/metrics"));
    QTRY_VERIFY_WITH_TIMEOUT(address
                                 .match(QString::fromLatin1(
                                     launched.printed += launched.process.readAllStandardOutput()))
                                 .hasMatch(),
                             WAIT_MS);
    const QUrl metrics(address.match(QString::fromLatin1(launched.printed)).captured(1));
    QVERIFY2(metrics.port() > 0, launched.printed.constData());

    QCOMPARE(exchangeOnce(service->url, addBody()).body, "1");
    QCOMPARE(exchangeOnce(service->url, getBody("1")).body, DOCUMENT);
    // A field given twice is refused with 400. Such a request has no usable action, so the metrics
    // count it under the route "-".
    QCOMPARE(exchangeOnce(service->url, getBody("1") + "&anthem=x").status, 400);
    const Answer scraped = getOnce(metrics, "/metrics");
    QCOMPARE(scraped.status, 200);
    QVERIFY(scraped.head.contains("text/plain; version=0.0.4"));
    // The three requests above account for the exact values: one for each route and status, and 3
    // in the histogram. Reading the metrics does not add to them. Open connections and pool waits
    // depend on timing, so only their names are checked.
    for (const char *expected :
         { "pitchnote_requests_total{route=\"add_football\",status=\"200\"} 1\n",
           "pitchnote_requests_total{route=\"get_football\",status=\"200\"} 1\n",
           "pitchnote_requests_total{route=\"-\",status=\"400\"} 1\n",
           "pitchnote_request_seconds_bucket{le=\"+Inf\"} 3\n",
           "pitchnote_request_seconds_count 3\n", "pitchnote_open_connections ",
           "pitchnote_pool_waits_total ", "pitchnote_database_errors_total 0\n" })
        QVERIFY2(scraped.body.contains(expected), expected);
    // The public address does not give them away.
    QCOMPARE(getOnce(service->url, "/metrics").status, 404);
}

void TestServiceLimits::postgresRestartCostsNoAnswer()
{
    const QString script = QStringLiteral(PITCHNOTE_SOURCE_DIR "/scripts/postgres.sh");
    // The process number in the name keeps test runs that happen at the same time from sharing a
    // database folder.
    const QString folder
        = QStringLiteral("/tmp/pitchnote-test-restart-%1").arg(QCoreApplication::applicationPid());
    QProcess starting;
    starting.start(QStringLiteral("bash"), { script, QStringLiteral("start"), folder });
    QVERIFY(starting.waitForFinished(60000));
    const QString url = QString::fromUtf8(starting.readAllStandardOutput()).trimmed();
    QVERIFY2(url.startsWith(QLatin1String("postgresql://")), starting.readAllStandardError());
    // Stops the database also when a later check fails. It is declared before the service and so
    // runs after the service is destroyed, which means the service never sees the database vanish
    // at the end.
    const auto cleanup = qScopeGuard([&] {
        QProcess::execute(QStringLiteral("bash"), { script, QStringLiteral("stop"), folder });
    });

    const auto service = startService({ "--database", url, "--db-connections", "2" });
    QVERIFY(service);
    // Both database connections opened before the restart.
    const QList<QByteArray> before = { addBody(), addBody(), getBody("1"), getBody("2") };
    for (const QByteArray &body : before)
        QCOMPARE(exchangeOnce(service->url, body).status, 200);
    QCOMPARE(
        QProcess::execute(QStringLiteral("bash"), { script, QStringLiteral("restart"), folder }),
        0);
    // Every connection the pool holds is broken now; each request still gets its answer.
    for (int round = 0; round < 3; ++round) {
        const Answer added = exchangeOnce(service->url, addBody());
        QCOMPARE(added.status, 200);
        QCOMPARE(exchangeOnce(service->url, getBody(added.body)).body, DOCUMENT);
    }
}

void TestServiceLimits::badOptionsStopTheStart_data()
{
    // Each row holds one option with a value out of range, of the wrong form or pointing to a
    // folder that does not exist.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no database connections") << QStringList { "--db-connections", "0" };
    QTest::newRow("negative connection cap") << QStringList { "--client-connections", "-1" };
    QTest::newRow("header deadline of 0") << QStringList { "--header-timeout", "0" };
    QTest::newRow("idle deadline not a number") << QStringList { "--idle-timeout", "soon" };
    QTest::newRow("proxy not an address") << QStringList { "--trusted-proxy", "proxy.lan" };
    QTest::newRow("metrics without port") << QStringList { "--metrics-listen", "127.0.0.1" };
    QTest::newRow("log in a missing folder")
        << QStringList { "--log", "/nonexistent-pitchnote/requests.log" };
}

void TestServiceLimits::badOptionsStopTheStart()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir folder;
    QProcess process;
    process.start(QStringLiteral(PITCHNOTE_SERVICE_EXECUTABLE),
                  QStringList { "--listen", "127.0.0.1:0", "--data", folder.path() } + arguments);
    // A service that accepted the option would keep running, and the wait would end without an
    // exit. The checks after it ask for an error code, no listening line and a message that begins
    // with the program's name.
    QVERIFY(process.waitForFinished(WAIT_MS));
    QVERIFY(process.exitCode() != 0);
    QVERIFY(!process.readAllStandardOutput().contains("listening"));
    QVERIFY(process.readAllStandardError().startsWith("pitchnote-service: "));
}

QTEST_GUILESS_MAIN(TestServiceLimits)
#include "tst_servicelimits.moc"
