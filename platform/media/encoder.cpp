#include "platform/media/encoder.h"

#include "platform/media/encoding/encode_task.h"
#include "platform/system/errors.h"

namespace vidomir {

TFFEncoder::TFFEncoder() = default;

TFFEncoder::~TFFEncoder() {
    Stop();
}

int TFFEncoder::AddTask(const QString& inputName, const TInputOptions& options) {
    auto task = std::make_unique<TEncodeTask>();
    if (!Attempt([&] { task->AddInput(inputName, options); }))
        return -1;
    FTasks.push_back(std::move(task));
    return TasksCount() - 1;
}

bool TFFEncoder::AddInputFile(int taskIndex, const QString& inputName, const TInputOptions& options) {
    return Attempt([&] { Task(taskIndex).AddInput(inputName, options); });
}

bool TFFEncoder::SetOutputFile(int taskIndex, const QString& fileName, const TOutputOptions& options) {
    return Attempt([&] { Task(taskIndex).SetOutput(fileName, options); });
}

void TFFEncoder::RemoveTask(int taskIndex) {
    Stop();
    if (taskIndex >= 0 && taskIndex < TasksCount())
        FTasks.erase(FTasks.begin() + taskIndex);
}

void TFFEncoder::ClearTasks() {
    Stop();
    FTasks.clear();
}

QString TFFEncoder::DescribeInputs(int taskIndex) const {
    return Task(taskIndex).Description();
}

TTerminateInfo TFFEncoder::Run(std::stop_token stop) {
    TTerminateInfo end{.Finished = true};
    for (int index = 0; index < TasksCount() && end.Finished; ++index) {
        end = RunTask(index, stop);
        if (OnTerminate)
            OnTerminate(end);
    }
    end.TaskIndex = -1;
    if (OnTerminate)
        OnTerminate(end);
    return end;
}

void TFFEncoder::Start() {
    Stop();
    FStop = {};
    FWorker = std::jthread([this] { Run(FStop.get_token()); });
}

void TFFEncoder::Stop(bool wait) {
    FStop.request_stop();
    if (wait && FWorker.joinable())
        FWorker.join();
}

bool TFFEncoder::Attempt(const std::function<void()>& setUp) {
    try {
        setUp();
        return true;
    } catch (const std::exception& error) {
        FLastErrMsg = ErrorText(error);
        return false;
    }
}

TEncodeTask& TFFEncoder::Task(int index) const {
    if (index < 0 || index >= TasksCount())
        Fail(QString("There is no task %1").arg(index));
    return *FTasks[index];
}

TTerminateInfo TFFEncoder::RunTask(int index, std::stop_token stop) {
    TEncodeTask& task = Task(index);
    TProgressInfo progress{.TaskIndex = index, .TotalDuration = task.DurationUs()};
    auto nextReport = std::chrono::steady_clock::now();
    const auto advance = [&](qint64 frames, qint64 timeUs) {
        progress.FrameNumber = frames;
        progress.CurrentDuration = progress.TotalDuration > 0 ? std::min(timeUs, progress.TotalDuration) : timeUs;
        if (const auto now = std::chrono::steady_clock::now(); OnProgress && now >= nextReport) {
            nextReport = now + ProgressInterval;
            OnProgress(progress);
        }
    };
    try {
        const bool finished = task.Run(advance, stop);
        if (finished && OnProgress) {
            progress.CurrentDuration = std::max(progress.CurrentDuration, progress.TotalDuration);
            OnProgress(progress);
        }
        return {.TaskIndex = index, .Finished = finished};
    } catch (const std::exception& error) {
        return {.TaskIndex = index, .Exception = true, .ExceptionMsg = ErrorText(error)};
    }
}

}  // namespace vidomir
