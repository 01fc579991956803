#include "service/BoardStore.h"
#include "service/ServiceOptions.h"
#include "service/ShareServer.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <thread>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

using pitchnote::service::BoardStore;
using pitchnote::service::ServiceOptions;
using pitchnote::service::ShareServer;

namespace {

// Each open connection is a file descriptor: take as many as the system lets this process have.
void raiseDescriptorLimit()
{
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max)
        return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace

int main(int argc, char *argv[])
{
    // Blocked before any thread starts, so every thread inherits it and only the wait below
    // takes SIGTERM, SIGINT and SIGHUP.
    sigset_t waitedSignals;
    sigemptyset(&waitedSignals);
    sigaddset(&waitedSignals, SIGTERM);
    sigaddset(&waitedSignals, SIGINT);
    sigaddset(&waitedSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &waitedSignals, nullptr);
    // A client gone mid-answer is an error on that connection, not the end of the process.
    std::signal(SIGPIPE, SIG_IGN);
    raiseDescriptorLimit();

    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pitchnote-service"));

    ServiceOptions options;
    QString message;
    switch (ServiceOptions::parse(QCoreApplication::arguments(), options, message)) {
    case ServiceOptions::Outcome::HelpShown:
        return 0;
    case ServiceOptions::Outcome::Refused:
        std::fprintf(stderr, "pitchnote-service: %s\n", qPrintable(message));
        return 2;
    case ServiceOptions::Outcome::Run:
        break;
    }

    BoardStore store(options.database);
    if (!store.prepare(message)) {
        std::fprintf(stderr, "pitchnote-service: %s\n", qPrintable(message));
        return 1;
    }
    ShareServer server(options, store);
    if (!server.openLog()) {
        std::fprintf(stderr, "pitchnote-service: cannot open the log file %s\n",
                     qPrintable(options.logFile));
        return 1;
    }
    const int port = server.bind();
    if (port < 0) {
        std::fprintf(stderr, "pitchnote-service: cannot listen on %s\n",
                     qPrintable(options.address(options.port)));
        return 1;
    }
    std::printf("listening on http://%s/books/\n", qPrintable(options.address(port)));
    if (options.metricsPort >= 0) {
        const int metricsPort = server.bindMetrics();
        if (metricsPort < 0) {
            std::fprintf(stderr, "pitchnote-service: cannot serve the metrics on %s:%d\n",
                         qPrintable(options.metricsHost), options.metricsPort);
            return 1;
        }
        std::printf("metrics on http://%s:%d/metrics\n", qPrintable(options.metricsHost),
                    metricsPort);
    }
    std::fflush(stdout);

    bool served = true;
    std::thread serving([&] {
        served = server.run();
        // Wakes the wait below when serving ends on its own.
        kill(getpid(), SIGTERM);
    });
    for (;;) {
        int signal = 0;
        sigwait(&waitedSignals, &signal);
        if (signal != SIGHUP)
            break;
        server.reopenLog();
    }
    server.stop();
    serving.join();
    return served ? 0 : 1;
}
