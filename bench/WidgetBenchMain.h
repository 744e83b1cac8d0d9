#pragma once

#include "ui/anteprima/FrmAnteprima.h"
#include "ui/common/MessageBoxes.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// main() of a window benchmark: an offscreen QApplication around the benchmarks. Nobody
// is there to answer: the previews go ahead and a question is answered "No".
#define QUADRIVIO_WIDGET_BENCHMARK_MAIN()                                                          \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication app(argc, argv);                                                              \
        setPreviewAnswer([](const QString &, const WritePreview &) { return true; });              \
        setQuestionSink([](const ShownMessage &) { return Reply::No; });                           \
        ::benchmark::Initialize(&argc, argv);                                                      \
        ::benchmark::RunSpecifiedBenchmarks();                                                     \
        ::benchmark::Shutdown();                                                                   \
        return 0;                                                                                  \
    }
