#include "service/ServiceOptions.h"

#include "service/AccessCode.h"
#include "service/GifAnimation.h"
#include "service/RateLimiter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include <boost/asio/ip/address.hpp>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace pitchnote::service {

namespace {

constexpr const char *SQLITE_FILE = "boards.sqlite";
constexpr const char *DATABASE_VARIABLE = "PITCHNOTE_SERVICE_DATABASE";
// The connections' threads only wait for events and write answers: a few keep many busy.
constexpr int LEAST_THREADS = 2;
constexpr int DEFAULT_MOST_THREADS = 16;
constexpr int MOST_THREADS = 256;
constexpr int MOST_DATABASE_CONNECTIONS = 256;
constexpr int MOST_SECONDS = 3600;
constexpr int MOST_CLIENT_CONNECTIONS = 1000000;
constexpr qint64 LEAST_ANIMATION_BYTES = 1024;
constexpr qint64 MOST_ANIMATION_BYTES = 256 * 1024 * 1024;

bool parseListen(const QString &given, QString &host, int &port)
{
    const qsizetype colon = given.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    host = given.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool number = false;
    port = given.mid(colon + 1).toInt(&number);
    return number && port >= 0 && port <= 65535 && !host.isEmpty();
}

bool parseCount(const QString &given, int least, int most, int &value)
{
    bool number = false;
    value = given.toInt(&number);
    return number && value >= least && value <= most;
}

} // namespace

