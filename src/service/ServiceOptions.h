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

    enum class Outcome { Run, HelpShown, Refused };

    // Refused leaves the reason in message; HelpShown has printed the help already.
    static Outcome parse(const QStringList &arguments, ServiceOptions &options, QString &message);

    QString host = QStringLiteral("127.0.0.1");
    int port = DEFAULT_PORT;
    QString dataDirectory;
    DatabaseLocation database;
    QByteArray code;
    int rateLimit = 0;
    int threads = 0;

    // "host:port", with brackets around an IPv6 host.
    QString address(int actualPort) const;
};

} // namespace pitchnote::service
