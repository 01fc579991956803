#pragma once

#include "service/DatabaseLocation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace pitchnote::service {

// How the service was asked to run: from the command line, and the access code from
// PITCHNOTE_SERVICE_CODE when --code is not given.
struct ServiceOptions
{
    static constexpr const char *CODE_VARIABLE = "PITCHNOTE_SERVICE_CODE";
    static constexpr int DEFAULT_PORT = 8080;
    static constexpr int DEFAULT_DATABASE_CONNECTIONS = 8;
    static constexpr int DEFAULT_CLIENT_CONNECTIONS = 64;
    static constexpr int DEFAULT_HEADER_SECONDS = 10;
    static constexpr int DEFAULT_BODY_SECONDS = 30;
    static constexpr int DEFAULT_IDLE_SECONDS = 5;

    enum class Outcome { Run, HelpShown, Refused };

    // Refused leaves the reason in message; HelpShown has printed the help already.
    static Outcome parse(const QStringList &arguments, ServiceOptions &options, QString &message);

    QString host = QStringLiteral("127.0.0.1");
    int port = DEFAULT_PORT;
    QString dataDirectory;
    DatabaseLocation database;
    QByteArray code;
    int rateLimit = 0;
    // The largest animation a play's attach may carry, in bytes.
    qint64 animationBytes = 0;
    // Threads that drive the connections' events.
    int threads = 0;
    // Database connections, each with a thread of its own, apart from the connections' threads.
    int databaseConnections = DEFAULT_DATABASE_CONNECTIONS;
    // Connections one client address may hold open at once; 0 for no cap.
    int clientConnections = DEFAULT_CLIENT_CONNECTIONS;
    int headerSeconds = DEFAULT_HEADER_SECONDS;
    int bodySeconds = DEFAULT_BODY_SECONDS;
    int idleSeconds = DEFAULT_IDLE_SECONDS;
    // A proxy in front whose X-Forwarded-For names the client; empty for none.
    QString trustedProxy;
    // Empty: the log goes to stderr.
    QString logFile;
    // Where GET /metrics is served; no port (-1) serves it nowhere.
    QString metricsHost;
    int metricsPort = -1;

    // "host:port", with brackets around an IPv6 host.
    QString address(int actualPort) const;
};

} // namespace pitchnote::service
