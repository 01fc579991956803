#include "BenchApp.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/views/HomeView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstring>

using pitchnote::boards::Board;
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

// Whole-process start-up, timed from outside (for example with /usr/bin/time) on a real
// display: each mode below starts, shows its first frame and exits.
const char *const FIRST_FRAME = "--first-frame";
const char *const BARE_WINDOW = "--bare-window";
const char *const PLAIN_PNG = "--plain-png";
// The size of the render command's picture at scale 0.75 of "football1", full and upright.
constexpr int PLAIN_PNG_WIDTH = 600;
constexpr int PLAIN_PNG_HEIGHT = 862;

// Ends the application once the watched widget has been painted and the frame flushed.
class QuitAfterPaint : public QObject
{
public:
    explicit QuitAfterPaint(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

// The application's own start, as its main() runs it, up to the grass on screen.
int firstFrame(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PitchNote"));
    pitchnote::Util::installFonts();
    HomeView view;
    view.setWindowTitle(QStringLiteral("PitchNote"));
    view.resize(view.sizeHint());
    new QuitAfterPaint(view.findChild<Board *>(QStringLiteral("board"))->viewport());
    view.show();
    return QApplication::exec();
}

// The yardstick: an empty Qt window of the same size, started the same way.
int bareWindow(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT);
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

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], FIRST_FRAME) == 0)
        return firstFrame(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], BARE_WINDOW) == 0)
        return bareWindow(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], PLAIN_PNG) == 0)
        return plainPng(argc, argv, argv[2]);
    // No fonts up front: the cold start measures loading them.
    return pitchnote::bench::runBenchmarks(argc, argv);
}
