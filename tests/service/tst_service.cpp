// The sharing service as the app meets it: the real process started on a free port, spoken to
// over HTTP, on SQLite and on PostgreSQL.

#include "support/ServiceProcess.h"
#include "support/ThrowawayPostgres.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <memory>

namespace {

const QByteArray CODE = "pn-share-2026";
const QString SQLITE = QStringLiteral("sqlite");
const QString POSTGRES = QStringLiteral("postgresql");
constexpr int WAIT_MS = 60000;
constexpr qsizetype EIGHT_MEGABYTES = 8 * 1024 * 1024;

using Fields = QList<std::pair<QByteArray, QByteArray>>;

// As the app encodes a form: every byte but letters, digits and "-._~" as %XX.
QByteArray form(const Fields &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(QString::fromLatin1(name)) + '='
            + QUrl::toPercentEncoding(QString::fromUtf8(value));
    }
    return body;
}

// A raw value, for bytes that are not UTF-8.
QByteArray formBytes(const Fields &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += name + '=' + value.toPercentEncoding();
    }
    return body;
}

Fields addFields(const QByteArray &document, const QByteArray &title = "Corner drill")
{
    return { { "action", "add_football" }, { "anthem", CODE },
             { "post_title", title },      { "post_content", "Near post\nthen far" },
             { "board_name", "Coach" },    { "board_website", "http://example.org/" },
             { "board_data", document } };
}

Fields without(Fields fields, const QByteArray &name)
{
    fields.removeIf([&](const auto &field) { return field.first == name; });
    return fields;
}

Fields with(Fields fields, const QByteArray &name, const QByteArray &value)
{
    for (auto &field : fields) {
        if (field.first == name)
            field.second = value;
    }
    return fields;
}

// Base64 as the app sends it: lines of 76 characters, each full line ended by a line feed.
QByteArray appBase64(const QByteArray &bytes)
{
    const QByteArray plain = bytes.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < plain.size(); at += 76) {
        lines += plain.mid(at, 76);
        if (at + 76 <= plain.size())
            lines += '\n';
    }
    return lines;
}

QByteArray encodedImage(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

Fields attachFields(const QByteArray &postId, const QByteArray &png)
{
    return { { "action", "attach_football" },
             { "anthem", CODE },
             { "post_id", postId },
             { "board_base64", appBase64(png) } };
}

Fields attachPlayFields(const QByteArray &postId, const QByteArray &png, const QByteArray &gif)
{
    return attachFields(postId, png) + Fields { { "animation_base64", appBase64(gif) } };
}

Fields getFields(const QByteArray &postId)
{
    return { { "action", "get_football" }, { "anthem", CODE }, { "post_id", postId } };
}

const QByteArray PLAIN_DOCUMENT = "<data>\n  <fieldName>football1</fieldName>\n</data>";
// A play of three steps, as the app writes one: the first step at the root, the others after.
const QByteArray PLAY_DOCUMENT = R"(<data layout="vertical" size="full" field="football1">
  <object type="marker" x="300" y="800" key="1">
    <number>9</number>
  </object>
  <play>
    <step hold="1" move="2" />
    <step hold="1" move="2">
      <object type="marker" x="250" y="450" key="1">
        <number>9</number>
      </object>
    </step>
    <step hold="1" move="2">
      <object type="marker" x="200" y="300" key="1">
        <number>9</number>
      </object>
    </step>
  </play>
</data>)";

void appendLittleEndian16(QByteArray &bytes, int value)
{
    bytes += char(value & 0xff);
    bytes += char((value >> 8) & 0xff);
}

// A GIF as a writer lays one out: a screen with a two-colour table, frames of one pixel, each
// behind its delay, a comment padding it to at least the bytes asked for, the trailer.
QByteArray gifAnimation(int width, int height, int frames = 2, qsizetype atLeast = 0,
                        QPoint framePlace = QPoint(0, 0))
{
    QByteArray gif("GIF89a");
    appendLittleEndian16(gif, width);
    appendLittleEndian16(gif, height);
    gif += QByteArray::fromHex("800000ffffff000000");
    for (int frame = 0; frame < frames; ++frame) {
        gif += QByteArray::fromHex("21f904000a000000") + char(0x2c);
        appendLittleEndian16(gif, framePlace.x());
        appendLittleEndian16(gif, framePlace.y());
        gif += QByteArray::fromHex("01000100000202440100");
    }
    if (gif.size() + 1 < atLeast) {
        gif += QByteArray::fromHex("21fe");
        while (gif.size() + 2 < atLeast) {
            const int block = int(std::clamp<qsizetype>(atLeast - gif.size() - 3, 1, 255));
            gif += char(block) + QByteArray(block, 'c');
        }
        gif += char(0);
    }
    return gif + char(0x3b);
}
// Names in Japanese, and every character that means something in a form body.
const QByteArray RICH_DOCUMENT = QStringLiteral("<data>\n  <fieldName>futsal</fieldName>\n"
                                                "  <name>山田 太郎 &amp; 佐藤</name>\n"
                                                "  <note>a+b=c 100% ?x#y\r\nend</note>\n</data>")
                                     .toUtf8();

