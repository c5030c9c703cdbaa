#include "dvd/authoring/title_conversion.h"

#include <mutex>

#include "export/audio/project_sound.h"
#include "export/pipeline/audio_parts.h"
#include "export/pipeline/mixed_sound.h"
#include "export/pipeline/video_task.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

// The share of the progress that the sound takes.
constexpr int kSoundPercent = 10;

void Require(const std::optional<TRefusal>& refusal, const TConversionEvents& events) {
    if (!refusal)
        return;
    events.LogApart(refusal->LogLine());
    Fail(refusal->Message());
}

// The sound is mixed while the pictures are encoded; one gauge shows both, and it only rises.
class TTwoShares {
public:
    explicit TTwoShares(const TConversionEvents& events) : FEvents(events) {}

    void Sound(int percent) { Take(FSound, percent); }
    void Pictures(int percent) { Take(FPictures, percent); }

private:
    void Take(int& share, int percent) {
        const std::lock_guard lock(FMutex);
        share = std::max(share, percent);
        FEvents.Progress((kSoundPercent * FSound + (100 - kSoundPercent) * FPictures) / 100);
    }

    const TConversionEvents& FEvents;
    std::mutex FMutex;
    int FSound = 0;
    int FPictures = 0;
};

}  // namespace

std::optional<TOutputOptions> CreateVideoFile(const TProjectState& project, const TOutputOptions& preset,
                                              const TConversionEvents& events, std::stop_token stop) {
    // Refused as by the export, before any work; a recorded sound that cannot be read is only left out.
    TAudioParts probes(project);
    Require(probes.AddMusic(), events);
    if (const auto refusal = project.AudioList.empty() ? probes.AddRecordedSound() : std::nullopt)
        events.LogApart(refusal->LogLine());

    TOutputOptions options = preset;
    options.FileName = project.Recording.Folder() + "Temp." + preset.FileExt;
    std::optional<TPendingFile> title;
    try {
        title.emplace(options.FileName, TFileOwner::Program);
    } catch (const std::exception& error) {
        Require(TRefusal{TRefusal::TOf::Output, ErrorText(error)}, events);
    }

    // The title sounds as the exported file does: the recording, the music and the voice-over, mixed with the
    // project's volumes, mutes and fades.
    TTwoShares progress(events);
    TConversionEvents videoEvents = events;
    videoEvents.OnProgress = [&progress](int percent) { progress.Pictures(percent); };
    const auto encode = [&](const QString& sound, std::stop_token encodeStop) {
        TVideoTask task(project, options, videoEvents);
        Require(task.SetUp(sound, sound.isEmpty() ? QString() : kWaveInputFormat, title->Path()), events);
        events.Log({});
        events.Log(task.DescribeInputs());
        return task.Run(encodeStop);
    };
    TWorkFiles workFiles;
    const TMixEvents mixEvents{.OnProgress = [&progress](int percent) { progress.Sound(percent); },
                               .OnLog = events.OnLog};
    // A stop that comes while the last frames are written still wins: the title is then not kept.
    if (!EncodeWithMixedSound(project, ExportPlaylists(project), workFiles, mixEvents, stop, encode))
        return std::nullopt;
    title->Commit();
    return options;
}

}  // namespace vidomir
