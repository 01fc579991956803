#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace pitchnote::bench {

// Runs the registered benchmarks inside a widget application, headless unless told otherwise;
// setUp runs once the application exists (fonts, benchmarks registered at run time).
inline int runBenchmarks(int argc, char **argv, const std::function<void()> &setUp = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// What several benchmarks share (a busy board, a shown home screen), made on first use and
// destroyed with the application: a widget or a socket must not outlive it, as a function-local
// static would. Each call site keeps its own.
template<typename T, typename Make> T &shared(Make make)
{
    static std::unique_ptr<T> kept;
    if (!kept) {
        kept = make();
        qAddPostRoutine([] { kept.reset(); });
    }
    return *kept;
}

// A finger's tap on a control: press and release at its centre, delivered as the window would.
inline void tapControl(QWidget *control)
{
    const QPointF at = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(control, &release);
}

} // namespace pitchnote::bench
