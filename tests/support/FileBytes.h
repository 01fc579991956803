#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace pitchnote::testing {

// A file's bytes, or "missing" when it cannot be read.
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "missing";
    return file.readAll();
}

// Writes the bytes whole; false when the file cannot be written.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

} // namespace pitchnote::testing