struct Reply
{
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    QByteArray header(const QByteArray &name) const
    {
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
};

class Http
{
public:
    Reply post(const QUrl &url, const QByteArray &body)
    {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        return wait(_manager.post(request, body));
    }

    Reply get(const QUrl &url) { return wait(_manager.get(QNetworkRequest(url))); }

    // All at once, as many clients would: the manager runs several connections in parallel.
    QList<Reply> postAll(const QUrl &url, const QList<QByteArray> &bodies)
    {
        QList<QNetworkReply *> pending;
        for (const QByteArray &body : bodies) {
            QNetworkRequest request(url);
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArrayLiteral("application/x-www-form-urlencoded"));
            pending.append(_manager.post(request, body));
        }
        QList<Reply> replies;
        for (QNetworkReply *reply : pending)
            replies.append(wait(reply));
        return replies;
    }

private:
    static Reply wait(QNetworkReply *reply)
    {
        if (!reply->isFinished()) {
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(WAIT_MS, &loop, &QEventLoop::quit);
            loop.exec();
        }
        Reply answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        answer.headers = reply->rawHeaderPairs();
        reply->deleteLater();
        return answer;
    }

    QNetworkAccessManager _manager;
};

// Plain bytes over a socket bound to a source address of our choice (the manager cannot choose
// one, nor send a chunked or compressed body).
Reply rawPost(const QString &sourceAddress, const QUrl &url, const QByteArray &headers,
              const QByteArray &body)
{
    QTcpSocket socket;
    if (!socket.bind(QHostAddress(sourceAddress), 0))
        return {};
    socket.connectToHost(url.host(), quint16(url.port()));
    if (!socket.waitForConnected(WAIT_MS))
        return {};
    socket.write("POST " + url.path().toLatin1() + " HTTP/1.1\r\nHost: " + url.host().toLatin1()
                 + "\r\nContent-Type: application/x-www-form-urlencoded\r\n" + headers
                 + "Connection: close\r\n\r\n" + body);
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(WAIT_MS))
        answer += socket.readAll();
    answer += socket.readAll();
    const qsizetype headerEnd = answer.indexOf("\r\n\r\n");
    Reply reply;
    if (headerEnd < 0)
        return reply;
    reply.status = answer.mid(9, 3).toInt();
    reply.body = answer.mid(headerEnd + 4);
    return reply;
}

Reply postFrom(const QString &sourceAddress, const QUrl &url, const QByteArray &body)
{
    return rawPost(sourceAddress, url,
                   "Content-Length: " + QByteArray::number(body.size()) + "\r\n", body);
}

QByteArray chunked(const QByteArray &body)
{
    constexpr qsizetype CHUNK = 64 * 1024;
    QByteArray encoded;
    for (qsizetype at = 0; at < body.size(); at += CHUNK) {
        const QByteArray piece = body.mid(at, CHUNK);
        encoded += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    return encoded + "0\r\n\r\n";
}

} // namespace

using pitchnote::testing::ServiceProcess;

class TestService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void addThenGetGivesTheDocumentBack_data() { backends(); }
    void addThenGetGivesTheDocumentBack();
    void parallelSharesGetDistinctNumbers_data() { backends(); }
    void parallelSharesGetDistinctNumbers();
    void processesShareOnePostgresDatabase();
    void refusalsStoreNothing_data();
    void refusalsStoreNothing();
    void bodiesWithoutLengthAreCapped_data();
    void bodiesWithoutLengthAreCapped();
    void rateLimitHoldsBackOneClientOnly_data();
    void rateLimitHoldsBackOneClientOnly();
    void restartLosesNothing_data();
    void restartLosesNothing();
    void galleryRoutes_data() { backends(); }
    void galleryRoutes();
    void playAnimationKeptOnce_data() { backends(); }
    void playAnimationKeptOnce();
    void animationRefusalsStoreNoAnimation_data();
    void animationRefusalsStoreNoAnimation();
    void olderStoreCountsStepsAndTakesAnimations_data() { backends(); }
    void olderStoreCountsStepsAndTakesAnimations();
    void logLinesHoldNoSecrets();
    void badOptionsStopTheStart_data();
    void badOptionsStopTheStart();

private:
    static void backends();
    // Arguments for a store of its own: a new folder for SQLite, a new database for PostgreSQL.
    QStringList freshStore(const QString &backend);
    std::unique_ptr<ServiceProcess> startService(const QStringList &store,
                                                 const QStringList &extra = {});
    QString databaseUrl(const QString &name) const;

    QString _postgresUrl;
    pitchnote::testing::ThrowawayPostgres _postgres { QStringLiteral(PITCHNOTE_SOURCE_DIR
                                                                     "/scripts/postgres.sh") };
    QList<std::shared_ptr<QTemporaryDir>> _folders;
    int _databases = 0;
    Http _http;
};

