// The sound of an encode task, from its inputs to the encoder's packets.
#pragma once

extern "C" {
#include <libavutil/audio_fifo.h>
}

#include "platform/media/encode_inputs.h"
#include "platform/media/encoding/container.h"

namespace vidomir {

class TSoundTrack {
public:
    using TTake = std::function<void(ffmpeg::TPacket)>;

    // The inputs, at least one, follow one another. Throws on refusal.
    TSoundTrack(std::vector<std::unique_ptr<TSoundInput>> inputs, const TContainer& container,
                const TOutputOptions& options, bool withPictures);

    AVCodecContext& Encoder() const { return *FEncoder; }
    // Of the inputs from the start time on; 0 when it is not known.
    qint64 DurationUs() const;

    // Encodes everything. False when the token or an input stopped it; what was read is encoded even then.
    bool Run(const TTake& take, std::stop_token stop);

private:
    bool Feed(TSoundInput& input, const TTake& take, std::stop_token stop);
    ffmpeg::TSoundResampler NewResampler(const TWaveFormat& format) const;
    void Resample(SwrContext& resampler, const std::byte* blocks, int count);
    void AddSilence(int count);
    void Add(const AVFrame& samples, int count);
    void EncodeFrames(const TTake& take, bool toTheEnd);
    ffmpeg::TFrame NewSamples(int count) const;
    qint64 SamplesIn(qint64 timeUs) const;

    std::vector<std::unique_ptr<TSoundInput>> FInputs;
    ffmpeg::TCodec FEncoder;
    THandle<AVAudioFifo, av_audio_fifo_free> FWaiting;
    const qint64 FStartUs;
    const double FGain;
    bool FPadded = false;

    // In the encoder's samples: those still to be passed over, those still wanted, and the next frame's time.
    qint64 FToSkip = 0;
    qint64 FToTake = std::numeric_limits<qint64>::max();
    qint64 FNextTime = 0;
};

}  // namespace vidomir
