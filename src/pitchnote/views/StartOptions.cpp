/*
 * Settles the window's input model and language from the command line and the input devices, and
 * stores them in Config. apply() first rules out every mistake it knows, then starts from
 * targetFor() and lets the flags override it.
 */
#include "pitchnote/views/StartOptions.h"

#include "pitchnote/Config.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QInputDevice>
#include <QTextStream>

#include <algorithm>

namespace pitchnote::views {

namespace {

// Each name both declares its option and is compared with the parsed names in apply().
const QString TOUCH = QStringLiteral("touch");
const QString POINTER = QStringLiteral("pointer");
const QString LANG = QStringLiteral("lang");

} // namespace

bool StartOptions::apply(const QStringList &arguments, const QList<const QInputDevice *> &devices,
                         QTextStream &err)
{
    QCommandLineParser parser;
    parser.addOptions({ QCommandLineOption(TOUCH), QCommandLineOption(POINTER),
                        QCommandLineOption(LANG, QString(), QStringLiteral("CODE")) });
    // Both checks come before the first write to Config, so a failed start changes no setting.
    if (!parser.parse(arguments)) {
        err << "pitchnote: " << parser.errorText() << " (see pitchnote --help)" << Qt::endl;
        return false;
    }
    // The window takes no positional arguments, so a leftover word is reported as an unknown
    // command.
    if (!parser.positionalArguments().isEmpty()) {
        err << "pitchnote: unknown command \"" << parser.positionalArguments().constFirst()
            << "\" (see pitchnote --help)" << Qt::endl;
        return false;
    }
    // The names come in the order given, so a later flag overrides one set in an alias.
    QString target = targetFor(devices);
    // With --touch --pointer the loop sets the touch target first and ends on the pointer one.
    for (const QString &name : parser.optionNames()) {
        if (name == TOUCH)
            target = TOUCH_TARGET;
        else if (name == POINTER)
            target = POINTER_TARGET;
    }
    Config::setTarget(target);
    // Without --lang the language in Config stays as it was; a given code is passed on unchecked.
    if (parser.isSet(LANG))
        Config::setLang(parser.value(LANG));
    return true;
}

// Null entries are skipped, and an empty list counts as having no touch screen.
QString StartOptions::targetFor(const QList<const QInputDevice *> &devices)
{
    const bool touchScreen
        = std::any_of(devices.begin(), devices.end(), [](const QInputDevice *device) {
              return device && device->type() == QInputDevice::DeviceType::TouchScreen;
          });
    return touchScreen ? TOUCH_TARGET : POINTER_TARGET;
}

QString StartOptions::usage()
{
    return QStringLiteral(
        "Usage: pitchnote [--touch | --pointer] [--lang CODE]\n"
        "Starts the coaching board in a window.\n"
        "  --touch      touch behaviour: a dragged piece or a pulled line end sits above the\n"
        "               finger; the default when the machine has a touch screen\n"
        "  --pointer    mouse behaviour with hover effects: pieces land where the mouse is\n"
        "               released; the default without a touch screen\n"
        "               (of --touch and --pointer the last one given wins)\n"
        "  --lang CODE  ja for Japanese captions and messages, else English\n");
}

} // namespace pitchnote::views
