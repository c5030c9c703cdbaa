// The project's music, or its recorded sound between the slides' silences, set up as a row of MP3 work files,
// to learn before a conversion whether its sources open. Nothing is converted.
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
    // It passes over what the mix-down would: sources that are missing, and music that is no media file.
    explicit TAudioParts(const TProjectState& project) : FProject(project) {}

    // Both add a task for each part and end at the first refusal. Music is taken until it fills the video.
    std::optional<TRefusal> AddMusic();
    std::optional<TRefusal> AddRecordedSound();

private:
    std::optional<TRefusal> AddSilence(qint64 lengthUs, const QString& name);
    std::optional<TRefusal> AddTaskAudio(const QStringList& sources, qint64 startUs, qint64 lengthUs,
                                         const QString& name);

    const TProjectState& FProject;
    QStringList FFiles;
    TWorkFiles FWorkFiles;
    TFFEncoder FEncoder;
};

}  // namespace vidomir
