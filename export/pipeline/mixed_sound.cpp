#include "export/pipeline/mixed_sound.h"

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
    if (!FReader) {
        std::unique_lock lock(FMutex);
        if (!FFinished.wait(lock, FStop, [this] { return FFile.has_value(); }) || !*FFile)
            return kReadStop;
        FReader = std::make_unique<TAudioReader>(**FFile);
    }
    const size_t samples = FReader->Read({reinterpret_cast<qint16*>(buffer.data()), buffer.size() / sizeof(qint16)});
    return samples > 0 ? static_cast<int>(samples * sizeof(qint16)) : kReadEnd;
}

}  // namespace vidomir
