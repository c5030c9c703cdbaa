// The project's music, or its recorded sound between the slides' silences, as a row of MP3 work files.
// The DVD title is joined from them; the export only sets them up, to learn whether its sources open.
#pragma once

#include <optional>

#include "common/work_files.h"
#include "export/pipeline/refusal.h"
#include "platform/media/encoder.h"
#include "project/document/project_state.h"

namespace vidomir {

// For sound on its way from one stage to the next.
TOutputOptions AudioWorkOptions();

// The files lie in the recording's folder and are deleted with this object.
class TAudioParts {
public:
    // A probe passes over what the mix-down would: sources that are missing, and music that is no media file.
    // For a title, only missing music is no refusal.
    enum class TUse { Probe, Title };

    TAudioParts(const TProjectState& project, TUse use) : FProject(project), FUse(use) {}

    // Both add a task for each part and end at the first refusal. Music is taken until it fills the video.
    std::optional<TRefusal> AddMusic();
    std::optional<TRefusal> AddRecordedSound();

    // In the order in which they sound.
    const QStringList& Files() const { return FFiles; }
    // Makes the files. False when it was stopped; throws when it failed.
    bool Convert(std::stop_token stop);

    // Replaces the tasks by the one that joins the converted files into "AudioFile.mp3", which becomes the only
    // one of Files(). Convert() then makes it.
    std::optional<TRefusal> JoinAudio();

    // Of the running task.
    void SetOnProgress(std::function<void(const TProgressInfo&)> event) { FEncoder.OnProgress = std::move(event); }

private:
    std::optional<TRefusal> AddSilence(qint64 lengthUs, const QString& name);
    std::optional<TRefusal> AddTaskAudio(const QStringList& sources, qint64 startUs, qint64 lengthUs,
                                         const QString& name);

    const TProjectState& FProject;
    const TUse FUse;
    QStringList FFiles;
    TWorkFiles FWorkFiles;
    TFFEncoder FEncoder;
};

}  // namespace vidomir
