// The shape of all long work: it reports progress, can be cancelled, and ends exactly once.
#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace vidomir {

enum class TJobEnd { Done, Failed, Cancelled };

struct TJobResult {
    TJobEnd End = TJobEnd::Done;
    // Fit for the user; set only with Failed.
    QString Error;
};

// Runs work on a thread of its own and reports on the thread that owns the job.
// A class that owns one declares it last, so that the worker is joined before what it uses is destroyed.
class TJob : public QObject {
    Q_OBJECT

public:
    // The work throws to fail and returns early when the token asks. Whatever happens after a stop
    // request counts as Cancelled, unless the work returns Done because it was already complete.
    using TWork = std::function<TJobEnd(std::stop_token)>;

    using QObject::QObject;
    // Cancels and joins; Finished is not emitted.
    ~TJob() override = default;

    // Does nothing and returns false while the job runs. After Finished it may be started again.
    bool Start(TWork work);
    void Cancel() { FWorker.request_stop(); }
    // From Start() until just before Finished.
    bool Running() const { return FWorker.joinable(); }

    // For the work: calls the function on the owner's thread, before Finished and not after destruction.
    void Post(std::function<void()> function);
    // For the work.
    void ReportProgress(int percent);

signals:
    void Progress(int percent);
    void Finished(const vidomir::TJobResult& result);

private:
    // Calls the oldest posted function; each Post() queues one call of it.
    Q_INVOKABLE void CallPosted();

    // The posted functions travel here and not inside Qt's event: ThreadSanitizer does not see the lock of
    // Qt's event queue, so it would take every capture, and the event itself, for a race.
    std::mutex FPostedMutex;
    std::deque<std::function<void()>> FPosted;
    std::jthread FWorker;
};

}  // namespace vidomir