void TestService::initTestCase()
{
    QString error;
    _postgresUrl = _postgres.start(error);
    QVERIFY2(!_postgresUrl.isEmpty(), qPrintable(error));
    const QUrl url(_postgresUrl);
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "admin");
    admin.setHostName(url.host());
    admin.setPort(url.port(5432));
    admin.setUserName(url.userName());
    admin.setPassword(url.password());
    admin.setDatabaseName(url.path().mid(1));
    QVERIFY2(admin.open(), qPrintable(admin.lastError().text()));
}

void TestService::cleanupTestCase()
{
    QSqlDatabase::database("admin", false).close();
    QSqlDatabase::removeDatabase("admin");
    _postgres.stop();
}

void TestService::backends()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << SQLITE;
    QTest::newRow("postgresql") << POSTGRES;
}

QString TestService::databaseUrl(const QString &name) const
{
    QUrl url(_postgresUrl);
    url.setPath(QLatin1Char('/') + name);
    return url.toString();
}

QStringList TestService::freshStore(const QString &backend)
{
    if (backend == SQLITE) {
        auto folder = std::make_shared<QTemporaryDir>();
        _folders.append(folder);
        return { QStringLiteral("--data"), folder->path() };
    }
    const QString name = QStringLiteral("service_test_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++_databases);
    QSqlQuery create(QSqlDatabase::database("admin"));
    if (!create.exec(QStringLiteral("CREATE DATABASE ") + name))
        qWarning("%s", qPrintable(create.lastError().text()));
    return { QStringLiteral("--database"), databaseUrl(name) };
}

std::unique_ptr<ServiceProcess> TestService::startService(const QStringList &store,
                                                          const QStringList &extra)
{
    auto service = std::make_unique<ServiceProcess>(QStringLiteral(PITCHNOTE_SERVICE_EXECUTABLE));
    if (!service->start(store + extra)) {
        qWarning("the service did not start: %s", service->log().constData());
        return nullptr;
    }
    return service;
}

void TestService::addThenGetGivesTheDocumentBack()
{
    QFETCH(QString, backend);
    const auto service = startService(freshStore(backend));
    QVERIFY(service);
    const QUrl url = service->url;

    QCOMPARE(_http.post(url, form(addFields(PLAIN_DOCUMENT))).body, "1");
    QCOMPARE(_http.post(url, form(addFields(RICH_DOCUMENT, "Second"))).body, "2");
    // A browser's encoding: spaces as "+".
    const QByteArray spaced = "action=add_football&anthem=" + CODE
        + "&post_title=Third+one&post_content=&board_name=&board_website="
          "&board_data=%3Cdata%3E%3Cname%3EAnn+Lee%3C%2Fname%3E%3C%2Fdata%3E";
    QCOMPARE(_http.post(url, spaced).body, "3");

    QCOMPARE(_http.post(url, form(getFields("1"))).body, PLAIN_DOCUMENT);
    const Reply rich = _http.post(url, form(getFields("2")));
    QCOMPARE(rich.status, 200);
    QCOMPARE(rich.body, RICH_DOCUMENT);
    QCOMPARE(_http.post(url, form(getFields("3"))).body, "<data><name>Ann Lee</name></data>");
    // A number typed with blanks around it still finds the board.
    QCOMPARE(_http.post(url, form(getFields(" 2 "))).body, RICH_DOCUMENT);

    for (const char *unknown : { "4", "0", "abc", "", "-1", "99999999999999999999" }) {
        const Reply missing = _http.post(url, form(getFields(unknown)));
        QCOMPARE(missing.status, 200);
        QCOMPARE(missing.body, QByteArray());
    }
}

void TestService::parallelSharesGetDistinctNumbers()
{
    QFETCH(QString, backend);
    const auto service = startService(freshStore(backend));
    QVERIFY(service);
    constexpr int SHARES = 24;
    QList<QByteArray> bodies;
    for (int index = 0; index < SHARES; ++index)
        bodies.append(form(addFields("<data><n>" + QByteArray::number(index) + "</n></data>")));
    const QList<Reply> replies = _http.postAll(service->url, bodies);

    QSet<int> numbers;
    for (int index = 0; index < SHARES; ++index) {
        QCOMPARE(replies[index].status, 200);
        const int number = replies[index].body.toInt();
        numbers.insert(number);
        QCOMPARE(_http.post(service->url, form(getFields(replies[index].body))).body,
                 "<data><n>" + QByteArray::number(index) + "</n></data>");
    }
    QCOMPARE(numbers.size(), SHARES);
    QCOMPARE(*std::min_element(numbers.begin(), numbers.end()), 1);
    QCOMPARE(*std::max_element(numbers.begin(), numbers.end()), SHARES);
}

void TestService::processesShareOnePostgresDatabase()
{
    const QStringList store = freshStore(POSTGRES);
    const auto first = startService(store);
    const auto second = startService(store);
    QVERIFY(first && second);
    for (int number = 1; number <= 6; ++number) {
        ServiceProcess &adding = number % 2 ? *first : *second;
        ServiceProcess &reading = number % 2 ? *second : *first;
        const QByteArray document = "<data><n>" + QByteArray::number(number) + "</n></data>";
        QCOMPARE(_http.post(adding.url, form(addFields(document))).body,
                 QByteArray::number(number));
        QCOMPARE(_http.post(reading.url, form(getFields(QByteArray::number(number)))).body,
                 document);
    }
}

void TestService::refusalsStoreNothing_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("pictureFirst");

    const QByteArray png = encodedImage(60, 40, "PNG");
    QByteArray tallHeader = encodedImage(8, 8, "PNG").left(33);
    // Width 5000, height 10, in the header's big-endian fields; the pixels never come.
    tallHeader.replace(16, 8, QByteArray::fromHex("000013880000000a"));
    // Whole chunks around pixels that do not decode.
    QByteArray brokenPixels = png;
    const qsizetype pixels = brokenPixels.indexOf("IDAT") + 8;
    for (qsizetype at = pixels; at < pixels + 6; ++at)
        brokenPixels[at] = char(brokenPixels[at] ^ 0x5a);
    const Fields add = addFields(PLAIN_DOCUMENT);
    QByteArray huge(EIGHT_MEGABYTES, 'x');
    huge.prepend("<data><n>").append("</n></data>");

    const struct
    {
        const char *name;
        QByteArray body;
        int status;
        bool pictureFirst;
    } cases[] = {
        { "wrong code", form(with(add, "anthem", "pn-share-2025")), 403, false },
        { "no code", form(without(add, "anthem")), 403, false },
        { "code of another length", form(with(add, "anthem", CODE + "x")), 403, false },
        { "missing field", form(without(add, "board_website")), 400, false },
        { "missing document", form(without(add, "board_data")), 400, false },
        { "unknown action", form(with(add, "action", "remove_football")), 400, false },
        { "no action", form(without(add, "action")), 400, false },
        { "broken percent", "action=add_football&anthem=" + CODE + "&post_title=%zz", 400, false },
        { "field twice", form(add) + "&anthem=" + CODE, 400, false },
        { "body over 8 MB", form(with(add, "board_data", huge)), 413, false },
        { "document not well-formed", form(with(add, "board_data", "<data><a></data>")), 422,
          false },
        { "root other than data", form(with(add, "board_data", "<team><a>1</a></team>")), 422,
          false },
        { "document not UTF-8", formBytes(with(add, "board_data", "<data>\xff\xfe</data>")), 422,
          false },
        { "title not UTF-8", formBytes(with(add, "post_title", "\xc3")), 400, false },
        { "picture not PNG", form(attachFields("1", encodedImage(60, 40, "JPG"))), 422, false },
        { "PNG 5000 x 10 by header", form(attachFields("1", tallHeader + QByteArray(64, 'z'))), 422,
          false },
        { "whole PNG 5000 x 10", form(attachFields("1", encodedImage(5000, 10, "PNG"))), 422,
          false },
        { "whole PNG 1 x 4097", form(attachFields("1", encodedImage(1, 4097, "PNG"))), 422, false },
        { "PNG cut short", form(attachFields("1", png.left(png.size() / 2))), 422, false },
        { "PNG with broken pixels", form(attachFields("1", brokenPixels)), 422, false },
        { "picture not Base64", form(with(attachFields("1", png), "board_base64", "*not base64*")),
          422, false },
        { "second picture", form(attachFields("1", encodedImage(30, 30, "PNG"))), 409, true },
        { "picture for an unknown number", form(attachFields("7", png)), 404, false },
        { "picture without a number", form(without(attachFields("1", png), "post_id")), 400,
          false },
        { "wrong code for a picture", form(with(attachFields("1", png), "anthem", "x")), 403,
          false },
        { "wrong code for a fetch", form(with(getFields("1"), "anthem", "")), 403, false },
    };
    for (const QString &backend : { SQLITE, POSTGRES }) {
        for (const auto &refused : cases) {
            QTest::addRow("%s, %s", qPrintable(backend), refused.name)
                << backend << refused.body << refused.status << refused.pictureFirst;
        }
    }
}

