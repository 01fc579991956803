#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace pitchnote::testing {

// A PostgreSQL server of the test's own, started and stopped by scripts/postgres.sh (or the one
// PITCHNOTE_TEST_POSTGRES names). A test that needs it fails when it cannot start: never skips.
class ThrowawayPostgres
{
public:
    static constexpr int START_LIMIT_MS = 60000;

    explicit ThrowawayPostgres(QString script)
        : _script(std::move(script))
    {
    }
    ThrowawayPostgres(const ThrowawayPostgres &) = delete;
    ThrowawayPostgres &operator=(const ThrowawayPostgres &) = delete;
    ~ThrowawayPostgres() { stop(); }

    // The server's address, postgresql://user:password@host:port/dbname; empty, with the
    // reason in error, when it did not start.
    QString start(QString &error)
    {
        const QString given = qEnvironmentVariable("PITCHNOTE_TEST_POSTGRES");
        if (!given.isEmpty())
            return given;
        // A folder the server's own user can enter when the tests run as root.
        _folder = QStringLiteral("/tmp/pitchnote-test-postgres-%1-%2")
                      .arg(QCoreApplication::applicationPid())
                      .arg(QRandomGenerator::global()->generate());
        QProcess script;
        script.start(QStringLiteral("bash"), { _script, QStringLiteral("start"), _folder });
        const bool finished = script.waitForFinished(START_LIMIT_MS);
        const QString url = QString::fromUtf8(script.readAllStandardOutput()).trimmed();
        if (!finished || script.exitCode() != 0 || !url.startsWith(QLatin1String("postgresql"))) {
            error = QStringLiteral("PostgreSQL did not start: ")
                + QString::fromUtf8(script.readAllStandardError());
            return {};
        }
        return url;
    }

    void stop()
    {
        if (_folder.isEmpty())
            return;
        QProcess::execute(QStringLiteral("bash"), { _script, QStringLiteral("stop"), _folder });
        _folder.clear();
    }

private:
    QString _script;
    QString _folder;
};

} // namespace pitchnote::testing
