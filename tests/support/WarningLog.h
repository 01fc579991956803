/*
 * Swaps in a Qt message handler for the lifetime of one object, so that a test can read from
 * lines() what was warned about meanwhile.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pitchnote::testing {

// Collects the warnings logged while it lives; other messages go on as before.
class WarningLog
{
public:
    WarningLog()
    {
        // The handler is a static function without an object, so it reaches the list through this
        // pointer, set before the handler goes in.
        s_lines = &_lines;
        s_previous = qInstallMessageHandler(collect);
    }
    ~WarningLog()
    {
        qInstallMessageHandler(s_previous);
        s_lines = nullptr;
    }

    const QStringList &lines() const { return _lines; }

private:
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && s_lines)
            s_lines->append(message);
        else if (s_previous)
            s_previous(type, context, message);
    }

    inline static QStringList *s_lines = nullptr;
    inline static QtMessageHandler s_previous = nullptr;
    QStringList _lines;
};

} // namespace pitchnote::testing
