// Encodes pictures and sound into media files.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/media/encode_options.h"

namespace vidomir {

class TEncodeTask;

struct TProgressInfo {
    int TaskIndex = 0;
    qint64 FrameNumber = 0;
    // Microseconds; the total is 0 when it is not known.
    qint64 CurrentDuration = 0;
    qint64 TotalDuration = 0;
};

// With neither flag set, the task was stopped.
struct TTerminateInfo {
    // -1 for the whole run.
    int TaskIndex = -1;
    // The trailer is written and the file closed without error.
    bool Finished = false;
    bool Exception = false;
    QString ExceptionMsg;
};

// A list of tasks, each with its inputs and one output file. The set-up calls report a refusal by their result
// and LastErrMsg(). One thread owns the encoder; only Stop(false) may be called from any, events included.
class TFFEncoder {
public:
    TFFEncoder();
    // Stops and waits.
    ~TFFEncoder();

    // Opens the input: a local sound file, or what the options' ForceFormat names. Negative on failure.
    int AddTask(const QString& inputName, const TInputOptions& options = {});
    bool AddInputFile(int taskIndex, const QString& inputName, const TInputOptions& options = {});
    // After the last input: opens the encoders and creates or overwrites the file, which is the caller's to
    // delete whatever becomes of the task. When a task has pictures, sound and a TimeLength, silence makes up
    // for sound that ends early. A WAV file gets the canonical 44-byte header.
    bool SetOutputFile(int taskIndex, const QString& fileName, const TOutputOptions& options);
    // These two first stop a run and wait for it.
    void RemoveTask(int taskIndex);
    void ClearTasks();
    int TasksCount() const { return static_cast<int>(FTasks.size()); }
    // One line for each input, for a log.
    QString DescribeInputs(int taskIndex) const;
    const QString& LastErrMsg() const { return FLastErrMsg; }

    // Carries the tasks out in order on the calling thread, up to the first that does not finish, and returns
    // how the run ended. A task runs once. A stopped task still closes its file properly, so a recording that
    // is ended this way is playable.
    TTerminateInfo Run(std::stop_token stop = {});
    // The same on a thread of the encoder's own.
    void Start();
    // Ends the run that Start() began.
    void Stop(bool wait = true);

    // Set these before a run. The events come on the thread of the run.
    std::chrono::milliseconds ProgressInterval{100};
    std::function<void(const TProgressInfo&)> OnProgress;
    // After each task, and once more for the whole run.
    std::function<void(const TTerminateInfo&)> OnTerminate;

private:
    bool Attempt(const std::function<void()>& setUp);
    TEncodeTask& Task(int index) const;
    TTerminateInfo RunTask(int index, std::stop_token stop);

    std::vector<std::unique_ptr<TEncodeTask>> FTasks;
    QString FLastErrMsg;
    std::stop_source FStop;
    std::jthread FWorker;
};

}  // namespace vidomir
