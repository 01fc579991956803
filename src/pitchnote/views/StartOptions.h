#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QInputDevice;
class QTextStream;

namespace pitchnote::views {

// The options of the app's window, read once at start into Config: the input model and the
// language. Without --touch or --pointer the machine decides: touch behaviour only where a
// touch screen is present, so that a mouse drops a piece where it is released.
class StartOptions
{
public:
    StartOptions() = delete;

    inline static const QString TOUCH_TARGET = QStringLiteral("mobile");
    inline static const QString POINTER_TARGET = QStringLiteral("desktop");

    // Applies the window's options in arguments (the program first, the application's own
    // options already taken out); of --touch and --pointer the last one given wins. A mistake
    // is one line on err, with Config left alone, and false.
    static bool apply(const QStringList &arguments, const QList<const QInputDevice *> &devices,
                      QTextStream &err);
    // The target for the machine's input devices: touch when any is a touch screen.
    static QString targetFor(const QList<const QInputDevice *> &devices);
    static QString usage();
};

} // namespace pitchnote::views
