#include "platform/sound/microphone.h"

#include <algorithm>

#include "platform/sound/sdl_audio.h"

namespace vidomir {
namespace {

// How far the reader may fall behind before sound is dropped.
constexpr size_t kCapacitySeconds = 30;

}  // namespace

TMicrophone::TMicrophone(int deviceIndex, const TWaveFormat& format, int bufferFrames,
                         std::function<bool(size_t)> wanted)
    : FWanted(std::move(wanted)), FCapacityBytes(kCapacitySeconds * format.SampleRate * format.BlockAlign()) {
    const TDeviceRequest request{.Capture = true,
                                 .Index = deviceIndex,
                                 .SampleRate = format.SampleRate,
                                 .Channels = format.Channels,
                                 .Bits = format.BitsPerSample,
                                 .BufferFrames = bufferFrames};
    FDevice = std::make_unique<TSdlDevice>(request, [this](std::span<std::byte> buffer) { Capture(buffer); });
}

TMicrophone::~TMicrophone() = default;

size_t TMicrophone::Read(std::span<std::byte> target, std::chrono::milliseconds limit, std::stop_token stop) {
    std::unique_lock lock(FMutex);
    FLost = FLost || FDevice->Lost();
    FArrived.wait_for(lock, stop, limit, [this] { return !FQueue.empty() || FLost; });
    if (FQueue.empty())
        return 0;
    std::vector<std::byte>& oldest = FQueue.front();
    const size_t count = std::min(oldest.size(), target.size());
    std::copy_n(oldest.begin(), count, target.begin());
    oldest.erase(oldest.begin(), oldest.begin() + count);
    if (oldest.empty())
        FQueue.pop_front();
    FQueuedBytes -= count;
    return count;
}

bool TMicrophone::Ended() {
    const std::lock_guard lock(FMutex);
    return FLost && FQueue.empty();
}

void TMicrophone::Capture(std::span<const std::byte> buffer) {
    if (buffer.empty() || !FWanted(buffer.size()))
        return;
    const std::lock_guard lock(FMutex);
    if (FLost || FQueuedBytes >= FCapacityBytes)
        return;
    FQueue.emplace_back(buffer.begin(), buffer.end());
    FQueuedBytes += buffer.size();
    FArrived.notify_one();
}

}  // namespace vidomir
