// Times the steps of a drag or of typing against the limit that keeps them fluent.
#pragma once

#include "bench.h"

namespace vidomir {

constexpr double kDragLimitMs = 16;
constexpr double kTypingLimitMs = 50;

class TStepTimes {
public:
    // Steps count from 1.
    void Measure(int steps, const std::function<void(int)>& step) {
        FProcessorMs += ProcessorMilliseconds([&] {
            for (int i = 1; i <= steps; ++i)
                FTimesMs.push_back(Milliseconds([&] { step(i); }));
        });
    }

    // The figure leaves out the slowest twentieth of the steps, which tell more of the machine's other work.
    void Report(const QString& name, double limitMs) const {
        ReportFigure(name + ", ms a step", Percentile(FTimesMs, 95), limitMs,
                     QString::asprintf("median %.1f, worst %.1f, processor %.1f", Percentile(FTimesMs, 50),
                                       Percentile(FTimesMs, 100), FProcessorMs / static_cast<double>(FTimesMs.size())));
    }

private:
    std::vector<double> FTimesMs;
    double FProcessorMs = 0;
};

}  // namespace vidomir
