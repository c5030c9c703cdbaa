#include "platform/media/encoding/sound_setup.h"

#include <array>

#include "platform/media/encoding/av_options.h"
#include "platform/media/encoding/nearest.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

constexpr int kUsualBitrate = 128'000;

int PossibleSampleRate(const TContainer& container, const AVCodec& codec, int wanted) {
    if (container.IsDvd())
        return 48000;
    if (codec.id == AV_CODEC_ID_AMR_NB)
        return 8000;
    if (container.Is({"flv", "swf"}))
        return Nearest(std::array{44100, 22050, 11025}, wanted);
    if (codec.id == AV_CODEC_ID_MP3 && container.IsIsoMedia())
        wanted = std::max(wanted, 16000);
    if (codec.id == AV_CODEC_ID_WMAV1 || codec.id == AV_CODEC_ID_WMAV2 || codec.id == AV_CODEC_ID_VORBIS)
        wanted = std::min(wanted, 48000);

    std::vector<int> rates;
    for (const int* rate = codec.supported_samplerates; rate && *rate; ++rate)
        rates.push_back(*rate);
    return rates.empty() ? std::clamp(wanted, 8000, 192000) : Nearest(rates, wanted);
}

int PossibleChannels(const AVCodec& codec, int wanted) {
    switch (codec.id) {
        case AV_CODEC_ID_AMR_NB: return 1;
        case AV_CODEC_ID_AAC:
        case AV_CODEC_ID_AC3:
        case AV_CODEC_ID_FLAC:
        case AV_CODEC_ID_VORBIS:
        case AV_CODEC_ID_PCM_S16LE: return Nearest(std::array{1, 2, 6}, wanted);
        default: return std::min(wanted, 2);
    }
}

// In kbit/s; empty when the encoder takes any.
std::vector<int> ListedBitrates(AVCodecID codec, int sampleRate, int channels) {
    const bool layered = codec == AV_CODEC_ID_MP2 || codec == AV_CODEC_ID_MP3;
    if (layered && sampleRate < 16000)
        return {8, 16, 24, 32, 40, 48, 56, 64};
    if (layered && sampleRate < 32000)
        return {16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    if (codec == AV_CODEC_ID_MP3)
        return {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    if (codec == AV_CODEC_ID_MP2 && channels == 1)
        return {32, 48, 56, 64, 80, 96, 112, 128, 160, 192};
    if (codec == AV_CODEC_ID_MP2)
        return {64, 96, 112, 128, 160, 192, 224, 256, 320, 384};
    if (codec == AV_CODEC_ID_AC3 && channels > 2)
        return {128, 160, 192, 224, 256, 320, 384, 448};
    if (codec == AV_CODEC_ID_AC3)
        return {48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 448};
    // The library does not tell its limits, which depend on rate and channels; they are found by trying.
    if (codec == AV_CODEC_ID_VORBIS)
        return {16, 24, 32, 40, 48, 56, 64, 80, 96, 128, 160, 192, 224, 256, 320, 400, 480, 500};
    return {};
}

// The bit rates to try, nearest first.
std::vector<int> PossibleBitrates(AVCodecID codec, int sampleRate, int channels, int wanted) {
    if (codec == AV_CODEC_ID_AMR_NB)
        return {Nearest(std::array{4750, 5150, 5900, 6700, 7400, 7950, 10200, 12200}, wanted)};
    std::vector<int> bitrates = ListedBitrates(codec, sampleRate, channels);
    if (bitrates.empty())
        return {std::clamp(wanted, 24'000, 512'000)};
    for (int& bitrate : bitrates)
        bitrate *= 1000;
    std::ranges::stable_sort(bitrates, {}, [&](int bitrate) { return std::abs(bitrate - wanted); });
    return bitrates;
}

AVSampleFormat SampleFormatOf(const AVCodec& codec) {
    for (const AVSampleFormat* format = codec.sample_fmts; *format != AV_SAMPLE_FMT_NONE; ++format) {
        if (av_get_packed_sample_fmt(*format) == AV_SAMPLE_FMT_S16)
            return *format;
    }
    return codec.sample_fmts[0];
}

int SetOr(int value, int otherwise) {
    return value > 0 ? value : otherwise;
}

}  // namespace

ffmpeg::TCodec OpenSoundEncoder(const TContainer& container, const TOutputOptions& options, const TWaveFormat& input) {
    const AVCodec& codec = container.FindEncoder(options.AudioCodec, AVMEDIA_TYPE_AUDIO);
    const int sampleRate = PossibleSampleRate(container, codec, SetOr(options.AudioSampleRate, input.SampleRate));
    const int channels = PossibleChannels(codec, SetOr(options.AudioChannels, input.Channels));

    int code = 0;
    for (const int bitrate :
         PossibleBitrates(codec.id, sampleRate, channels, SetOr(options.AudioBitrate, kUsualBitrate))) {
        ffmpeg::TCodec encoder = container.NewEncoder(codec);
        encoder->sample_fmt = SampleFormatOf(codec);
        encoder->sample_rate = sampleRate;
        encoder->time_base = {1, sampleRate};
        av_channel_layout_default(&encoder->ch_layout, channels);
        encoder->bit_rate = bitrate;
        encoder->bit_rate_tolerance = SetOr(options.AudioBitRateTolerance, encoder->bit_rate_tolerance);
        encoder->codec_tag = CodecTag(options.AudioTag);
        ApplyEncoderOptions(*encoder, options.AudioPreset, options.ExtOptions);
        code = avcodec_open2(encoder.get(), &codec, nullptr);
        if (code >= 0)
            return encoder;
    }
    Fail(QString("Не удалось открыть кодек %1: %2").arg(codec.name, ffmpeg::ErrorString(code)));
}

}  // namespace vidomir
