#include "project/document/project_opener.h"

#include <set>

#include "platform/media/audio_reader.h"

namespace vidomir {
namespace {

// A length that has to be counted is then known when the window's players ask for it.
void MeasureSounds(const TProjectState& project, std::stop_token stop) {
    std::set<QString> files{project.AudioFileName, project.MicroFileName};
    for (const TSoundParams& music : project.AudioList)
        files.insert(music.FileName);
    for (const QString& file : files) {
        if (const auto reader = stop.stop_requested() ? nullptr : TAudioReader::TryOpen(file))
            reader->LengthFrames();
    }
}

}  // namespace

TProjectOpener::TProjectOpener(QObject* parent, std::chrono::milliseconds retryInterval) : QObject(parent) {
    FTimerOpenFile.setSingleShot(true);
    FTimerOpenFile.setInterval(retryInterval);
    connect(&FTimerOpenFile, &QTimer::timeout, this, &TProjectOpener::Attempt);
}

void TProjectOpener::LoadFromFile(const QString& fileName) {
    Cancel();
    FFileName = fileName;
    FOpensCount = 0;
    Attempt();
}

void TProjectOpener::Cancel() {
    FTimerOpenFile.stop();
    FFileName.clear();
    FJob.reset();
}

void TProjectOpener::Attempt() {
    auto result = std::make_shared<TReadResult>(TReadResult{TReadFailure::WrongFormat});
    FJob = std::make_unique<TJob>(this);
    connect(FJob.get(), &TJob::Finished, this, [this, result] { Finish(*result); });
    FJob->Start([result, fileName = FFileName](std::stop_token stop) {
        *result = ReadProjectFile(fileName, stop);
        MeasureSounds(result->Project, stop);
        return TJobEnd::Done;
    });
}

void TProjectOpener::Finish(const TReadResult& result) {
    // The job is still emitting, and a receiver may well start the next opening.
    FJob.release()->deleteLater();
    if (result.Failure == TReadFailure::RecordingUnreadable && FOpensCount++ < kMaxRetries) {
        FTimerOpenFile.start();
        emit Waiting();
        return;
    }
    FFileName.clear();
    if (result.Failure == TReadFailure::None)
        emit Opened(result.Project);
    else
        emit Failed(FailureText(result.Failure));
}

}  // namespace vidomir
