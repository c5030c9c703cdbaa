// The tasks that one encoder gets at a time, one after another on a common timeline.
#pragma once

#include <vector>

#include "dvd/tasks/task.h"

namespace vidomir {

class TLineTasks {
public:
    const std::vector<TTask>& Tasks() const { return FTasks; }
    // The first task. This and the two lookups give null where there is none.
    const TTask* MajorTask() const { return GetTask(0); }
    const TTask* GetTask(int index) const;
    // The task that runs at that time; the last one beyond the end.
    const TTask* GetTaskAtTime(qint64 timeUs) const;

    TJoinMode JoinMode() const { return FJoinMode; }
    void SetJoinMode(TJoinMode mode) { FJoinMode = mode; }

    void AddTask(TTask task);
    void DelTask(int index);
    void Clear();

    QString SaveToString() const;
    // Takes whatever tasks the text really holds.
    void LoadFromString(const QString& text);

private:
    void AddTimePosition(const TTask& task);

    std::vector<TTask> FTasks;
    TJoinMode FJoinMode = TJoinMode::jmTwoPass;
    // Where each task ends on the timeline.
    std::vector<qint64> FTimePositions;
};

}  // namespace vidomir
