// Turns a project into one video or sound file: checks, then the mix-down and the video task side by side. It
// needs no window.
#pragma once

#include <QImage>

#include "common/job.h"
#include "platform/media/encode_options.h"

namespace vidomir {

struct TProjectState;

enum class TExportFault {
    None,
    // Refused before any work. The error is the whole message: a notice for the music, else an error.
    MusicRefused,
    Refused,
    // The video task broke before it had a single frame.
    NoFrame,
    // Anything else that went wrong on the way.
    Broken,
};

struct TExportResult : TJobResult {
    TExportFault Fault = TExportFault::None;
};

// The output takes its name only when it is complete, and no work file outlasts an export, however it ends.
class TVideoExport : public QObject {
    Q_OBJECT

public:
    explicit TVideoExport(QObject* parent = nullptr);
    // Cancels and joins; Finished is not emitted.
    ~TVideoExport() override = default;

    // Works on its own copy of the project. The options are a preset's, with the chosen FrameSize and
    // VideoBitrate in them. Does nothing and returns false while an export runs.
    bool Start(const TProjectState& project, const TOutputOptions& options, const QString& outputFile);
    void Cancel() { FJob.Cancel(); }
    bool Running() const { return FJob.Running(); }

    // Called on the job's thread once the checks that may refuse the export have passed, before any work.
    std::function<void()> OnChecked;

signals:
    // The sound is mixed while the pictures are encoded: VideoStarted comes first. Both percentages only rise; the
    // audio's reaches 100 before a finish that is Done, even without any sound.
    void AudioProgress(int percent);
    void VideoStarted();
    void VideoProgress(int percent);
    // The frame being encoded, about once a second.
    void Preview(const QImage& frame);
    // A line for the log.
    void Logged(const QString& line);
    // An error message after which the export goes on.
    void Warned(const QString& message);
    // Exactly once for each start.
    void Finished(const vidomir::TExportResult& result);

private:
    class TRun;

    // Written by the work, read when it has ended.
    TExportFault FFault = TExportFault::None;
    TJob FJob;
};

}  // namespace vidomir
