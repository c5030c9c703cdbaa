// What the benchmark programs share: clocks, the memory gauge, the line of a figure, and the way they end.
#pragma once

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "platform/system/errors.h"

namespace vidomir {

inline double Milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Of all threads together.
inline double ProcessorMilliseconds(const std::function<void()>& work) {
    const std::clock_t start = std::clock();
    work();
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// 50 gives the median, 100 the largest.
inline double Percentile(std::vector<double> values, size_t percent) {
    std::ranges::sort(values);
    return values.at(std::min(values.size() * percent / 100, values.size() - 1));
}

// The most that the program has held so far.
inline double PeakMemoryMib() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    return QString(status.readAll()).section("VmHWM:", 1).section("kB", 0, 0).toDouble() / 1024;
}

inline void RunEventsFor(std::chrono::milliseconds time) {
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

inline void RunFfmpeg(const QStringList& arguments) {
    if (QProcess::execute("ffmpeg", QStringList{"-v", "error", "-nostdin"} + arguments) != 0)
        Fail("ffmpeg failed.");
}

// One line in the form that bench/run prints and counts.
inline void ReportFigure(const QString& name, double value, double limit, const QString& details = {}) {
    std::printf("%-6s %-46s %7.2f  (at most %g)  %s\n", value <= limit ? "ok" : "MISSED", qUtf8Printable(name), value,
                limit, qUtf8Printable(details));
}

// Ends the program with its help unless the command line has exactly these arguments, each a name and its meaning.
inline void ParseArguments(QCommandLineParser& parser, std::initializer_list<std::pair<QString, QString>> arguments) {
    parser.addHelpOption();
    for (const auto& [name, meaning] : arguments)
        parser.addPositionalArgument(name, meaning);
    parser.process(QCoreApplication::arguments());
    if (parser.positionalArguments().size() != std::ssize(arguments))
        parser.showHelp(1);
}

// The program's exit code: 1, after the error's text, when the work throws. A missed limit is no error.
inline int RunBenchmark(const std::function<void()>& work) {
    try {
        work();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

// The same for a program without a window that opens projects: their slides and menus may hold metafiles and
// texts, which need the fonts of a QGuiApplication, and a screen is no need of theirs.
inline int RunWithoutWindow(int argc, char** argv, const std::function<void()>& work) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    return RunBenchmark(work);
}

}  // namespace vidomir
