// A microphone as a queue of captured buffers.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/media/encode_inputs.h"

namespace vidomir {

class TSdlDevice;

class TMicrophone {
public:
    // The default device has the index -1. `wanted` is asked, on the device's thread, whether to keep a buffer
    // of that many bytes. Throws when the device cannot be opened.
    TMicrophone(int deviceIndex, const TWaveFormat& format, int bufferFrames, std::function<bool(size_t)> wanted);
    ~TMicrophone();

    // Takes the oldest buffer, or as much of it as fits, and returns the bytes; 0 when none came in time.
    size_t Read(std::span<std::byte> target, std::chrono::milliseconds limit, std::stop_token stop);
    // The device has gone, and all that it captured has been read.
    bool Ended();

private:
    void Capture(std::span<const std::byte> buffer);

    const std::function<bool(size_t)> FWanted;
    const size_t FCapacityBytes;

    // Guarded by FMutex.
    std::mutex FMutex;
    std::condition_variable_any FArrived;
    std::deque<std::vector<std::byte>> FQueue;
    size_t FQueuedBytes = 0;
    bool FLost = false;

    std::unique_ptr<TSdlDevice> FDevice;
};

}  // namespace vidomir
