#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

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

} // namespace pitchnote::bench
