#include "export/pipeline/mixed_sound.h"

#include "platform/media/pcm.h"

namespace vidomir {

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

}  // namespace vidomir
