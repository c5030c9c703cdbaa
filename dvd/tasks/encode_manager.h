// A queue of encoding tasks, carried out two at a time by copies of the sibling encoder.
#pragma once

#include <QStringList>

#include "common/paths.h"
#include "dvd/tasks/encoder_slot.h"

namespace vidomir {

// A queue that was started ends with exactly one report of psFinishAll or psStopAll, for the link object 0.
class TEncodeManager : public QObject {
    Q_OBJECT

public:
    explicit TEncodeManager(const QString& program = ProgramPath() + "Trantel.exe");

    // Returns the index, -1 for null.
    int AddTask(std::unique_ptr<TTask> task);
    // Null outside the queue.
    TTask* GetTask(int index) const;
    void DelTask(int index);
    void DelTaskByLink(int linkObject) { DelTask(IndexOfLink(linkObject)); }
    void ClearTasks();
    int CountTasks() const { return static_cast<int>(FTasks.size()); }
    // -1 when no task waits.
    int FindWaitTask() const;

    // With `join`, all tasks make one file. Throws when the encoder cannot be started.
    void Start(bool join);
    // When tasks are joined, these two act on all of them.
    void Pause(int linkObject);
    void Stop(int linkObject);
    // Pauses, or resumes when all is paused.
    void PauseAll();
    void StopAll();
    bool IsAllPaused() const;

    // Gives the waiting tasks to idle encoders. True while one is at work and the queue is not being stopped.
    bool UpdateEncoders();

signals:
    void OnProgress(int linkObject, const vidomir::TTaskInfo& info);
    void OnPreview(int linkObject, const vidomir::TBitmap32& frame);
    void OnError(const QString& text);

private:
    int IndexOfLink(int linkObject) const;
    TEncoder* EncoderOf(int linkObject);
    bool AnyBusy() const { return Encoder1.Busy() || Encoder2.Busy(); }
    bool Prepare(TEncoder& encoder);
    void StartNextTask(TEncoder& encoder);
    void StartWholeLine();
    void PrepareJoiningPass();

    void TakeReport(TEncoder& encoder, int linkObject, TTaskInfo info);
    void TakeDeath(TEncoder& encoder);
    void Advance();
    void AdvanceOrStop();
    void EndQueue(TProgressState state);

    std::vector<std::unique_ptr<TTask>> FTasks;
    TJoinMode FJoin = TJoinMode::jmNone;
    bool FRunning = false;
    // The second pass of jmTwoPass.
    bool FJoiningProccess = false;
    bool AbortingAll = false;
    // The outputs that this manager named for the first pass.
    QStringList FPartFiles;
    TEncoder Encoder1;
    TEncoder Encoder2;
};

}  // namespace vidomir