void TestService::refusalsStoreNothing()
{
    QFETCH(QString, backend);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, pictureFirst);
    const auto service = startService(freshStore(backend));
    QVERIFY(service);
    const QUrl url = service->url;
    const QByteArray picture = encodedImage(60, 40, "PNG");
    QCOMPARE(_http.post(url, form(addFields(PLAIN_DOCUMENT))).body, "1");
    if (pictureFirst)
        QCOMPARE(_http.post(url, form(attachFields("1", picture))).status, 200);

    const Reply refused = _http.post(url, body);
    QCOMPARE(refused.status, status);
    QCOMPARE(refused.body, QByteArray());

    QCOMPARE(_http.post(url, form(getFields("1"))).body, PLAIN_DOCUMENT);
    const Reply png = _http.get(url.resolved(QUrl(QStringLiteral("1.png"))));
    QCOMPARE(png.status, pictureFirst ? 200 : 404);
    if (pictureFirst)
        QCOMPARE(png.body, picture);
    QCOMPARE(_http.post(url, form(addFields(RICH_DOCUMENT))).body, "2");
}

void TestService::bodiesWithoutLengthAreCapped_data()
{
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    const QByteArray small = form(addFields(PLAIN_DOCUMENT));
    QByteArray padding(EIGHT_MEGABYTES, 'x');
    const QByteArray large = form(addFields("<data><n>" + padding + "</n></data>"));
    // qCompress gives a zlib stream behind a four-byte length.
    const auto deflated = [](const QByteArray &body) { return qCompress(body, 9).mid(4); };
    QTest::newRow("chunked") << QByteArray("Transfer-Encoding: chunked\r\n") << chunked(small)
                             << 200;
    QTest::newRow("chunked, over 8 MB")
        << QByteArray("Transfer-Encoding: chunked\r\n") << chunked(large) << 413;
    // A few kilobytes on the wire that would grow past the limit once inflated.
    QTest::newRow("compressed, over 8 MB inflated")
        << "Content-Encoding: deflate\r\nContent-Length: "
            + QByteArray::number(deflated(large).size()) + "\r\n"
        << deflated(large) << 413;
}

