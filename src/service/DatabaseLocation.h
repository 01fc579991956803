#pragma once

#include <QString>

#include <optional>

namespace pitchnote::service {

// Where the boards are kept: one SQLite file, or a PostgreSQL database that several service
// processes can share.
struct DatabaseLocation
{
    enum class Kind { Sqlite, Postgres };

    static DatabaseLocation sqliteFile(const QString &file);
    // postgresql://user:password@host:port/dbname (or postgres://), user and password
    // percent-decoded, the port 5432 when none is given; query items such as ?sslmode=require
    // pass on to the driver. Nothing, with the reason in error, for any other text.
    static std::optional<DatabaseLocation> fromUrl(const QString &url, QString &error);

    // For messages: never the password.
    QString describe() const;

    Kind kind = Kind::Sqlite;
    QString file;
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString databaseName;
    QString connectOptions;
};

} // namespace pitchnote::service
