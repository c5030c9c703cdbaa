// A sound file on its way to the output, decoded a little ahead on a thread of its own.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <optional>

#include "platform/media/audio_reader.h"
#include "platform/sound/sound_output.h"

namespace vidomir {

// Positions are frames of kMixFormat. A playing stream keeps to the output's clock: sound that is not decoded
// in time is left out, never played late, so streams that start together stay together.
class TSoundStream final : private TSoundSource {
public:
    // `onEnd` comes on the output's thread, and must neither wait nor call the stream.
    TSoundStream(TSoundOutput& output, std::unique_ptr<TAudioReader> reader, std::function<void()> onEnd);
    ~TSoundStream();

    qint64 Length() const { return FLength; }
    qint64 Position() const;
    void Seek(qint64 frame);
    // Ends the stream before its file does.
    void SetEnd(qint64 frame);
    // 0..1. A playing stream glides to it within one block, so that no click is heard.
    void SetGain(float gain);

    // After that much silence; a negative delay skips that much of the sound.
    void Play(qint64 delayFrames);
    void Pause();
    qint64 DelayLeft() const;
    // Where on the output's clock it ended; nothing before that, and after Play() or Seek().
    std::optional<qint64> EndedAt() const;

private:
    void MixInto(std::span<qint16> block, qint64 clock) override;
    void DropPassedSamples();
    qint64 BufferedFrames() const { return std::ssize(FBuffer) / kMixFormat.Channels; }
    void Decode(std::stop_token stop);

    TSoundOutput& FOutput;
    const std::function<void()> FOnEnd;
    // The decoding thread's.
    const std::unique_ptr<TAudioReader> FReader;
    const qint64 FLength;

    // Guarded by FMutex.
    mutable std::mutex FMutex;
    std::condition_variable_any FDecodingWanted;
    qint64 FPosition = 0;
    qint64 FDelay = 0;
    qint64 FWindowEnd = std::numeric_limits<qint64>::max();
    // Known once the decoder has met it.
    qint64 FFileEnd = std::numeric_limits<qint64>::max();
    std::optional<qint64> FEndedAt;
    float FGain = 1;
    float FHeardGain = 1;
    // Decoded samples from FBufferStart on, which lags behind FPosition only while the decoder does.
    std::deque<qint16> FBuffer;
    qint64 FBufferStart = 0;
    bool FSeekWanted = false;

    std::jthread FDecoder;
};

}  // namespace vidomir