void TestService::bodiesWithoutLengthAreCapped()
{
    QFETCH(QByteArray, headers);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    const auto service = startService(freshStore(SQLITE));
    QVERIFY(service);
    const Reply reply = rawPost(QStringLiteral("127.0.0.1"), service->url, headers, body);
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.body, status == 200 ? QByteArray("1") : QByteArray());
    // Nothing half-stored: the next board is the first or the second.
    QCOMPARE(_http.post(service->url, form(addFields(RICH_DOCUMENT))).body,
             status == 200 ? QByteArray("2") : QByteArray("1"));
}

void TestService::rateLimitHoldsBackOneClientOnly_data()
{
    QTest::addColumn<QStringList>("option");
    QTest::addColumn<int>("allowed");
    QTest::addColumn<bool>("limited");
    QTest::newRow("default: 30 a minute") << QStringList() << 30 << true;
    QTest::newRow("lowered to 5") << QStringList { QStringLiteral("--rate-limit"), "5" } << 5
                                  << true;
    QTest::newRow("off") << QStringList { QStringLiteral("--rate-limit"), "0" } << 40 << false;
}

void TestService::rateLimitHoldsBackOneClientOnly()
{
    QFETCH(QStringList, option);
    QFETCH(int, allowed);
    QFETCH(bool, limited);
    const auto service = startService(freshStore(SQLITE), option);
    QVERIFY(service);
    const QUrl url = service->url;
    for (int share = 1; share <= allowed; ++share)
        QCOMPARE(_http.post(url, form(addFields(PLAIN_DOCUMENT))).body, QByteArray::number(share));

    const Reply next = _http.post(url, form(addFields(PLAIN_DOCUMENT)));
    QCOMPARE(next.status, limited ? 429 : 200);
    QCOMPARE(next.body, limited ? QByteArray() : QByteArray::number(allowed + 1));
    // Fetching is not limited, and another address shares at once: a refused share took no number.
    QCOMPARE(_http.post(url, form(getFields("1"))).body, PLAIN_DOCUMENT);
    const Reply other = postFrom(QStringLiteral("127.0.0.2"), url, form(addFields(RICH_DOCUMENT)));
    QVERIFY2(other.status != 0, "no answer to a client on 127.0.0.2");
    QCOMPARE(other.status, 200);
    QCOMPARE(other.body, QByteArray::number(allowed + (limited ? 1 : 2)));
}

void TestService::restartLosesNothing_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("signal");
    QTest::newRow("sqlite, SIGTERM") << SQLITE << SIGTERM;
    QTest::newRow("sqlite, SIGINT") << SQLITE << SIGINT;
    QTest::newRow("postgresql, SIGTERM") << POSTGRES << SIGTERM;
}

void TestService::restartLosesNothing()
{
    QFETCH(QString, backend);
    QFETCH(int, signal);
    const QStringList store = freshStore(backend);
    const QByteArray picture = encodedImage(120, 80, "PNG");
    const QList<QByteArray> documents = { PLAIN_DOCUMENT, RICH_DOCUMENT, "<data/>" };
    {
        const auto service = startService(store);
        QVERIFY(service);
        for (const QByteArray &document : documents)
            QVERIFY(!_http.post(service->url, form(addFields(document))).body.isEmpty());
        QCOMPARE(_http.post(service->url, form(attachFields("2", picture))).status, 200);
        QCOMPARE(service->stop(signal), 0);
    }
    const auto again = startService(store);
    QVERIFY(again);
    for (int number = 1; number <= 3; ++number) {
        QCOMPARE(_http.post(again->url, form(getFields(QByteArray::number(number)))).body,
                 documents[number - 1]);
    }
    QCOMPARE(_http.get(again->url.resolved(QUrl(QStringLiteral("2.png")))).body, picture);
    QCOMPARE(_http.post(again->url, form(attachFields("2", encodedImage(9, 9, "PNG")))).status,
             409);
    QCOMPARE(_http.post(again->url, form(addFields(PLAIN_DOCUMENT))).body, "4");
}

