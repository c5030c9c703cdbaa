#include "dvd/tasks/encode_manager.h"

#include "common/texts.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"

namespace vidomir {

using enum TJoinMode;
using enum TProgressState;

TEncodeManager::TEncodeManager(const QString& program) : Encoder1(program), Encoder2(program) {
    for (TEncoder* encoder : {&Encoder1, &Encoder2}) {
        connect(encoder, &TEncoder::Progress, this,
                [this, encoder](int linkObject, const TTaskInfo& info) { TakeReport(*encoder, linkObject, info); });
        connect(encoder, &TEncoder::Died, this, [this, encoder] { TakeDeath(*encoder); });
        connect(encoder, &TEncoder::Preview, this, &TEncodeManager::OnPreview);
        connect(encoder, &TEncoder::Error, this, &TEncodeManager::OnError);
    }
}

int TEncodeManager::AddTask(std::unique_ptr<TTask> task) {
    if (!task)
        return -1;
    FTasks.push_back(std::move(task));
    return CountTasks() - 1;
}

TTask* TEncodeManager::GetTask(int index) const {
    return index >= 0 && index < CountTasks() ? FTasks[index].get() : nullptr;
}

void TEncodeManager::DelTask(int index) {
    if (GetTask(index))
        FTasks.erase(FTasks.begin() + index);
}

void TEncodeManager::ClearTasks() {
    FTasks.clear();
    FRunning = false;
    Encoder1.Reset();
    Encoder2.Reset();
}

int TEncodeManager::FindWaitTask() const {
    const auto found = std::ranges::find(FTasks, psWait, &TTask::State);
    return found == FTasks.end() ? -1 : static_cast<int>(found - FTasks.begin());
}

int TEncodeManager::IndexOfLink(int linkObject) const {
    const auto found = std::ranges::find(FTasks, linkObject, &TTask::LinkObject);
    return found == FTasks.end() ? -1 : static_cast<int>(found - FTasks.begin());
}

TEncoder* TEncodeManager::EncoderOf(int linkObject) {
    for (TEncoder* encoder : {&Encoder1, &Encoder2}) {
        const TTask* task = encoder->LineTasks().MajorTask();
        if (task && task->LinkObject == linkObject)
            return encoder;
    }
    return nullptr;
}

void TEncodeManager::Start(bool join) {
    if (FTasks.empty() || AnyBusy())
        return;
    FJoin = !join ? jmNone : std::ranges::any_of(FTasks, &TTask::IsJoinTwoPass) ? jmTwoPass : jmOnePass;
    AbortingAll = FJoiningProccess = false;
    FRunning = true;
    FPartFiles.clear();
    for (int index = 0; index < CountTasks(); ++index) {
        TTask& task = *FTasks[index];
        if (join)
            task.OO.FrameSize = FTasks.front()->OO.FrameSize;
        task.State = psWait;
        emit OnProgress(task.LinkObject, {.State = psWait, .TaskFileName = task.OutputFileName});
    }
    Advance();
}

void TEncodeManager::Pause(int linkObject) {
    if (FJoin != jmNone)
        PauseAll();
    else if (TEncoder* encoder = EncoderOf(linkObject))
        encoder->TooglePause();
}

void TEncodeManager::Stop(int linkObject) {
    if (FJoin != jmNone)
        StopAll();
    else if (TEncoder* encoder = EncoderOf(linkObject))
        encoder->Stop();
}

void TEncodeManager::PauseAll() {
    const bool resume = IsAllPaused();
    for (TEncoder* encoder : {&Encoder1, &Encoder2}) {
        if (resume || !encoder->IsPaused())
            encoder->TooglePause();
    }
}

void TEncodeManager::StopAll() {
    AbortingAll = true;
    Encoder1.Stop();
    Encoder2.Stop();
    Advance();
}

bool TEncodeManager::IsAllPaused() const {
    return Encoder1.IsPaused() && (Encoder2.IsPaused() || CountTasks() == 1 || FJoin != jmNone);
}

bool TEncodeManager::UpdateEncoders() {
    if (FJoin == jmOnePass || FJoiningProccess) {
        if (Prepare(Encoder1))
            StartWholeLine();
    } else {
        for (TEncoder* encoder : {&Encoder1, &Encoder2}) {
            if (Prepare(*encoder))
                StartNextTask(*encoder);
        }
    }
    return !AbortingAll && AnyBusy();
}

// Whether the encoder is idle, connected and has a task waiting for it.
bool TEncodeManager::Prepare(TEncoder& encoder) {
    if (encoder.Busy())
        return false;
    encoder.LineTasks().Clear();
    const auto hasWork = [this] { return !AbortingAll && FindWaitTask() >= 0; };
    if (hasWork())
        encoder.Connect();
    // Events are handled while an encoder starts, and may have taken the work away.
    return hasWork();
}

void TEncodeManager::StartNextTask(TEncoder& encoder) {
    const int index = FindWaitTask();
    TTask& task = *FTasks[index];
    task.State = psProgress;
    TTask copy = task;
    if (FJoin == jmTwoPass) {
        copy.OutputFileName =
            FolderOf(task.OutputFileName) + "Part" + QString::number(index + 1) + ExtensionOf(task.OutputFileName);
        FPartFiles += copy.OutputFileName;
    }
    encoder.AddTask(copy);
    encoder.LineTasks().SetJoinMode(FJoin);
    encoder.Start();
}

void TEncodeManager::StartWholeLine() {
    for (const auto& task : FTasks) {
        task->State = psProgress;
        Encoder1.AddTask(*task);
    }
    Encoder1.LineTasks().SetJoinMode(FJoin);
    Encoder1.Start();
}

void TEncodeManager::PrepareJoiningPass() {
    FJoiningProccess = true;
    for (const auto& task : FTasks) {
        task->AudioParams = {};
        task->InputFileName = task->LastFileName;
        task->IO = {};
        task->OriginalFrameSize = ParseSizeText(task->OO.FrameSize);
        task->State = psWait;
    }
}

void TEncodeManager::TakeReport(TEncoder& encoder, int linkObject, TTaskInfo info) {
    // The state is that of the whole line, whichever of its tasks the encoder names.
    for (const TTask& given : encoder.LineTasks().Tasks()) {
        TTask* task = GetTask(IndexOfLink(given.LinkObject));
        if (task && info.State != psWait)
            task->State = info.State;
        if (task && task->LinkObject == linkObject)
            task->LastFileName = info.TaskFileName;
    }

    const TProgressState state = info.State;
    if (FJoin == jmTwoPass) {
        info.TaskProgress = info.TaskProgress / 2 + (FJoiningProccess ? 50 : 0);
        if (!FJoiningProccess && state == psFinish)
            info.State = psProgress;
    }
    emit OnProgress(linkObject, info);
    if (state == psFinish || state == psStop)
        AdvanceOrStop();
}

void TEncodeManager::TakeDeath(TEncoder& encoder) {
    // Without this task's video there is nothing to join.
    if (FJoin != jmNone) {
        AbortingAll = true;
        Encoder1.Stop();
        Encoder2.Stop();
    }
    if (const TTask* task = encoder.LineTasks().MajorTask())
        TakeReport(encoder, task->LinkObject, {.State = psStop, .TaskFileName = task->OutputFileName});
}

void TEncodeManager::Advance() {
    if (!FRunning || UpdateEncoders() || AnyBusy())
        return;
    if (AbortingAll) {
        for (const QString& part : std::as_const(FPartFiles))
            QFile::remove(part);
        EndQueue(psStopAll);
    } else if (FJoin == jmTwoPass && !FJoiningProccess) {
        PrepareJoiningPass();
        Advance();
    } else {
        EndQueue(psFinishAll);
    }
}

// Called from the event loop, where there is nobody to throw to.
void TEncodeManager::AdvanceOrStop() {
    try {
        Advance();
    } catch (const std::runtime_error& error) {
        emit OnError(ErrorText(error));
        StopAll();
    }
}

void TEncodeManager::EndQueue(TProgressState state) {
    if (std::exchange(FRunning, false))
        emit OnProgress(0, {.State = state, .TaskProgress = 100});
}

}  // namespace vidomir
