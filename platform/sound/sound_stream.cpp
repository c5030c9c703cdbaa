#include "platform/sound/sound_stream.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace vidomir {
namespace {

constexpr int kChannels = kMixFormat.Channels;
constexpr qint64 kCapacityFrames = kMixFormat.FramesOfMs(1000);
constexpr qint64 kChunkFrames = 4096;

}  // namespace

TSoundStream::TSoundStream(TSoundOutput& output, std::unique_ptr<TAudioReader> reader, std::function<void()> onEnd)
    : FOutput(output),
      FOnEnd(std::move(onEnd)),
      FReader(std::move(reader)),
      FLength(FReader->LengthFrames()),
      FDecoder([this](std::stop_token stop) { Decode(stop); }) {}

TSoundStream::~TSoundStream() {
    Pause();
}

qint64 TSoundStream::Position() const {
    const std::lock_guard lock(FMutex);
    return FPosition;
}

void TSoundStream::Seek(qint64 frame) {
    const std::lock_guard lock(FMutex);
    FPosition = frame;
    FEndedAt.reset();
    // What the decoder has reached, or is about to, it need not go back for.
    if (frame >= FBufferStart && frame <= FBufferStart + kCapacityFrames) {
        DropPassedSamples();
    } else {
        FBufferStart = frame;
        FBuffer.clear();
        FFileEnd = std::numeric_limits<qint64>::max();
        FSeekWanted = true;
    }
    FDecodingWanted.notify_one();
}

void TSoundStream::SetEnd(qint64 frame) {
    const std::lock_guard lock(FMutex);
    FWindowEnd = frame;
}

void TSoundStream::SetGain(float gain) {
    const std::lock_guard lock(FMutex);
    FGain = gain;
}

void TSoundStream::Play(qint64 delayFrames) {
    {
        const std::lock_guard lock(FMutex);
        FDelay = std::max<qint64>(delayFrames, 0);
        FPosition += std::max<qint64>(-delayFrames, 0);
        FHeardGain = FGain;
        FEndedAt.reset();
    }
    FOutput.Add(*this);
}

void TSoundStream::Pause() {
    FOutput.Remove(*this);
}

qint64 TSoundStream::DelayLeft() const {
    const std::lock_guard lock(FMutex);
    return FDelay;
}

std::optional<qint64> TSoundStream::EndedAt() const {
    const std::lock_guard lock(FMutex);
    return FEndedAt;
}

void TSoundStream::MixInto(std::span<qint16> block, qint64 clock) {
    const std::lock_guard lock(FMutex);
    if (FEndedAt)
        return;
    const qint64 blockFrames = std::ssize(block) / kChannels;
    const qint64 silent = std::min(FDelay, blockFrames);
    FDelay -= silent;

    DropPassedSamples();
    const qint64 end = std::min(FWindowEnd, FFileEnd);
    const qint64 due = std::clamp<qint64>(end - FPosition, 0, blockFrames - silent);
    const qint64 ready = std::min(due, BufferedFrames());
    auto sample = FBuffer.begin();
    for (qint64 frame = 0; frame < ready; ++frame) {
        const float gain = std::lerp(FHeardGain, FGain, float(frame + 1) / float(ready));
        std::array<qint16, kChannels> scaled;
        for (qint16& value : scaled)
            value = static_cast<qint16>(*sample++ * gain);
        MixPcm(block.subspan((silent + frame) * kChannels), scaled);
    }
    FHeardGain = FGain;
    FPosition += due;
    DropPassedSamples();
    FDecodingWanted.notify_one();

    if (FDelay == 0 && FPosition >= end) {
        FEndedAt = clock + silent + due;
        FOnEnd();
    }
}

void TSoundStream::DropPassedSamples() {
    const qint64 passed = std::min(FPosition - FBufferStart, BufferedFrames());
    FBuffer.erase(FBuffer.begin(), FBuffer.begin() + passed * kChannels);
    FBufferStart += passed;
}

void TSoundStream::Decode(std::stop_token stop) {
    std::array<qint16, kChunkFrames * kChannels> chunk;
    const auto wanted = [this] {
        const bool atEnd = FBufferStart + BufferedFrames() >= FFileEnd;
        return FSeekWanted || (!atEnd && BufferedFrames() + kChunkFrames <= kCapacityFrames);
    };
    std::unique_lock lock(FMutex);
    while (FDecodingWanted.wait(lock, stop, wanted) && !stop.stop_requested()) {
        const bool seek = std::exchange(FSeekWanted, false);
        const qint64 from = FBufferStart;
        lock.unlock();
        if (seek)
            FReader->Seek(from);
        const size_t count = FReader->Read(chunk);
        lock.lock();
        if (FSeekWanted)
            continue;
        FBuffer.insert(FBuffer.end(), chunk.begin(), chunk.begin() + count);
        if (count < chunk.size())
            FFileEnd = FBufferStart + BufferedFrames();
        DropPassedSamples();
    }
}

}  // namespace vidomir
