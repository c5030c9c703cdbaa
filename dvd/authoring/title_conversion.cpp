#include "dvd/authoring/title_conversion.h"

#include "export/pipeline/audio_parts.h"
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

// Leaves the title's sound track, if it has one, as the only file of the parts. False when it was stopped.
bool MakeSound(TAudioParts& parts, const TProjectState& project, const TConversionEvents& events,
               std::stop_token stop) {
    Require(project.AudioList.empty() ? parts.AddRecordedSound() : parts.AddMusic(), events);
    if (parts.Files().isEmpty())
        return true;
    if (!parts.Convert(stop))
        return false;

    Require(parts.JoinAudio(), events);
    parts.SetOnProgress([&events](const TProgressInfo& progress) {
        if (progress.TotalDuration > 0)
            events.Progress(static_cast<int>(kSoundPercent * progress.CurrentDuration / progress.TotalDuration));
    });
    return parts.Convert(stop);
}

}  // namespace

std::optional<TOutputOptions> CreateVideoFile(const TProjectState& project, const TOutputOptions& preset,
                                              const TConversionEvents& events, std::stop_token stop) {
    TOutputOptions options = preset;
    options.FileName = project.Recording.Folder() + "Temp." + preset.FileExt;
    std::optional<TPendingFile> title;
    try {
        title.emplace(options.FileName, TFileOwner::Program);
    } catch (const std::exception& error) {
        Require(TRefusal{TRefusal::TOf::Output, ErrorText(error)}, events);
    }

    TConversionEvents videoEvents = events;
    videoEvents.OnProgress = [&](int percent) {
        events.Progress(kSoundPercent + percent * (100 - kSoundPercent) / 100);
    };
    TVideoTask task(project, options, videoEvents);
    // The way from the key frame to the cut is read while the sound is made.
    task.ReadAhead();

    TAudioParts parts(project, TAudioParts::TUse::Title);
    if (!MakeSound(parts, project, events, stop))
        return std::nullopt;

    Require(task.SetUp(parts.Files().value(0), title->Path()), events);
    events.Log({});
    events.Log(task.DescribeInputs());
    // A stop that comes while the last frames are written still wins: the title is then not kept.
    if (!task.Run(stop) || stop.stop_requested())
        return std::nullopt;
    title->Commit();
    return options;
}

}  // namespace vidomir
