#include "export/pipeline/mixed_sound.h"

#include <thread>

#include "export/audio/mix_down.h"
#include "export/pipeline/audio_parts.h"
#include "platform/media/pcm.h"
#include "project/document/project_state.h"

namespace vidomir {
namespace {

// The mixed file, which is empty for a project without sound; nothing when it was stopped.
std::optional<QString> MixDown(const TProjectState& project, const TAllBassPlaylists& playlists, TWorkFiles& workFiles,
                               const TMixEvents& events, std::stop_token stop) {
    TBassPlaylistsConverter converter(workFiles);
    converter.OnProgress = events.OnProgress;
    converter.OnLog = events.OnLog;
    const QString name = project.Recording.Folder() + "ConvertAudio.mp3";
    if (converter.StartConvert(name, playlists, AudioWorkOptions(), project.TotalLengthSec() * 1000, stop) !=
        TJobEnd::Done)
        return std::nullopt;
    if (events.OnProgress)
        events.OnProgress(100);
    return converter.OutputFile();
}

}  // namespace

QString TMixedSound::InputName() const {
    return FInput.InputName({kMixFormat.SampleRate, kMixFormat.Channels, 16});
}

void TMixedSound::Finish(std::optional<QString> fileName) {
    const std::lock_guard lock(FMutex);
    FFile = std::move(fileName);
    FFinished.notify_all();
}

int TMixedSound::Read(std::span<std::byte> buffer) {
    if (!FFileInput) {
        std::unique_lock lock(FMutex);
        if (!FFinished.wait(lock, FStop, [this] { return FFile.has_value(); }) || !*FFile)
            return kReadStop;
        FFileInput = std::get<std::unique_ptr<TSoundInput>>(OpenEncodeInput({}, **FFile));
    }
    return FFileInput->Read(buffer, FStop);
}

bool EncodeWithMixedSound(const TProjectState& project, const TAllBassPlaylists& playlists, TWorkFiles& workFiles,
                          const TMixEvents& events, std::stop_token stop, const TEncodeWithSound& encode) {
    std::stop_source both;
    const std::stop_callback passOn(stop, [&both] { both.request_stop(); });
    TMixedSound mixed(both.get_token());
    std::exception_ptr mixError;
    std::jthread mixing([&] {
        std::optional<QString> sound;
        try {
            sound = MixDown(project, playlists, workFiles, events, both.get_token());
        } catch (...) {
            mixError = std::current_exception();
        }
        if (!sound)
            both.request_stop();
        mixed.Finish(std::move(sound));
    });
    bool whole = false;
    try {
        whole = encode(playlists.GetCountTracks() > 0 ? mixed.InputName() : QString(), both.get_token());
    } catch (...) {
        both.request_stop();
        mixing.join();
        throw;
    }
    mixing.join();
    if (mixError)
        std::rethrow_exception(mixError);
    return whole && !stop.stop_requested();
}

}  // namespace vidomir
