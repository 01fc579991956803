#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;
class QTextStream;

namespace pitchnote {
class DocumentFile;
}

namespace pitchnote::views {

// What the window-free commands share: the exit statuses, "-h", the one board document among
// the arguments, and a failure reported as one line that names the command.
class CommandBase
{
public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_USAGE = 2;

    // One line saying why parsing or running failed.
    const QString &error() const { return _error; }
    bool helpRequested() const { return _help; }

protected:
    // name: the command's word, "render".
    explicit CommandBase(QString name);

    // Parses the arguments that follow the command's word with the parser's options and -h;
    // false, with the error, when they do not parse.
    bool parseOptions(QCommandLineParser &parser, const QStringList &arguments);
    // The one board document among the positional arguments.
    bool takeDocument(const QStringList &positional, QString &document);
    bool readDocument(DocumentFile &document, const QString &path);
    bool fail(const QString &message);
    // Prints the error after the command's name; returns the exit status of a failed run.
    int failed(QTextStream &err) const;
    // What a run does before its own work: the failure of arguments that did not parse, or the
    // usage for -h; nothing when the run goes on.
    std::optional<int> answerFirst(bool parsed, const QString &usage, QTextStream &out,
                                   QTextStream &err) const;

    static QString quoted(const QString &text);

    // Written by the output file's own checks too.
    QString _error;

private:
    QString _name;
    bool _help = false;
};

} // namespace pitchnote::views
