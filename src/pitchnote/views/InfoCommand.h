#pragma once

#include "pitchnote/views/CommandBase.h"

#include <QString>
#include <QStringList>

#include <functional>

class QTextStream;

namespace pitchnote::models {
class PlayModel;
}

namespace pitchnote::views {

// "pitchnote info": what a board document puts on the board, one "key: value" a line.
class InfoCommand : public CommandBase
{
public:
    InfoCommand();

    // The keys, in the order they are printed.
    static const QStringList &keys();

    // Reads the arguments that follow "info". On failure error() holds one line saying why.
    bool parse(const QStringList &arguments);
    const QString &document() const { return _document; }

    // Runs once the arguments and the input have been found good.
    using Startup = std::function<void()>;

    int run(const QStringList &arguments, QTextStream &out, QTextStream &err,
            const Startup &startup = {});

    // The lines for what the play holds: its first step's board, its steps and duration.
    static QStringList describe(const models::PlayModel &play);

    static QString usage();

private:
    QString _document;
};

} // namespace pitchnote::views
