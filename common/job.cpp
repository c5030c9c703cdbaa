#include "common/job.h"

#include "platform/system/errors.h"

namespace vidomir {
namespace {

TJobResult Perform(const TJob::TWork& work, const std::stop_token& stop) {
    TJobResult result;
    try {
        result.End = work(stop);
    } catch (const std::exception& error) {
        result = {TJobEnd::Failed, ErrorText(error)};
    }
    return stop.stop_requested() && result.End != TJobEnd::Done ? TJobResult{TJobEnd::Cancelled} : result;
}

}  // namespace

bool TJob::Start(TWork work) {
    if (Running())
        return false;
    FWorker = std::jthread([this, work = std::move(work)](const std::stop_token& stop) {
        Post([this, result = Perform(work, stop)] {
            FWorker.join();
            emit Finished(result);
        });
    });
    return true;
}

void TJob::Post(std::function<void()> function) {
    {
        const std::lock_guard lock(FPostedMutex);
        FPosted.push_back(std::move(function));
    }
    // By name, so that the event holds nothing of ours.
    QMetaObject::invokeMethod(this, "CallPosted", Qt::QueuedConnection);
}

void TJob::CallPosted() {
    std::function<void()> function;
    {
        const std::lock_guard lock(FPostedMutex);
        if (FPosted.empty())
            return;
        function = std::move(FPosted.front());
        FPosted.pop_front();
    }
    function();
}

void TJob::ReportProgress(int percent) {
    Post([this, percent] { emit Progress(percent); });
}

}  // namespace vidomir