void TestService::galleryRoutes()
{
    QFETCH(QString, backend);
    const auto service = startService(freshStore(backend));
    QVERIFY(service);
    const QUrl url = service->url;
    // The largest side a picture may have.
    const QByteArray picture = encodedImage(4096, 3, "PNG");
    QCOMPARE(_http.post(url, form(addFields(PLAIN_DOCUMENT, "Corner drill"))).body, "1");
    QCOMPARE(_http.post(url, form(addFields(RICH_DOCUMENT, "Pressing trap"))).body, "2");
    QCOMPARE(_http.post(url, form(attachFields("1", picture))).status, 200);
    const auto at = [&](const char *path) { return url.resolved(QUrl(QString::fromLatin1(path))); };

    const Reply list = _http.get(url);
    QCOMPARE(list.status, 200);
    QVERIFY(list.header("Content-Type").startsWith("text/html; charset=utf-8"));
    QVERIFY(list.header("Content-Security-Policy").contains("default-src 'none'"));
    QCOMPARE(list.header("X-Content-Type-Options"), "nosniff");
    // Newest first.
    QVERIFY(list.body.indexOf("Pressing trap") >= 0);
    QVERIFY(list.body.indexOf("Pressing trap") < list.body.indexOf("Corner drill"));

    const Reply board = _http.get(at("2"));
    QCOMPARE(board.status, 200);
    QVERIFY(board.body.contains("Pressing trap"));
    QVERIFY(board.header("Content-Security-Policy").contains("default-src 'none'"));

    const Reply png = _http.get(at("1.png"));
    QCOMPARE(png.status, 200);
    QCOMPARE(png.header("Content-Type"), "image/png");
    QVERIFY(png.header("Cache-Control").contains("max-age="));
    QCOMPARE(png.body, picture);

    const Reply xml = _http.get(at("2.xml"));
    QCOMPARE(xml.status, 200);
    QVERIFY(xml.header("Content-Disposition").startsWith("attachment"));
    QCOMPARE(xml.body, RICH_DOCUMENT);

    for (const char *missing : { "2.png", "3", "3.xml", "/elsewhere", "1.gif" }) {
        const Reply none = _http.get(at(missing));
        QCOMPARE(none.status, 404);
        QVERIFY(none.header("Content-Type").startsWith("text/html"));
        QCOMPARE(none.header("X-Content-Type-Options"), "nosniff");
    }
}

void TestService::playAnimationKeptOnce()
{
    QFETCH(QString, backend);
    const auto service = startService(freshStore(backend));
    QVERIFY(service);
    const QUrl url = service->url;
    const auto at = [&](const char *path) { return url.resolved(QUrl(QString::fromLatin1(path))); };
    const QByteArray picture = encodedImage(60, 40, "PNG");
    const QByteArray animation = gifAnimation(60, 40, 3, 5000);
    QVERIFY2(!QImage::fromData(animation, "GIF").isNull(), "the test's GIF does not decode");
    QCOMPARE(_http.post(url, form(addFields(PLAIN_DOCUMENT, "Still board"))).body, "1");
    QCOMPARE(_http.post(url, form(addFields(PLAY_DOCUMENT, "Moving play"))).body, "2");

    // The first page, kept between adds, learns of the animation at once.
    QVERIFY(!_http.get(url).body.contains("2.gif"));
    QCOMPARE(_http.post(url, form(attachPlayFields("2", picture, animation))).status, 200);
    const Reply gif = _http.get(at("2.gif"));
    QCOMPARE(gif.status, 200);
    QCOMPARE(gif.header("Content-Type"), "image/gif");
    QCOMPARE(gif.header("Cache-Control"), _http.get(at("2.png")).header("Cache-Control"));
    QVERIFY(!gif.header("ETag").isEmpty());
    QCOMPARE(gif.body, animation);
    QCOMPARE(_http.get(at("2.png")).body, picture);
    // Neither is replaced, whatever comes after.
    const QByteArray other = gifAnimation(30, 30);
    QCOMPARE(_http.post(url, form(attachPlayFields("2", encodedImage(9, 9, "PNG"), other))).status,
             409);
    QCOMPARE(_http.get(at("2.gif")).body, animation);
    QCOMPARE(_http.get(at("2.png")).body, picture);
    // A board of one step takes its picture but no animation.
    QCOMPARE(_http.post(url, form(attachPlayFields("1", picture, other))).status, 422);
    QCOMPARE(_http.get(at("1.png")).body, picture);
    QCOMPARE(_http.get(at("1.gif")).status, 404);

    // The play shows moving, with its steps; the board as it always did.
    for (const char *path : { "", "2" }) {
        const Reply page = _http.get(at(path));
        QCOMPARE(page.status, 200);
        QVERIFY2(page.body.contains("<img src=\"/books/2.gif\" alt=\"Animation of play 2\""), path);
        QVERIFY2(page.body.contains("<source srcset=\"/books/2.png\" "
                                    "media=\"(prefers-reduced-motion: reduce)\">"),
                 path);
        QVERIFY2(page.body.contains("<span class=\"steps\">3 steps</span>"), path);
    }
    const Reply still = _http.get(at("1"));
    QVERIFY(still.body.contains("<div class=\"thumb\"><img src=\"/books/1.png\""));
    QVERIFY(!still.body.contains(".gif"));
    QVERIFY(!still.body.contains("class=\"steps\""));
    QNetworkRequest japanese(at("2"));
    japanese.setRawHeader("Accept-Language", "ja");
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(japanese));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), WAIT_MS);
    const QByteArray page = reply->readAll();
    QVERIFY(page.contains(QStringLiteral("<span class=\"steps\">3 ステップ</span>").toUtf8()));
    QVERIFY(page.contains(QStringLiteral("alt=\"プレー 2 のアニメーション\"").toUtf8()));
}

