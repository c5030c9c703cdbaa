// SDL's sound devices in an owning type. For platform/sound only.
#pragma once

#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <span>

namespace vidomir {

struct TDeviceRequest {
    bool Capture = false;
    // -1 is the system's default device.
    int Index = -1;
    int SampleRate = 0;
    int Channels = 0;
    // 8 is unsigned, 16 signed.
    int Bits = 16;
    int BufferFrames = 0;
};

// One use of SDL's sound system, which loads its driver for the first use and unloads it after the last.
class TSdlAudioUse {
public:
    TSdlAudioUse();
    ~TSdlAudioUse();

    TSdlAudioUse(const TSdlAudioUse&) = delete;
    TSdlAudioUse& operator=(const TSdlAudioUse&) = delete;

    bool Started() const { return FStarted; }

private:
    bool FStarted = false;
};

// A running device. SDL converts whatever the hardware has to the requested format.
class TSdlDevice {
public:
    // Fills or takes one buffer, on SDL's thread.
    using TCallback = std::function<void(std::span<std::byte>)>;

    // Throws when the device cannot be opened.
    TSdlDevice(const TDeviceRequest& request, TCallback callback);
    // No callback runs after this.
    ~TSdlDevice();

    TSdlDevice(const TSdlDevice&) = delete;
    TSdlDevice& operator=(const TSdlDevice&) = delete;

    // SDL goes on calling back for a device that is gone, with silence.
    bool Lost() const;

private:
    TSdlAudioUse FUse;
    TCallback FCallback;
    quint32 FId = 0;
};

}  // namespace vidomir
