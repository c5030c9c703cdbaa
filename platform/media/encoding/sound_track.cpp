#include "platform/media/encoding/sound_track.h"

#include <new>

extern "C" {
#include <libavutil/opt.h>
}

#include "platform/media/encoding/muxer.h"
#include "platform/media/encoding/sound_setup.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

constexpr int kBlocksPerRead = 1024;
constexpr int kNormalVolume = 256;

const QString kResampleError = QStringLiteral("Не удалось преобразовать звук");

}  // namespace

TSoundTrack::TSoundTrack(std::vector<std::unique_ptr<TSoundInput>> inputs, const TContainer& container,
                         const TOutputOptions& options, bool withPictures)
    : FInputs(std::move(inputs)),
      FEncoder(OpenSoundEncoder(container, options, FInputs.front()->Format())),
      FWaiting(av_audio_fifo_alloc(FEncoder->sample_fmt, FEncoder->ch_layout.nb_channels, kBlocksPerRead)),
      FStartUs(std::max<qint64>(options.TimeStart, 0)),
      FGain(options.AudioVolume < 0 ? 1 : double(options.AudioVolume) / kNormalVolume) {
    if (!FWaiting)
        throw std::bad_alloc();
    if (options.TimeLength >= 0) {
        FToTake = SamplesIn(options.TimeLength);
        FPadded = withPictures;
    }
    // An encoder puts a short lead before the sound. Where the container cannot say so, the lead takes the
    // place of the first samples; otherwise the sound would come that much after its pictures.
    if (withPictures && !container.IsIsoMedia()) {
        FToSkip = FNextTime = FEncoder->initial_padding;
        FToTake = std::max<qint64>(FToTake - FToSkip, 0);
    }
}

qint64 TSoundTrack::DurationUs() const {
    qint64 total = 0;
    for (const auto& input : FInputs) {
        if (input->DurationUs() < 0)
            return 0;
        total += input->DurationUs();
    }
    return std::max<qint64>(total - FStartUs, 0);
}

bool TSoundTrack::Run(const TTake& take, std::stop_token stop) {
    if (FStartUs > 0 && !(FInputs.size() == 1 && FInputs.front()->Seek(FStartUs)))
        FToSkip += SamplesIn(FStartUs);

    const bool whole = std::ranges::all_of(FInputs, [&](const auto& input) { return Feed(*input, take, stop); });
    while (whole && FPadded && FToTake > 0 && !stop.stop_requested()) {
        AddSilence(kBlocksPerRead);
        EncodeFrames(take, false);
    }
    EncodeFrames(take, true);
    Encode(*FEncoder, nullptr, take);
    return whole;
}

bool TSoundTrack::Feed(TSoundInput& input, const TTake& take, std::stop_token stop) {
    const TWaveFormat format = input.Format();
    const ffmpeg::TSoundResampler resampler = NewResampler(format);
    std::vector<std::byte> buffer(std::size_t{kBlocksPerRead} * format.BlockAlign());

    int result = 0;
    while (FToTake > 0 && result != kReadEnd && result != kReadStop) {
        result = stop.stop_requested() ? kReadStop : input.Read(buffer, stop);
        if (result > std::ssize(buffer) ||
            (result < 0 && result != kReadEnd && result != kReadStop && result != kReadAgain))
            Fail(QString("Не удалось прочитать звук (код %1)").arg(result));
        if (result > 0) {
            Resample(*resampler, buffer.data(), result / format.BlockAlign());
            EncodeFrames(take, false);
        }
    }
    Resample(*resampler, nullptr, 0);
    // An input that was woken by the token may well answer with its end.
    return result != kReadStop && !stop.stop_requested();
}

ffmpeg::TSoundResampler TSoundTrack::NewResampler(const TWaveFormat& format) const {
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, format.Channels);
    SwrContext* context = nullptr;
    ffmpeg::Check(swr_alloc_set_opts2(&context, &FEncoder->ch_layout, FEncoder->sample_fmt, FEncoder->sample_rate,
                                      &layout, format.BitsPerSample == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16,
                                      format.SampleRate, 0, nullptr),
                  kResampleError);
    ffmpeg::TSoundResampler resampler(context);
    av_opt_set_double(context, "rematrix_volume", FGain, 0);
    // Keeps a mix of two channels into one from overflowing, which is the default for integers only.
    av_opt_set_double(context, "rematrix_maxval", 1, 0);
    ffmpeg::Check(swr_init(context), kResampleError);
    return resampler;
}

void TSoundTrack::Resample(SwrContext& resampler, const std::byte* blocks, int count) {
    const int room = ffmpeg::Check(swr_get_out_samples(&resampler, count), kResampleError);
    if (room == 0)
        return;
    const ffmpeg::TFrame samples = NewSamples(room);
    const auto* source = reinterpret_cast<const uint8_t*>(blocks);
    Add(*samples,
        ffmpeg::Check(swr_convert(&resampler, samples->data, room, blocks ? &source : nullptr, count), kResampleError));
}

void TSoundTrack::AddSilence(int count) {
    const ffmpeg::TFrame samples = NewSamples(count);
    av_samples_set_silence(samples->data, 0, count, FEncoder->ch_layout.nb_channels, FEncoder->sample_fmt);
    Add(*samples, count);
}

void TSoundTrack::Add(const AVFrame& samples, int count) {
    const int skipped = static_cast<int>(std::min<qint64>(FToSkip, count));
    const int taken = static_cast<int>(std::min<qint64>(FToTake, count - skipped));
    ffmpeg::Check(av_audio_fifo_write(FWaiting.get(), reinterpret_cast<void**>(samples.extended_data), skipped + taken),
                  kResampleError);
    // While samples are being passed over, nothing else is waiting.
    av_audio_fifo_drain(FWaiting.get(), skipped);
    FToSkip -= skipped;
    FToTake -= taken;
}

void TSoundTrack::EncodeFrames(const TTake& take, bool toTheEnd) {
    const int frameSize = FEncoder->frame_size > 0 ? FEncoder->frame_size : kBlocksPerRead;
    while (av_audio_fifo_size(FWaiting.get()) >= (toTheEnd ? 1 : frameSize)) {
        const ffmpeg::TFrame frame = NewSamples(std::min(frameSize, av_audio_fifo_size(FWaiting.get())));
        av_audio_fifo_read(FWaiting.get(), reinterpret_cast<void**>(frame->extended_data), frame->nb_samples);
        frame->pts = FNextTime;
        FNextTime += frame->nb_samples;
        Encode(*FEncoder, frame.get(), take);
    }
}

ffmpeg::TFrame TSoundTrack::NewSamples(int count) const {
    ffmpeg::TFrame frame = ffmpeg::NewFrame();
    frame->format = FEncoder->sample_fmt;
    frame->sample_rate = FEncoder->sample_rate;
    frame->nb_samples = count;
    ffmpeg::Check(av_channel_layout_copy(&frame->ch_layout, &FEncoder->ch_layout), kResampleError);
    ffmpeg::Check(av_frame_get_buffer(frame.get(), 0), kResampleError);
    return frame;
}

qint64 TSoundTrack::SamplesIn(qint64 timeUs) const {
    return av_rescale(timeUs, FEncoder->sample_rate, AV_TIME_BASE);
}

}  // namespace vidomir
