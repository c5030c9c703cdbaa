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
    QMetaObject::invokeMethod(this, std::move(function), Qt::QueuedConnection);
}

void TJob::ReportProgress(int percent) {
    Post([this, percent] { emit Progress(percent); });
}

}  // namespace vidomir
