/*
 * Carries the steps that commands share: parse the options, take the single document, read it, and
 * report. A step that goes wrong stores its line through fail, whose false travels back to the
 * caller, and answerFirst or failed turns that into output and an exit status.
 */
#include "pitchnote/views/CommandBase.h"

#include "pitchnote/DocumentFile.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <utility>

namespace pitchnote::views {

CommandBase::CommandBase(QString name)
    : _name(std::move(name))
{
}

bool CommandBase::parseOptions(QCommandLineParser &parser, const QStringList &arguments)
{
    // Both results are cleared first, so a second parse does not report the first one's error or
    // help.
    _error.clear();
    _help = false;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") }, QString());
    parser.addOption(help);
    // The parser takes the first entry for the program's name.
    if (!parser.parse(QStringList { _name } + arguments))
        return fail(parser.errorText());
    _help = parser.isSet(help);
    return true;
}

bool CommandBase::takeDocument(const QStringList &positional, QString &document)
{
    if (positional.isEmpty())
        return fail(QStringLiteral("missing BOARD.xml"));
    if (positional.size() > 1)
        return fail(QStringLiteral("unexpected argument ") + quoted(positional.at(1)));
    document = positional.constFirst();
    return true;
}

bool CommandBase::readDocument(DocumentFile &document, const QString &path)
{
    if (document.read(path) == DocumentFile::Result::Read)
        return true;
    return fail(document.error());
}

bool CommandBase::fail(const QString &message)
{
    _error = message;
    return false;
}

int CommandBase::failed(QTextStream &err) const
{
    err << QStringLiteral("pitchnote ") << _name << QStringLiteral(": ") << _error << Qt::endl;
    return EXIT_USAGE;
}

// The failure is checked before help, so -h is answered only if parsed is true. An empty optional
// tells the caller to go on; a value is the exit status to return at once.
std::optional<int> CommandBase::answerFirst(bool parsed, const QString &usage, QTextStream &out,
                                            QTextStream &err) const
{
    if (!parsed)
        return failed(err);
    if (!_help)
        return std::nullopt;
    out << usage;
    out.flush();
    return EXIT_OK;
}

QString CommandBase::quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace pitchnote::views
