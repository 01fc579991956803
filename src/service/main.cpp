/*
 * Starts the service step by step: options, database, port, then serving on a second thread while
 * the main thread waits for a signal to stop. The exit status is 0 after help or a normal stop, 1
 * when the store, the port or serving fails, and 2 for refused options.
 */
#include "service/BoardStore.h"
#include "service/ServiceOptions.h"
#include "service/ShareServer.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <thread>

#include <pthread.h>
#include <unistd.h>

using pitchnote::service::BoardStore;
using pitchnote::service::ServiceOptions;
using pitchnote::service::ShareServer;

int main(int argc, char *argv[])
{
    // Blocked before any thread starts, so every thread inherits it and only the wait below
    // takes SIGTERM and SIGINT.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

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
    const int port = server.bind();
    if (port < 0) {
        std::fprintf(stderr, "pitchnote-service: cannot listen on %s\n",
                     qPrintable(options.address(options.port)));
        return 1;
    }
    // Shows the port really bound, which differs from the option when that was 0. The flush gets
    // the line out at once even when stdout is a pipe.
    std::printf("listening on http://%s/books/\n", qPrintable(options.address(port)));
    std::fflush(stdout);

    bool served = true;
    std::thread serving([&] {
        served = server.run();
        // Wakes the wait below when serving ends on its own.
        kill(getpid(), SIGTERM);
    });
    int signal = 0;
    // A blocked signal stays pending, so one sent before this line, even by a run() that failed at
    // once, still ends the wait.
    sigwait(&stopSignals, &signal);
    server.stop();
    // Joined before served is read, as the other thread writes it.
    serving.join();
    return served ? 0 : 1;
}