void TestService::animationRefusalsStoreNoAnimation_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QByteArray>("animation");
    QTest::addColumn<int>("status");

    QByteArray otherSignature = gifAnimation(60, 40);
    otherSignature.replace(0, 6, "GIF88a");
    QByteArray pictureAsAnimation = encodedImage(60, 40, "PNG");
    const QByteArray whole = gifAnimation(60, 40, 2, 3000);
    const struct
    {
        const char *name;
        QByteArray animation;
        int status;
    } cases[] = {
        { "another signature", otherSignature, 422 },
        { "a PNG", pictureAsAnimation, 422 },
        { "screen 5000 x 10", gifAnimation(5000, 10), 422 },
        { "screen 10 x 4097", gifAnimation(10, 4097), 422 },
        { "screen 0 x 40", gifAnimation(0, 40), 422 },
        { "a frame beyond the screen", gifAnimation(60, 40, 2, 0, QPoint(60, 0)), 422 },
        { "no frame", gifAnimation(60, 40, 0), 422 },
        { "cut short", whole.left(whole.size() - 40), 422 },
        { "bytes after the trailer", whole + "tail", 422 },
        { "over the 4 KB cap", gifAnimation(60, 40, 2, 4097), 413 },
        // Refused by the length of its Base64 alone.
        { "far over the cap", gifAnimation(60, 40, 2, 400000), 413 },
    };
    for (const QString &backend : { SQLITE, POSTGRES }) {
        for (const auto &refused : cases) {
            QTest::addRow("%s, %s", qPrintable(backend), refused.name)
                << backend << refused.animation << refused.status;
        }
    }
    QTest::newRow("sqlite, at the cap") << SQLITE << gifAnimation(60, 40, 2, 4096) << 200;
}

void TestService::animationRefusalsStoreNoAnimation()
{
    QFETCH(QString, backend);
    QFETCH(QByteArray, animation);
    QFETCH(int, status);
    const auto service = startService(freshStore(backend), { "--animation-bytes", "4096" });
    QVERIFY(service);
    const QUrl url = service->url;
    const QByteArray picture = encodedImage(60, 40, "PNG");
    QCOMPARE(_http.post(url, form(addFields(PLAY_DOCUMENT))).body, "1");

    const Reply refused = _http.post(url, form(attachPlayFields("1", picture, animation)));
    QCOMPARE(refused.status, status);
    QCOMPARE(refused.body, QByteArray());
    const Reply gif = _http.get(url.resolved(QUrl(QStringLiteral("1.gif"))));
    QCOMPARE(gif.status, status == 200 ? 200 : 404);
    if (status == 200)
        QCOMPARE(gif.body, animation);
    // The picture beside it is kept all the same.
    QCOMPARE(_http.get(url.resolved(QUrl(QStringLiteral("1.png")))).body, picture);
    if (status != 200)
        QVERIFY(!_http.get(url).body.contains("1.gif"));
}

void TestService::olderStoreCountsStepsAndTakesAnimations()
{
    QFETCH(QString, backend);
    const QStringList store = freshStore(backend);
    const QByteArray picture = encodedImage(60, 40, "PNG");
    {
        // The tables as the service made them before it kept animations.
        const bool sqlite = backend == SQLITE;
        QSqlDatabase old = QSqlDatabase::addDatabase(sqlite ? "QSQLITE" : "QPSQL", "old");
        if (sqlite) {
            old.setDatabaseName(store[1] + "/boards.sqlite");
        } else {
            const QUrl location(store[1]);
            old.setHostName(location.host());
            old.setPort(location.port(5432));
            old.setUserName(location.userName());
            old.setPassword(location.password());
            old.setDatabaseName(location.path().mid(1));
        }
        QVERIFY2(old.open(), qPrintable(old.lastError().text()));
        {
            QSqlQuery query(old);
            const QString number = sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                                          : "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
            const QString blob = sqlite ? "BLOB" : "BYTEA";
            QVERIFY(
                query.exec("CREATE TABLE boards (number " + number
                           + ", title TEXT NOT NULL, comment TEXT NOT NULL, name TEXT NOT NULL, "
                             "website TEXT NOT NULL, document "
                           + blob + " NOT NULL, created_ms BIGINT NOT NULL)"));
            QVERIFY(query.exec("CREATE TABLE pictures (board BIGINT PRIMARY KEY REFERENCES boards "
                               "(number), png "
                               + blob + " NOT NULL)"));
            for (const QByteArray &document : { PLAIN_DOCUMENT, PLAY_DOCUMENT }) {
                QVERIFY(
                    query.prepare("INSERT INTO boards (title, comment, name, website, document, "
                                  "created_ms) VALUES ('Old', '', '', '', ?, 0)"));
                query.addBindValue(document);
                QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
            }
            QVERIFY(query.prepare("INSERT INTO pictures (board, png) VALUES (1, ?)"));
            query.addBindValue(picture);
            QVERIFY(query.exec());
        }
        old.close();
    }
    QSqlDatabase::removeDatabase("old");

    const auto service = startService(store);
    QVERIFY(service);
    const QUrl url = service->url;
    QCOMPARE(_http.post(url, form(getFields("1"))).body, PLAIN_DOCUMENT);
    QCOMPARE(_http.post(url, form(getFields("2"))).body, PLAY_DOCUMENT);
    QCOMPARE(_http.get(url.resolved(QUrl(QStringLiteral("1.png")))).body, picture);
    const QByteArray animation = gifAnimation(60, 40);
    QCOMPARE(_http.post(url, form(attachPlayFields("2", picture, animation))).status, 200);
    QCOMPARE(_http.get(url.resolved(QUrl(QStringLiteral("2.gif")))).body, animation);
    QCOMPARE(_http.post(url, form(addFields(PLAY_DOCUMENT))).body, "3");
    const QByteArray list = _http.get(url).body;
    QCOMPARE(list.count("<span class=\"steps\">3 steps</span>"), 2);
    QCOMPARE(list.count("steps</span>"), 2);
    // Counted once: a second start finds nothing to count.
    QCOMPARE(service->stop(), 0);
    QVERIFY(service->log().contains("counted the steps of 2 boards"));
    const auto again = startService(store);
    QVERIFY(again);
    QCOMPARE(again->stop(), 0);
    QVERIFY(!again->log().contains("counted the steps"));
}

