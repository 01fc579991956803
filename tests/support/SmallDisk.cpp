#include "support/SmallDisk.h"

#include <QFile>
#include <QProcess>

namespace pitchnote::testing {

namespace {

constexpr int COMMAND_TIMEOUT_MS = 30000;
constexpr qsizetype FILL_CHUNK = 4096;

// Runs mount or umount; an empty answer when it worked, else what it said.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(COMMAND_TIMEOUT_MS))
        return program + QStringLiteral(" could not be started: ") + process.errorString();
    if (!process.waitForFinished(COMMAND_TIMEOUT_MS)) {
        process.kill();
        process.waitForFinished();
        return program + QStringLiteral(" did not end");
    }
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    const QString said = QString::fromLocal8Bit(process.readAll()).trimmed();
    return program + QStringLiteral(" failed: ")
        + (said.isEmpty() ? QStringLiteral("no reason given") : said);
}

} // namespace

SmallDisk::SmallDisk()
{
    if (!_folder.isValid()) {
        _why = QStringLiteral("no folder to mount a tmpfs on");
        return;
    }
    _why = run(QStringLiteral("mount"),
               { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=%1k").arg(KILOBYTES), QStringLiteral("tmpfs"), path() });
    _mounted = _why.isEmpty();
    if (!_mounted)
        _why = QStringLiteral("cannot mount a small tmpfs here (it needs root): ") + _why;
}

SmallDisk::~SmallDisk()
{
    if (!_mounted)
        return;
    const QString failed = run(QStringLiteral("umount"), { path() });
    if (!failed.isEmpty())
        qWarning("%s", qPrintable(failed));
}

QString SmallDisk::fillerPath() const
{
    return path() + QStringLiteral("/filler");
}

bool SmallDisk::fill()
{
    QFile filler(fillerPath());
    // Unbuffered, so each write reaches the disk and the first one it refuses shows.
    if (!_mounted || !filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray chunk(FILL_CHUNK, 'f');
    for (int written = 0; written <= KILOBYTES * 1024 / FILL_CHUNK + 1; ++written) {
        if (filler.write(chunk) != chunk.size())
            return true;
    }
    return false;
}

bool SmallDisk::empty()
{
    return QFile::remove(fillerPath());
}

bool SmallDisk::setReadOnly(bool readOnly)
{
    if (!_mounted)
        return false;
    const QString options = readOnly ? QStringLiteral("remount,ro") : QStringLiteral("remount,rw");
    const QString failed = run(QStringLiteral("mount"), { QStringLiteral("-o"), options, path() });
    if (!failed.isEmpty())
        qWarning("%s", qPrintable(failed));
    return failed.isEmpty();
}

} // namespace pitchnote::testing
