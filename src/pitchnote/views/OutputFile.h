#pragma once

#include <QString>

class QSaveFile;

namespace pitchnote::views {

// The output of a command: a QSaveFile opened before any work, so that a place that cannot be
// written is reported first, and committed only when whole. Errors are one line.
class OutputFile
{
public:
    OutputFile() = delete;

    static bool open(QSaveFile &file, QString &error);
    static bool commit(QSaveFile &file, QString &error);
};

} // namespace pitchnote::views
