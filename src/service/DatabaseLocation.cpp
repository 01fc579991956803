#include "service/DatabaseLocation.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace pitchnote::service {

namespace {

constexpr int POSTGRES_PORT = 5432;

// A query item becomes "key=value" in the driver's ";"-separated options: refuse anything
// that could end one option and start another.
bool isSafeOption(const QString &key, const QString &value)
{
    static const QRegularExpression keyPattern(QStringLiteral("^[a-z_]+$"));
    return keyPattern.match(key).hasMatch() && !value.contains(QLatin1Char(';'))
        && !value.contains(QLatin1Char('=')) && !value.isEmpty();
}

} // namespace

DatabaseLocation DatabaseLocation::sqliteFile(const QString &file)
{
    DatabaseLocation location;
    location.kind = Kind::Sqlite;
    location.file = file;
    return location;
}

std::optional<DatabaseLocation> DatabaseLocation::fromUrl(const QString &url, QString &error)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid()
        || (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres"))) {
        error = QStringLiteral("the database must be given as "
                               "postgresql://user:password@host:port/dbname");
        return std::nullopt;
    }
    DatabaseLocation location;
    location.kind = Kind::Postgres;
    location.host = parsed.host(QUrl::FullyDecoded);
    location.port = parsed.port(POSTGRES_PORT);
    location.user = parsed.userName(QUrl::FullyDecoded);
    location.password = parsed.password(QUrl::FullyDecoded);
    location.databaseName = parsed.path(QUrl::FullyDecoded).mid(1);
    if (location.databaseName.isEmpty() || location.databaseName.contains(QLatin1Char('/'))) {
        error = QStringLiteral("the database address names no database (.../dbname)");
        return std::nullopt;
    }
    if (location.port <= 0 || location.port > 65535) {
        error = QStringLiteral("the database address has no valid port");
        return std::nullopt;
    }
    QStringList options;
    const auto items = QUrlQuery(parsed).queryItems(QUrl::FullyDecoded);
    for (const auto &[key, value] : items) {
        if (!isSafeOption(key, value)) {
            error = QStringLiteral("the database option \"%1\" is not understood").arg(key);
            return std::nullopt;
        }
        options.append(key + QLatin1Char('=') + value);
    }
    location.connectOptions = options.join(QLatin1Char(';'));
    return location;
}

QString DatabaseLocation::describe() const
{
    if (kind == Kind::Sqlite)
        return file;
    return QStringLiteral("postgresql://%1@%2:%3/%4")
        .arg(user, host.isEmpty() ? QStringLiteral("localhost") : host)
        .arg(port)
        .arg(databaseName);
}

} // namespace pitchnote::service
