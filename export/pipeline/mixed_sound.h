// The project's mixed sound as an input of the video task, before the mix-down has made it: the video's sound
// waits for the mix while its pictures are encoded.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/media/input_adapters.h"

namespace vidomir {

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

}  // namespace vidomir
