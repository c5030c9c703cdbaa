// The project's mixed sound as an input of the video task, before the mix-down has made it: the video's sound
// waits for the mix while its pictures are encoded. The export and the DVD title both take their sound so.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

#include "common/work_files.h"
#include "export/audio/track_list.h"
#include "platform/media/input_adapters.h"

namespace vidomir {

struct TProjectState;

class TMixedSound {
public:
    // The input stops when the token asks.
    explicit TMixedSound(std::stop_token stop) : FStop(std::move(stop)) {
        FInput.OnReadWave = [this](std::span<std::byte> buffer, const TInputWaveInfo&) { return Read(buffer); };
    }

    // To open with kWaveInputFormat.
    QString InputName() const;
    // The mix-down's end: the mixed file, or nothing when it did not make one.
    void Finish(std::optional<QString> fileName);

private:
    int Read(std::span<std::byte> buffer);

    const std::stop_token FStop;
    std::mutex FMutex;
    std::condition_variable_any FFinished;
    std::optional<std::optional<QString>> FFile;
    // The reading thread's own.
    std::unique_ptr<TSoundInput> FFileInput;

    TWaveInputAdapter FInput;
};

struct TMixEvents {
    // Rises to 100, which it reaches when the mix is made. Any thread; one call at a time.
    std::function<void(int percent)> OnProgress;
    std::function<void(const QString& line)> OnLog;
};

// What encodes the pictures, given the name of the sound's wave input (empty when there is no sound) and the token
// that stops it. False when it was stopped.
using TEncodeWithSound = std::function<bool(const QString& soundInput, std::stop_token stop)>;

// Mixes the playlists of the project (recording, music and voice-over with their volumes, mutes and fades) into a
// work file beside the recording, while `encode` runs and reads it. False when either was stopped; throws what
// either threw, the encoder's failure first.
bool EncodeWithMixedSound(const TProjectState& project, const TAllBassPlaylists& playlists, TWorkFiles& workFiles,
                          const TMixEvents& events, std::stop_token stop, const TEncodeWithSound& encode);

}  // namespace vidomir
