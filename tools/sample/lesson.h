// The sample recording's content: somebody types a plan in a notes program and then builds a chart.
#pragma once

#include <QImage>

namespace vidomir::sample {

constexpr int kLessonSeconds = 24;

class TLessonScreen {
public:
    explicit TLessonScreen(QSize size);

    QImage At(double time) const;

private:
    // All that never moves.
    QImage FDesktop;
};

// The level of the lesson's sound: key strokes, mouse clicks and a chime for each bar of the chart.
double LessonSound(double time);

}  // namespace vidomir::sample
