#include "platform/sound/sound_output.h"

#include <QScopeGuard>
#include <algorithm>
#include <array>

#include "platform/media/pcm.h"
#include "platform/sound/sdl_audio.h"

namespace vidomir {
namespace {

// 23 ms: short enough for the sound to follow the picture, long enough for a busy machine.
constexpr int kBlockFrames = 1024;
constexpr int kIdleBlocksBeforeRest = 2 * kMixFormat.SampleRate / kBlockFrames;

}  // namespace

std::shared_ptr<TSoundOutput> TSoundOutput::Shared() {
    static std::mutex mutex;
    static std::weak_ptr<TSoundOutput> current;

    const std::lock_guard lock(mutex);
    std::shared_ptr<TSoundOutput> output = current.lock();
    if (!output)
        current = output = std::make_shared<TSoundOutput>();
    return output;
}

TSoundOutput::TSoundOutput() = default;
TSoundOutput::~TSoundOutput() = default;

void TSoundOutput::Prepare() {
    const std::lock_guard lock(FMutex);
    FBlocksUntilRest = kIdleBlocksBeforeRest;
    FRestChanged.notify_one();
    if (!FKeeper.joinable())
        FKeeper = std::jthread([this](std::stop_token stop) { Keep(stop); });
}

void TSoundOutput::Add(TSoundSource& source) {
    {
        const std::lock_guard lock(FMutex);
        FSources.try_emplace(&source, false);
    }
    Prepare();
}

void TSoundOutput::Remove(TSoundSource& source) {
    const std::lock_guard lock(FMutex);
    FSources.erase(&source);
}

void TSoundOutput::AddTogether(const std::function<void()>& addSources) {
    const auto hold = [this](int change) {
        const std::lock_guard lock(FMutex);
        FHolds += change;
    };
    hold(+1);
    const auto release = qScopeGuard([&hold] { hold(-1); });
    addSources();
}

void TSoundOutput::Keep(std::stop_token stop) {
    const TSdlAudioUse keepTheDriverLoaded;
    const auto waitForWork = [&] {
        std::unique_lock lock(FMutex);
        return FRestChanged.wait(lock, stop, [this] { return FBlocksUntilRest > 0; }) && !stop.stop_requested();
    };
    while (waitForWork()) {
        if (!PlayOnDevice(stop))
            RunSilentClock(stop);
    }
}

bool TSoundOutput::PlayOnDevice(std::stop_token stop) {
    const TDeviceRequest request{
        .SampleRate = kMixFormat.SampleRate, .Channels = kMixFormat.Channels, .BufferFrames = kBlockFrames};
    try {
        const TSdlDevice device(request, [this](std::span<std::byte> buffer) {
            Mix({reinterpret_cast<qint16*>(buffer.data()), buffer.size() / sizeof(qint16)});
        });
        std::unique_lock lock(FMutex);
        FRestChanged.wait(lock, stop, [this] { return FBlocksUntilRest == 0; });
        return true;
    } catch (const std::runtime_error& error) {
        qInfo("No sound output (%s): playing silently.", error.what());
        return false;
    }
}

void TSoundOutput::RunSilentClock(std::stop_token stop) {
    constexpr auto kBlockTime = std::chrono::nanoseconds(std::chrono::seconds(kBlockFrames)) / kMixFormat.SampleRate;
    std::array<qint16, kBlockFrames * kMixFormat.Channels> block;
    for (auto due = std::chrono::steady_clock::now(); !stop.stop_requested();) {
        Mix(block);
        due += kBlockTime;
        std::unique_lock lock(FMutex);
        if (FRestChanged.wait_until(lock, stop, due, [this] { return FBlocksUntilRest == 0; }))
            return;
    }
}

void TSoundOutput::Mix(std::span<qint16> block) {
    std::ranges::fill(block, 0);
    const std::lock_guard lock(FMutex);
    for (auto& [source, begun] : FSources) {
        begun = begun || FHolds == 0;
        if (begun)
            source->MixInto(block, FClock);
    }
    FClock += std::ssize(block) / kMixFormat.Channels;
    if (FSources.empty() && FBlocksUntilRest > 0 && --FBlocksUntilRest == 0)
        FRestChanged.notify_one();
}

}  // namespace vidomir
