#include "service/ServiceOptions.h"

#include "service/AccessCode.h"
#include "service/RateLimiter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace pitchnote::service {

namespace {

constexpr const char *SQLITE_FILE = "boards.sqlite";
constexpr const char *DATABASE_VARIABLE = "PITCHNOTE_SERVICE_DATABASE";
// Each worker serves one kept-alive connection at a time and holds one database connection:
// enough for a few dozen clients at once, few enough for PostgreSQL's default 100 connections
// to serve two processes.
constexpr int LEAST_THREADS = 32;
constexpr int MOST_THREADS = 256;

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
        QStringLiteral("Boards one client address may share a minute; 0 for no limit "
                       "(default %1).")
            .arg(RateLimiter::DEFAULT_PER_MINUTE),
        QStringLiteral("count"));
    const QCommandLineOption threads(
        QStringLiteral("threads"),
        QStringLiteral("Connections served at once (default: the processor count, at least %1).")
            .arg(LEAST_THREADS),
        QStringLiteral("count"));
    parser.addOptions({ help, listen, data, database, code, rateLimit, threads });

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
    options.threads
        = std::clamp(int(std::thread::hardware_concurrency()), LEAST_THREADS, MOST_THREADS);
    if (parser.isSet(threads)
        && !parseCount(parser.value(threads), 1, MOST_THREADS, options.threads)) {
        message = QStringLiteral("--threads wants a count from 1 to %1").arg(MOST_THREADS);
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
