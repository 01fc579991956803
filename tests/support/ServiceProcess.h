#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QUrl>

#include <csignal>

#include <sys/types.h>

namespace pitchnote::testing {

// The sharing service started as a club starts it, on a free loopback port: ready once it has
// printed "listening on http://HOST:PORT/books/". Killed at the end of the test if still running.
class ServiceProcess
{
public:
    static constexpr int WAIT_MS = 60000;

    explicit ServiceProcess(QString executable)
        : _executable(std::move(executable))
    {
    }
    ServiceProcess(const ServiceProcess &) = delete;
    ServiceProcess &operator=(const ServiceProcess &) = delete;
    ~ServiceProcess() { stop(SIGKILL); }

    bool start(const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        _process.setProcessEnvironment(environment);
        _process.start(_executable,
                       QStringList { QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0") }
                           + arguments);
        QByteArray out;
        while (!out.contains('\n') && _process.waitForReadyRead(WAIT_MS))
            out += _process.readAllStandardOutput();
        const QByteArray line = out.left(out.indexOf('\n'));
        const QByteArray announce = "listening on ";
        if (!line.startsWith(announce)) {
            _process.waitForFinished(WAIT_MS);
            return false;
        }
        url = QUrl(QString::fromLatin1(line.mid(announce.size())));
        return true;
    }

    // The exit code after the signal, -1 when the process did not end cleanly.
    int stop(int signal = SIGTERM)
    {
        if (_process.state() == QProcess::NotRunning)
            return _process.exitStatus() == QProcess::NormalExit ? _process.exitCode() : -1;
        ::kill(pid_t(_process.processId()), signal);
        if (!_process.waitForFinished(WAIT_MS))
            return -1;
        return _process.exitStatus() == QProcess::NormalExit ? _process.exitCode() : -1;
    }

    QByteArray log() { return _log += _process.readAllStandardError(); }
    QByteArray output() { return _process.readAllStandardOutput(); }

    // http://HOST:PORT/books/
    QUrl url;

private:
    QString _executable;
    QProcess _process;
    QByteArray _log;
};

} // namespace pitchnote::testing
