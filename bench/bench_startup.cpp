#include "BenchApp.h"
#include "BusyBoard.h"
#include "ChildProcess.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/controls/ExportControlBase.h"
#include "pitchnote/controls/FieldControlBase.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/TabMenu.h"
#include "pitchnote/views/HomeView.h"
#include "pitchnote/views/ProcessMemory.h"
#include "pitchnote/views/StartOptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cstring>

using pitchnote::bench::ownPath;
using pitchnote::bench::runBeside;
using pitchnote::boards::Board;
using pitchnote::controls::ExportControlBase;
using pitchnote::controls::FieldControlBase;
using pitchnote::dsp::ChoiceButton;
using pitchnote::dsp::ChoiceGroup;
using pitchnote::dsp::TabMenu;
using pitchnote::views::HomeView;

namespace {

void firstPaint(QImage &image)
{
    HomeView view;
    view.resize(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT);
    // Showing delivers the first resize events, which give the board its display limits.
    view.show();
    view.findChild<Board *>(QStringLiteral("board"))->validateNow();
    QPainter painter(&image);
    view.render(&painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

// The application's start: embedded faces, style sheet and field drawing all met the first time.
// Registered first and run once, so nothing is warm yet.
void BM_ColdStart(benchmark::State &state)
{
    QImage image(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT,
                 QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        pitchnote::Util::installFonts();
        firstPaint(image);
    }
}
BENCHMARK(BM_ColdStart)->Iterations(1)->Unit(benchmark::kMillisecond);

// From nothing to the first picture of the screen: build, lay out, put the field on, paint.
void BM_HomeViewFirstPaint(benchmark::State &state)
{
    QImage image(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT,
                 QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        firstPaint(image);
}
BENCHMARK(BM_HomeViewFirstPaint)->Unit(benchmark::kMillisecond);

// A resize of the window: new display limits, one board layout pass, one paint.
void BM_HomeViewResizeAndPaint(benchmark::State &state)
{
    HomeView view;
    view.resize(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT);
    view.show();
    Board *board = view.findChild<Board *>(QStringLiteral("board"));
    board->validateNow();
    QImage image(HomeView::DEFAULT_WIDTH + 40, HomeView::DEFAULT_HEIGHT,
                 QImage::Format_ARGB32_Premultiplied);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        view.resize(HomeView::DEFAULT_WIDTH + (wide ? 40 : 0), HomeView::DEFAULT_HEIGHT);
        board->validateNow();
        QPainter painter(&image);
        view.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_HomeViewResizeAndPaint)->Unit(benchmark::kMillisecond);

// Whole processes, each beside its baseline started the same way: the app to its first frame
// beside a bare Qt window, the render command beside a bare Qt program writing a PNG of the same
// size, and the app's peak memory once the coach has been everywhere beside the bare window's.
// Each mode below starts, does its work and exits.
const char *const FIRST_FRAME = "--first-frame";
const char *const FIRST_IDLE = "--first-idle";
const char *const BARE_WINDOW = "--bare-window";
const char *const BARE_IDLE = "--bare-idle";
const char *const PLAIN_PNG = "--plain-png";
const char *const EVERYWHERE = "--everywhere";
// A phone's window, at its density unless the environment says otherwise.
constexpr int PHONE_WIDTH = 390;
constexpr int PHONE_HEIGHT = 844;
const std::string PHONE_DENSITY = "QT_SCALE_FACTOR=3";
// The render command's picture at scale 0.75 of "football1", full and upright.
constexpr int PLAIN_PNG_WIDTH = 600;
constexpr int PLAIN_PNG_HEIGHT = 862;
const std::vector<std::string> RENDER_ARGUMENTS { "render",   "--field", "football1",
                                                  "--size",   "full",    "--layout",
                                                  "vertical", "--scale", "0.75" };
constexpr int LAUNCHES = 15;
constexpr int STROKES = 200;

// Reports the moment the watched widget's first frame has been painted and flushed, and ends the
// application there: the window's paint and flush run inside the delivery of its expose or
// update request, so each such delivery is made from here and looked at once it returns.
class QuitAfterPaint : public QObject
{
public:
    explicit QuitAfterPaint(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            _painted = true;
            return false;
        }
        if (_delivering || _reported
            || (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest))
            return false;
        _delivering = true;
        QCoreApplication::sendEvent(watched, event);
        _delivering = false;
        if (_painted) {
            _reported = true;
            pitchnote::bench::reportMoment();
            QCoreApplication::exit(0);
        }
        return true;
    }

private:
    bool _painted = false;
    bool _delivering = false;
    bool _reported = false;
};

// Ends the application at its first idle moment after the first frame, once the work queued
// behind that frame (the panels not shown yet) is done.
class QuitWhenIdle : public QObject
{
public:
    explicit QuitWhenIdle(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !_asked) {
            _asked = true;
            // Two turns of the loop: behind anything the paint itself queued.
            QTimer::singleShot(0, qApp, [] {
                QTimer::singleShot(0, qApp, [] {
                    pitchnote::bench::reportMoment();
                    QCoreApplication::quit();
                });
            });
        }
        return false;
    }

private:
    bool _asked = false;
};

// The application's own start, as its main() runs it, at a phone's size.
std::unique_ptr<HomeView> startApp()
{
    QApplication::setApplicationName(QStringLiteral("PitchNote"));
    pitchnote::views::ProcessMemory::giveBackWhenIdle();
    QTextStream err(stderr);
    // The mode's own argument is no option of the app's.
    pitchnote::views::StartOptions::apply(QApplication::arguments().mid(0, 1),
                                          QInputDevice::devices(), err);
    auto view = std::make_unique<HomeView>();
    view->keepWorkingBoard();
    view->setWindowTitle(QStringLiteral("PitchNote"));
    view->resize(PHONE_WIDTH, PHONE_HEIGHT);
    return view;
}

// Up to the grass on screen, or up to the first idle moment after it.
int firstFrame(int argc, char **argv, bool untilIdle)
{
    QApplication application(argc, argv);
    const std::unique_ptr<HomeView> view = startApp();
    QWidget *viewport = view->findChild<Board *>(QStringLiteral("board"))->viewport();
    if (untilIdle)
        new QuitWhenIdle(viewport);
    else
        new QuitAfterPaint(viewport);
    view->show();
    return QApplication::exec();
}

// The yardstick: an empty Qt window of the same size, started the same way.
int bareWindow(int argc, char **argv, bool untilIdle)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(PHONE_WIDTH, PHONE_HEIGHT);
    if (untilIdle)
        new QuitWhenIdle(&window);
    else
        new QuitAfterPaint(&window);
    window.show();
    return QApplication::exec();
}

// The yardstick of the render command: a Qt program that writes a plain PNG of its size.
int plainPng(int argc, char **argv, const char *output)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QImage picture(PLAIN_PNG_WIDTH, PLAIN_PNG_HEIGHT, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    return picture.save(QString::fromLocal8Bit(output), "PNG") ? 0 : 1;
}

// What the user's screen shows next: the queued passes, then the window's update.
void showNext(HomeView &view)
{
    QApplication::processEvents();
    view.repaint();
    // The pause before the coach's next tap: the event loop finds nothing left to do once.
    // Something is posted first, so that it does not sleep.
    QTimer::singleShot(0, qApp, [] {});
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A finger's tap on a shown control, delivered as the window would.
void tap(HomeView &view, QWidget *control)
{
    if (!control || !control->isVisible())
        qFatal("no shown control %s to tap", control ? qPrintable(control->objectName()) : "");
    pitchnote::bench::tapControl(control);
    showNext(view);
}

void tap(HomeView &view, const QString &name)
{
    tap(view, view.findChild<QWidget *>(name));
}

// Every tab of the open panel, in turn, and each choice of the named groups on them.
void everyTab(HomeView &view, const QString &panel, const QStringList &groups = {})
{
    auto *menu = view.findChild<QWidget *>(panel)->findChild<TabMenu *>(
        QString::fromLatin1(TabMenu::NAME));
    for (int index = 0; menu && index < menu->count(); ++index) {
        tap(view, menu->tab(index));
        for (const QString &name : groups) {
            auto *group = view.findChild<ChoiceGroup *>(name);
            for (QWidget *choice : group ? group->choices() : QList<ChoiceButton *>()) {
                if (choice->isVisible())
                    tap(view, choice);
            }
        }
    }
}

// The coach everywhere: the busy board loaded, every footer panel on every tab, every field
// chosen, each tool's item panel, the share and import panels opened.
int everywhere(int argc, char **argv)
{
    QApplication application(argc, argv);
    const std::unique_ptr<HomeView> view = startApp();
    view->show();
    QApplication::processEvents();
    Board &board = *view->findChild<Board *>(QStringLiteral("board"));
    pugi::xml_document document;
    document.load_string(pitchnote::bench::busyDocument().toUtf8().constData());
    board.setData(document);
    pitchnote::bench::drawStrokes(board, STROKES);
    board.validateNow();
    showNext(*view);
    const QString entry = QStringLiteral("Entry");
    tap(*view, HomeView::FILE + entry);
    everyTab(*view, QStringLiteral("portraitField"),
             { FieldControlBase::FIELD_TYPE, FieldControlBase::FIELD_LAYOUT });
    // Back to the field the coach started on, every field drawn once.
    tap(*view, view->findChild<QWidget *>(QStringLiteral("fieldGroupTab")));
    tap(*view, view->findChild<ChoiceButton *>(QStringLiteral("fieldType:football1")));
    tap(*view, HomeView::TEAM + entry);
    everyTab(*view, QStringLiteral("portraitTeam"));
    for (const pitchnote::boards::ItemKinds::Kind &kind : pitchnote::boards::ItemKinds::all()) {
        tap(*view, HomeView::ITEM + entry);
        tap(*view, QStringLiteral("action:") + kind.type);
        tap(*view, HomeView::EDIT + entry);
    }
    tap(*view, HomeView::HOME + entry);
    const std::pair<const char *, const char *> fullScreen[] {
        { "exportCaption", "portraitExport" },
        { "importCaption", "portraitImport" },
    };
    for (const auto &[caption, panel] : fullScreen) {
        tap(*view, QString::fromLatin1(caption));
        view->findChild<ExportControlBase *>(QString::fromLatin1(panel))->_cancel();
        showNext(*view);
    }
    return 0;
}

const std::vector<std::string> PHONE { PHONE_DENSITY, "QT_QPA_PLATFORM=offscreen" };

// The app's start to its first frame on a phone's screen.
void BM_LaunchToFirstFrame(benchmark::State &state)
{
    const std::string self = ownPath();
    runBeside(state, { self, FIRST_FRAME }, { self, BARE_WINDOW }, PHONE);
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->Iterations(LAUNCHES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same start on to the first idle moment after the first frame, the bare window likewise.
void BM_LaunchToFirstIdle(benchmark::State &state)
{
    const std::string self = ownPath();
    runBeside(state, { self, FIRST_IDLE }, { self, BARE_IDLE }, PHONE);
}
BENCHMARK(BM_LaunchToFirstIdle)
    ->Iterations(LAUNCHES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The render command's whole run for a picture 600 pixels wide, no document.
void BM_RenderProcess(benchmark::State &state)
{
    const std::string self = ownPath();
    const QTemporaryDir folder;
    const std::string plain = folder.filePath(QStringLiteral("plain.png")).toStdString();
    std::vector<std::string> render { PITCHNOTE_APP };
    render.insert(render.end(), RENDER_ARGUMENTS.begin(), RENDER_ARGUMENTS.end());
    render.push_back("-o");
    render.push_back(folder.filePath(QStringLiteral("board.png")).toStdString());
    runBeside(state, render, { self, PLAIN_PNG, plain }, { "QT_QPA_PLATFORM=offscreen" });
}
BENCHMARK(BM_RenderProcess)->Iterations(LAUNCHES)->UseManualTime()->Unit(benchmark::kMillisecond);

// Peak memory of the app once the coach has been everywhere on the busy board (peak_mb), beside
// a bare window's at the same density.
void BM_PeakMemoryEverywhere(benchmark::State &state)
{
    const std::string self = ownPath();
    runBeside(state, { self, EVERYWHERE }, { self, BARE_WINDOW }, PHONE);
}
BENCHMARK(BM_PeakMemoryEverywhere)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The app's own start as its main() makes it; the bare programs do the same.
    pitchnote::views::ProcessMemory::giveBackLargeBlocks();
    pitchnote::views::ProcessMemory::fewPaintingThreads();
    // The kept board of a home of its own, never the user's: an app started afresh.
    const QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    // Each mode reports its own peak as it ends.
    const auto withPeak = [](int status) {
        pitchnote::bench::reportPeak();
        return status;
    };
    if (argc == 2 && std::strcmp(argv[1], FIRST_FRAME) == 0)
        return withPeak(firstFrame(argc, argv, false));
    if (argc == 2 && std::strcmp(argv[1], FIRST_IDLE) == 0)
        return withPeak(firstFrame(argc, argv, true));
    if (argc == 2 && std::strcmp(argv[1], BARE_WINDOW) == 0)
        return withPeak(bareWindow(argc, argv, false));
    if (argc == 2 && std::strcmp(argv[1], BARE_IDLE) == 0)
        return withPeak(bareWindow(argc, argv, true));
    if (argc == 2 && std::strcmp(argv[1], EVERYWHERE) == 0)
        return withPeak(everywhere(argc, argv));
    if (argc == 3 && std::strcmp(argv[1], PLAIN_PNG) == 0)
        return withPeak(plainPng(argc, argv, argv[2]));
    // No fonts up front: the cold start measures loading them.
    return pitchnote::bench::runBenchmarks(argc, argv);
}
