#pragma once

#include "pitchnote/views/CommandBase.h"

#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;
class QTextStream;

namespace pitchnote::views {

// "pitchnote normalize": loads a board document into a board and writes it back as the board
// writes every document it hands out, the whole board or one team.
class NormalizeCommand : public CommandBase
{
public:
    NormalizeCommand();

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

    // Runs once the arguments, the input and the output place have been found good.
    using Startup = std::function<void()>;

    // The document's bytes go to OUT, or to `out` without -o; returns the process exit status.
    int run(const QStringList &arguments, QIODevice &out, QTextStream &err,
            const Startup &startup = {});

    static QString usage();

private:
    Request _request;
};

} // namespace pitchnote::views
