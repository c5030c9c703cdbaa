// Opening a project in the background, with retries for a recording that is not yet complete.
#pragma once

#include <QTimer>

#include "common/job.h"
#include "project/document/project_io.h"

namespace vidomir {

// Touches no open project: its owner takes the new state when Opened comes.
class TProjectOpener : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kRetryInterval{4000};
    static constexpr int kMaxRetries = 6;

    explicit TProjectOpener(QObject* parent = nullptr, std::chrono::milliseconds retryInterval = kRetryInterval);

    // Returns at once and ends with Opened or Failed, unless Cancel() or a later call supersedes it.
    void LoadFromFile(const QString& fileName);
    void Cancel();
    bool Busy() const { return !FFileName.isEmpty(); }

signals:
    void Opened(const vidomir::TProjectState& project);
    // The recording does not play yet and will be tried again.
    void Waiting();
    // The text is shown with the error icon.
    void Failed(const QString& message);

private:
    void Attempt();
    void Finish(const TReadResult& result);

    QString FFileName;
    int FOpensCount = 0;
    QTimer FTimerOpenFile;
    std::unique_ptr<TJob> FJob;
};

}  // namespace vidomir
