#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;
class QTextStream;

namespace pitchnote::views {

// "pitchnote normalize": loads a board document into a board and writes it back as the board
// writes every document it hands out, the whole board or one team.
class NormalizeCommand
{
public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_USAGE = 2;

    struct Request
    {
        QString document;
        // Empty for standard output.
        QString output;
        // Empty for the whole board.
        QString team;
    };

    // Reads the arguments that follow "normalize". On failure error() holds one line saying why.
    bool parse(const QStringList &arguments);
    const Request &request() const { return _request; }
    const QString &error() const { return _error; }
    bool helpRequested() const { return _help; }

    // Runs once the arguments, the input and the output place have been found good.
    using Startup = std::function<void()>;

    // The document's bytes go to OUT, or to `out` without -o; returns the process exit status.
    int run(const QStringList &arguments, QIODevice &out, QTextStream &err,
            const Startup &startup = {});

    static QString usage();

private:
    bool fail(const QString &message);

    Request _request;
    QString _error;
    bool _help = false;
};

} // namespace pitchnote::views