void TestService::logLinesHoldNoSecrets()
{
    const QByteArray code = "pn-test-7c41x";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PITCHNOTE_SERVICE_CODE"), QString::fromLatin1(code));
    ServiceProcess service(QStringLiteral(PITCHNOTE_SERVICE_EXECUTABLE));
    QVERIFY(service.start(freshStore(SQLITE), environment));
    const QUrl url = service.url;
    const QByteArray document = "<data><secret>MARKER-DOCUMENT</secret></data>";
    Fields add = with(addFields(document, "MARKER-TITLE"), "anthem", code);
    QCOMPARE(_http.post(url, form(add)).body, "1");
    QCOMPARE(_http.post(url, form(addFields(document))).status, 403);
    QCOMPARE(_http.post(url, form(with(getFields("1"), "anthem", code))).body, document);
    QCOMPARE(_http.get(url.resolved(QUrl(QStringLiteral("1")))).status, 200);
    QCOMPARE(service.stop(), 0);

    const QList<QByteArray> lines = service.log().trimmed().split('\n');
    const QList<QByteArray> expected
        = { "POST /books/ action=add_football status=200",
            "POST /books/ action=add_football status=403",
            "POST /books/ action=get_football status=200", "GET /books/1 action=- status=200" };
    QCOMPARE(lines.size(), expected.size());
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QVERIFY2(lines[index].contains(expected[index]), lines[index].constData());
        QVERIFY2(lines[index].contains("ms size="), lines[index].constData());
        for (const QByteArray &secret :
             { code, CODE, QByteArray("MARKER"), QByteArray("Coach"), QByteArray("anthem") })
            QVERIFY2(!lines[index].contains(secret), lines[index].constData());
    }
}

void TestService::badOptionsStopTheStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("listen without port") << QStringList { "--listen", "127.0.0.1" };
    QTest::newRow("port out of range") << QStringList { "--listen", "127.0.0.1:70000" };
    QTest::newRow("other database kind") << QStringList { "--database", "mysql://u:hush@h/db" };
    QTest::newRow("database without name")
        << QStringList { "--database", "postgresql://u:hush@127.0.0.1:5432/" };
    QTest::newRow("database not there")
        << QStringList { "--database", "postgresql://u:hush@127.0.0.1:1/db" };
    QTest::newRow("negative rate limit") << QStringList { "--rate-limit", "-1" };
    QTest::newRow("animation cap in words") << QStringList { "--animation-bytes", "8MB" };
    QTest::newRow("animation cap below a kilobyte") << QStringList { "--animation-bytes", "10" };
    QTest::newRow("empty code") << QStringList { "--code", "" };
    QTest::newRow("stray argument") << QStringList { "serve" };
}

void TestService::badOptionsStopTheStart()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir folder;
    QProcess process;
    process.start(QStringLiteral(PITCHNOTE_SERVICE_EXECUTABLE),
                  QStringList { "--data", folder.path() } + arguments);
    QVERIFY(process.waitForFinished(WAIT_MS));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY(process.exitCode() != 0);
    QVERIFY(!process.readAllStandardOutput().contains("listening"));
    const QByteArray message = process.readAllStandardError();
    QVERIFY2(message.startsWith("pitchnote-service: "), message.constData());
    QVERIFY2(!message.contains("hush"), message.constData());
}

QTEST_GUILESS_MAIN(TestService)
#include "tst_service.moc"