ServiceOptions::Outcome ServiceOptions::parse(const QStringList &arguments, ServiceOptions &options,
                                              QString &message)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Keeps the boards that PitchNote shares and serves them back at /books/."));
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption listen(
        QStringLiteral("listen"),
        QStringLiteral("Address to serve on; port 0 picks a free one (default 127.0.0.1:%1).")
            .arg(DEFAULT_PORT),
        QStringLiteral("host:port"));
    const QCommandLineOption data(
        QStringLiteral("data"),
        QStringLiteral("Folder of the SQLite database (default: the user's data folder)."),
        QStringLiteral("folder"));
    const QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral("A PostgreSQL database to use instead of SQLite, as "
                       "postgresql://user:password@host:port/dbname (default: %1, which keeps "
                       "the password off the command line).")
            .arg(QLatin1String(DATABASE_VARIABLE)),
        QStringLiteral("url"));
    const QCommandLineOption code(
        QStringLiteral("code"),
        QStringLiteral("The access code every request must carry (default: %1, else the app's).")
            .arg(QLatin1String(CODE_VARIABLE)),
        QStringLiteral("code"));
    const QCommandLineOption rateLimit(
        QStringLiteral("rate-limit"),
        QStringLiteral("Boards and pictures one client address may send a minute; 0 for no "
                       "limit (default %1).")
            .arg(RateLimiter::DEFAULT_PER_MINUTE),
        QStringLiteral("count"));
    const QCommandLineOption animationBytes(
        QStringLiteral("animation-bytes"),
        QStringLiteral("The largest GIF a play's animation may be, in bytes (default %1); past "
                       "4 MB requests may grow to 1.5 times it and 2 MB more.")
            .arg(GifAnimation::DEFAULT_MAX_BYTES),
        QStringLiteral("count"));
    const QCommandLineOption threads(
        QStringLiteral("threads"),
        QStringLiteral("Threads that serve the connections' events (default: the processor "
                       "count, from %1 to %2).")
            .arg(LEAST_THREADS)
            .arg(DEFAULT_MOST_THREADS),
        QStringLiteral("count"));
    const QCommandLineOption databaseConnections(
        QStringLiteral("db-connections"),
        QStringLiteral("Database connections this process holds, each with a thread for the "
                       "database work (default %1).")
            .arg(DEFAULT_DATABASE_CONNECTIONS),
        QStringLiteral("count"));
    const QCommandLineOption clientConnections(
        QStringLiteral("client-connections"),
        QStringLiteral("Connections one client address may hold open; 0 for no cap "
                       "(default %1; a trusted proxy has none).")
            .arg(DEFAULT_CLIENT_CONNECTIONS),
        QStringLiteral("count"));
    const QCommandLineOption headerTimeout(
        QStringLiteral("header-timeout"),
        QStringLiteral("Seconds a request's headers may take from the connection's start or "
                       "the request's first byte (default %1).")
            .arg(DEFAULT_HEADER_SECONDS),
        QStringLiteral("seconds"));
    const QCommandLineOption bodyTimeout(
        QStringLiteral("body-timeout"),
        QStringLiteral("Seconds a request's body may take (default %1).").arg(DEFAULT_BODY_SECONDS),
        QStringLiteral("seconds"));
    const QCommandLineOption idleTimeout(
        QStringLiteral("idle-timeout"),
        QStringLiteral("Seconds a kept-alive connection may wait for its next request "
                       "(default %1).")
            .arg(DEFAULT_IDLE_SECONDS),
        QStringLiteral("seconds"));
    const QCommandLineOption trustedProxy(
        QStringLiteral("trusted-proxy"),
        QStringLiteral("The address of a proxy in front, whose X-Forwarded-For names the client "
                       "(default: none; the peer is the client)."),
        QStringLiteral("address"));
    const QCommandLineOption log(
        QStringLiteral("log"),
        QStringLiteral("File to append the request log to, opened again on SIGHUP "
                       "(default: stderr)."),
        QStringLiteral("file"));
    const QCommandLineOption metrics(
        QStringLiteral("metrics-listen"),
        QStringLiteral("Address to serve GET /metrics on, apart from the public one "
                       "(default: not served)."),
        QStringLiteral("host:port"));
    parser.addOptions({ help, listen, data, database, code, rateLimit, animationBytes, threads,
                        databaseConnections, clientConnections, headerTimeout, bodyTimeout,
                        idleTimeout, trustedProxy, log, metrics });

    if (!parser.parse(arguments)) {
        message = parser.errorText();
        return Outcome::Refused;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return Outcome::HelpShown;
    }
    if (!parser.positionalArguments().isEmpty()) {
        message = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments()[0]);
        return Outcome::Refused;
    }
    if (parser.isSet(listen) && !parseListen(parser.value(listen), options.host, options.port)) {
        message = QStringLiteral("--listen wants host:port, such as 127.0.0.1:8080");
        return Outcome::Refused;
    }
    options.rateLimit = RateLimiter::DEFAULT_PER_MINUTE;
    if (parser.isSet(rateLimit)
        && !parseCount(parser.value(rateLimit), 0, 1000000, options.rateLimit)) {
        message = QStringLiteral("--rate-limit wants a count of 0 or more");
        return Outcome::Refused;
    }
    options.animationBytes = GifAnimation::DEFAULT_MAX_BYTES;
    if (parser.isSet(animationBytes)) {
        bool number = false;
        options.animationBytes = parser.value(animationBytes).toLongLong(&number);
        if (!number || options.animationBytes < LEAST_ANIMATION_BYTES
            || options.animationBytes > MOST_ANIMATION_BYTES) {
            message = QStringLiteral("--animation-bytes wants a count from %1 to %2")
                          .arg(LEAST_ANIMATION_BYTES)
                          .arg(MOST_ANIMATION_BYTES);
            return Outcome::Refused;
        }
    }
    options.threads
        = std::clamp(int(std::thread::hardware_concurrency()), LEAST_THREADS, DEFAULT_MOST_THREADS);
    if (parser.isSet(threads)
        && !parseCount(parser.value(threads), 1, MOST_THREADS, options.threads)) {
        message = QStringLiteral("--threads wants a count from 1 to %1").arg(MOST_THREADS);
        return Outcome::Refused;
    }
    if (parser.isSet(databaseConnections)
        && !parseCount(parser.value(databaseConnections), 1, MOST_DATABASE_CONNECTIONS,
                       options.databaseConnections)) {
        message = QStringLiteral("--db-connections wants a count from 1 to %1")
                      .arg(MOST_DATABASE_CONNECTIONS);
        return Outcome::Refused;
    }
    if (parser.isSet(clientConnections)
        && !parseCount(parser.value(clientConnections), 0, MOST_CLIENT_CONNECTIONS,
                       options.clientConnections)) {
        message = QStringLiteral("--client-connections wants a count of 0 or more");
        return Outcome::Refused;
    }
    for (const auto &[option, value] : { std::pair { &headerTimeout, &options.headerSeconds },
                                         { &bodyTimeout, &options.bodySeconds },
                                         { &idleTimeout, &options.idleSeconds } }) {
        if (parser.isSet(*option) && !parseCount(parser.value(*option), 1, MOST_SECONDS, *value)) {
            message = QStringLiteral("--%1 wants seconds from 1 to %2")
                          .arg(option->names().constFirst())
                          .arg(MOST_SECONDS);
            return Outcome::Refused;
        }
    }
    if (parser.isSet(trustedProxy)) {
        options.trustedProxy = parser.value(trustedProxy);
        boost::system::error_code invalid;
        boost::asio::ip::make_address(options.trustedProxy.toStdString(), invalid);
        if (invalid) {
            message = QStringLiteral("--trusted-proxy wants an IP address");
            return Outcome::Refused;
        }
    }
    options.logFile = parser.value(log);
    if (parser.isSet(metrics)
        && !parseListen(parser.value(metrics), options.metricsHost, options.metricsPort)) {
        message = QStringLiteral("--metrics-listen wants host:port, such as 127.0.0.1:9090");
        return Outcome::Refused;
    }

    options.code = parser.isSet(code) ? parser.value(code).toUtf8() : qgetenv(CODE_VARIABLE);
    if (!parser.isSet(code) && options.code.isEmpty())
        options.code = AccessCode::DEFAULT;
    if (options.code.isEmpty()) {
        message = QStringLiteral("the access code may not be empty");
        return Outcome::Refused;
    }

    options.dataDirectory = parser.isSet(data)
        ? parser.value(data)
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString databaseUrl
        = parser.isSet(database) ? parser.value(database) : qEnvironmentVariable(DATABASE_VARIABLE);
    if (!databaseUrl.isEmpty()) {
        const std::optional<DatabaseLocation> location
            = DatabaseLocation::fromUrl(databaseUrl, message);
        if (!location)
            return Outcome::Refused;
        options.database = *location;
    } else {
        if (options.dataDirectory.isEmpty() || !QDir().mkpath(options.dataDirectory)) {
            message
                = QStringLiteral("cannot create the data folder \"%1\"").arg(options.dataDirectory);
            return Outcome::Refused;
        }
        options.database = DatabaseLocation::sqliteFile(
            QDir(options.dataDirectory).filePath(QLatin1String(SQLITE_FILE)));
    }
    return Outcome::Run;
}

QString ServiceOptions::address(int actualPort) const
{
    const QString shownHost
        = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return shownHost + QLatin1Char(':') + QString::number(actualPort);
}

} // namespace pitchnote::service
