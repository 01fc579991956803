#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace pitchnote::testing {

// A file's bytes as a test reads them: "missing" when it cannot be opened.
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "missing";
    return file.readAll();
}

// Writes a fixture file whole, as an earlier run of the app would have left it.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

} // namespace pitchnote::testing
