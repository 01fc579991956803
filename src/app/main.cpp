#include "pitchnote/views/AnimateCommand.h"
#include "pitchnote/views/HomeView.h"
#include "pitchnote/views/InfoCommand.h"
#include "pitchnote/views/NewCommand.h"
#include "pitchnote/views/NormalizeCommand.h"
#include "pitchnote/views/ProcessMemory.h"
#include "pitchnote/views/RenderCommand.h"
#include "pitchnote/views/SheetCommand.h"
#include "pitchnote/views/StartOptions.h"

#include <QApplication>
#include <QFile>
#include <QInputDevice>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

const QString RENDER = QStringLiteral("render");
const QString NORMALIZE = QStringLiteral("normalize");
const QString INFO = QStringLiteral("info");
const QString ANIMATE = QStringLiteral("animate");
const QString SHEET = QStringLiteral("sheet");
const QString NEW = QStringLiteral("new");
constexpr int EXIT_USAGE = pitchnote::views::RenderCommand::EXIT_USAGE;
constexpr int EXIT_NO_DISPLAY = 1;

} // namespace

// The application: the home screen in a window, or one of the commands that need none.
class Main
{
public:
    Main(int &argc, char **argv);

    int exec();

private:
    int runApplication();
    int runRender();
    int runNormalize();
    int runAnimate();
    int runInfo();
    int runSheet();
    int runNew();
    void startApplication();
    // What the commands start: they draw and load without a screen.
    void startOffscreen();
    QStringList rawArguments() const;
    static QString usage();

    // Kept as a reference because QApplication holds on to it for its whole life and lowers the
    // count when it removes its own options.
    int &_argc;
    char **_argv;
    // Empty until startApplication fills it. Views and commands are locals of the run methods, so
    // they are gone before Main destroys the application.
    std::optional<QApplication> _application;
    QTextStream _out { stdout };
    QTextStream _err { stderr };
};

Main::Main(int &argc, char **argv)
    : _argc(argc)
    , _argv(argv)
{
}

int Main::exec()
{
    const QStringList arguments = rawArguments();
    const QString command = arguments.value(1);
    if (command == RENDER)
        return runRender();
    if (command == NORMALIZE)
        return runNormalize();
    if (command == INFO)
        return runInfo();
    if (command == ANIMATE)
        return runAnimate();
    if (command == SHEET)
        return runSheet();
    if (command == NEW)
        return runNew();
    // Help needs no screen, so it is answered before the window system is reached.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        _out << usage() << Qt::flush;
        return 0;
    }
    return runApplication();
}

int Main::runApplication()
{
#ifdef Q_OS_LINUX
    // Without any display Qt would abort with a message about plugins; say what is missing.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        _err << "pitchnote: no display (DISPLAY and WAYLAND_DISPLAY are unset); "
                "to draw a picture instead see pitchnote render --help"
             << Qt::endl;
        return EXIT_NO_DISPLAY;
    }
#endif
    startApplication();
    pitchnote::views::ProcessMemory::giveBackWhenIdle();
    // The application has taken its own options (-platform, -style, ...) out by now.
    if (!pitchnote::views::StartOptions::apply(QApplication::arguments(), QInputDevice::devices(),
                                               _err))
        return EXIT_USAGE;

    pitchnote::views::HomeView view;
    // After the panels have set their start values, so the kept field, size and layout win.
    view.keepWorkingBoard();
    view.setWindowTitle(QStringLiteral("PitchNote"));
    view.resize(view.sizeHint());
    view.show();
    return QApplication::exec();
}

int Main::runRender()
{
    pitchnote::views::RenderCommand command;
    // mid(2) drops the program name and the command word. The application is not started here: the
    // callback leaves the moment to the command.
    return command.run(rawArguments().mid(2), _out, _err, [this] { startOffscreen(); });
}

int Main::runNormalize()
{
    // The document goes out as the bytes the board wrote, not through a text stream.
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) {
        _err << "pitchnote normalize: cannot write the standard output" << Qt::endl;
        return EXIT_USAGE;
    }
    // Documents are read and written without a board: no window system is started.
    pitchnote::views::NormalizeCommand command;
    return command.run(rawArguments().mid(2), out, _err);
}

int Main::runAnimate()
{
    pitchnote::views::AnimateCommand command;
    return command.run(rawArguments().mid(2), _out, _err, [this] { startOffscreen(); });
}

int Main::runSheet()
{
    pitchnote::views::SheetCommand command;
    return command.run(rawArguments().mid(2), _out, _err, [this] { startOffscreen(); });
}

int Main::runInfo()
{
    pitchnote::views::InfoCommand command;
    return command.run(rawArguments().mid(2), _out, _err);
}

int Main::runNew()
{
    // A new document is made without a board: no window system is started.
    pitchnote::views::NewCommand command;
    return command.run(rawArguments().mid(2), _out, _err);
}

void Main::startApplication()
{
    _application.emplace(_argc, _argv);
    QApplication::setApplicationName(QStringLiteral("PitchNote"));
}

void Main::startOffscreen()
{
    // Without a chosen platform, draw off-screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    startApplication();
}

// Reads argv directly because QApplication::arguments needs an application, and exec has to choose
// a path before there is one.
QStringList Main::rawArguments() const
{
    QStringList arguments;
    for (int i = 0; i < _argc; ++i)
        arguments.append(QString::fromLocal8Bit(_argv[i]));
    return arguments;
}

QString Main::usage()
{
    return pitchnote::views::StartOptions::usage() + QLatin1Char('\n')
        + pitchnote::views::RenderCommand::usage() + QLatin1Char('\n')
        + pitchnote::views::NormalizeCommand::usage() + QLatin1Char('\n')
        + pitchnote::views::InfoCommand::usage() + QLatin1Char('\n')
        + pitchnote::views::AnimateCommand::usage() + QLatin1Char('\n')
        + pitchnote::views::SheetCommand::usage() + QLatin1Char('\n')
        + pitchnote::views::NewCommand::usage();
}

int main(int argc, char **argv)
{
    pitchnote::views::ProcessMemory::giveBackLargeBlocks();
    pitchnote::views::ProcessMemory::fewPaintingThreads();
    Main application(argc, argv);
    return application.exec();
}
