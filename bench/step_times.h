// Times the steps of a drag or of typing against the limit that keeps them fluent.
#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace vidomir {

constexpr double kDragLimitMs = 16;
constexpr double kTypingLimitMs = 50;

class TStepTimes {
public:
    // Steps count from 1.
    void Measure(int steps, const std::function<void(int)>& step) {
        const std::clock_t processorStart = std::clock();
        for (int i = 1; i <= steps; ++i) {
            QElapsedTimer timer;
            timer.start();
            step(i);
            FTimesMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        FProcessorMs += 1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    }

    // The verdict leaves out the slowest twentieth of the steps, which tell more of the machine's other work.
    bool Report(const char* bench, const char* name, double limitMs) {
        std::ranges::sort(FTimesMs);
        const double slow = FTimesMs.at(FTimesMs.size() * 95 / 100);
        std::printf("%s: %-16s median %5.1f ms, 95 %% %5.1f, worst %5.1f (limit %.0f); processor %4.1f ms a step\n", bench, name,
                    FTimesMs[FTimesMs.size() / 2], slow, FTimesMs.back(), limitMs, FProcessorMs / static_cast<double>(FTimesMs.size()));
        return slow <= limitMs;
    }

private:
    std::vector<double> FTimesMs;
    double FProcessorMs = 0;
};

}  // namespace vidomir
