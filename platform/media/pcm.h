// Sound as interleaved signed 16-bit samples, and the arithmetic on it. A frame is one sample of each channel.
#pragma once

#include <QtGlobal>
#include <span>

namespace vidomir {

// The default is the format in which the program plays and mixes.
struct TPcmFormat {
    int SampleRate = 44100;
    int Channels = 2;

    constexpr qint64 FramesOfMs(qint64 ms) const { return Scaled(ms, SampleRate, 1000); }
    constexpr qint64 MsOfFrames(qint64 frames) const { return Scaled(frames, 1000, SampleRate); }

private:
    // To the nearest. Times come from project files, so they are first held to what cannot overflow.
    static constexpr qint64 Scaled(qint64 value, qint64 multiplier, qint64 divisor) {
        constexpr qint64 kLimit = qint64{1} << 40;
        const qint64 product = qBound(-kLimit, value, kLimit) * multiplier;
        return (product + (product < 0 ? -divisor : divisor) / 2) / divisor;
    }
};

constexpr TPcmFormat kMixFormat;
constexpr int kFullMixVolume = 128;

// Adds the source, scaled by volume / kFullMixVolume, to the start of the target. Sums saturate.
void MixPcm(std::span<qint16> target, std::span<const qint16> source, int volume = kFullMixVolume);

}  // namespace vidomir
