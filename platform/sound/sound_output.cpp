#include "platform/sound/sound_output.h"

#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <condition_variable>

#include "platform/media/pcm.h"
#include "platform/sound/sdl_audio.h"

namespace vidomir {
namespace {

// 23 ms: short enough for the sound to follow the picture, long enough for a busy machine.
constexpr int kBlockFrames = 1024;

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

void TSoundOutput::Add(TSoundSource& source) {
    {
        const std::lock_guard lock(FMutex);
        FSources.try_emplace(&source, false);
    }
    std::call_once(FStarted, [this] { Start(); });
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

void TSoundOutput::Start() {
    const TDeviceRequest request{
        .SampleRate = kMixFormat.SampleRate, .Channels = kMixFormat.Channels, .BufferFrames = kBlockFrames};
    try {
        FDevice = std::make_unique<TSdlDevice>(request, [this](std::span<std::byte> buffer) {
            Mix({reinterpret_cast<qint16*>(buffer.data()), buffer.size() / sizeof(qint16)});
        });
    } catch (const std::runtime_error& error) {
        qInfo("No sound output (%s): playing silently.", error.what());
        FSilentClock = std::jthread([this](std::stop_token stop) { RunSilentClock(stop); });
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
}

void TSoundOutput::RunSilentClock(std::stop_token stop) {
    constexpr auto kBlockTime = std::chrono::nanoseconds(std::chrono::seconds(kBlockFrames)) / kMixFormat.SampleRate;
    std::array<qint16, kBlockFrames * kMixFormat.Channels> block;
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any stopped;
    for (auto due = std::chrono::steady_clock::now(); !stop.stop_requested();) {
        Mix(block);
        due += kBlockTime;
        stopped.wait_until(lock, stop, due, [] { return false; });
    }
}

}  // namespace vidomir
